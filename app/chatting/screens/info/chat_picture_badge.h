#pragma once

#include "ui/sizing/relative_unit.h"

#include <QString>
#include <functional>
#include <memory>

class QWidget;

namespace zara {
class FileDialogPort;
class MyIconButton;
} // namespace zara

namespace zara::chatting {

// The small round pencil at the lower end corner of a conversation's picture. It floats over the
// picture's slot (whatever picture the slot holds now or later) and, tapped, lets the user choose
// one picture file, whose path it hands on; a cancelled or failed dialog hands on nothing. The
// dialogs are the application's unless given.
MyIconButton *addChatPictureBadge(QWidget *slot, RelativeUnit sy, double diameter,
                                  std::shared_ptr<FileDialogPort> dialogs,
                                  std::function<void(const QString &path)> onChosen);

} // namespace zara::chatting
