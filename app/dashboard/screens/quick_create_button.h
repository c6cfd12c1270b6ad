#pragma once

#include "dashboard/home/quick_create.h"

#include <QMarginsF>
#include <vector>

class QWidget;

namespace zara {
class UtilsButton;
}

namespace zara::dashboard {

// The floating "+" of the home pages, covering host: it unrolls the entries, and each pushes its
// screen by name onto the navigator holding host with the slide-to-left transition; the
// "ComingSoon" entry only tells that it is coming. Sizes are in pixels.
UtilsButton *makeQuickCreateButton(QWidget *host, const std::vector<QuickCreateEntry> &entries,
                                   const QMarginsF &margin);

} // namespace zara::dashboard
