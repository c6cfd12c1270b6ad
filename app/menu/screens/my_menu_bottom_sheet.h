#pragma once

#include "ui/sizing/relative_unit.h"

#include <QString>
#include <memory>

class QWidget;

namespace zara {
class FileDialogPort;
class ModalSheetRoute;
} // namespace zara

namespace zara::menu {

// The menu's sheets.
class MyMenuBottomSheet final
{
public:
    // The Base64 conversion in a modal sheet over context (dimmed page behind, a tap outside
    // closes it); picturesFolder empty saves to the user's Pictures folder.
    static ModalSheetRoute *showConvertBase64(QWidget *context, const RelativeUnit &sx,
                                              const RelativeUnit &sy,
                                              std::shared_ptr<FileDialogPort> dialogs,
                                              const QString &picturesFolder = {});
};

} // namespace zara::menu
