#pragma once

#include <QVariant>
#include <qcoro/qcorotask.h>

class QWidget;

namespace zara {

// Opens dialog as a modal dialog on the outermost navigator that holds context (over the whole
// window, above the main navigator and its toasts) with the standard dimming barrier. When
// canDismiss is false, neither a click on the barrier nor Escape closes it; when true, both do.
// Returns at once (the task runs on its own); one pop of that navigator closes the dialog, and
// the task then answers the popped value. Without a navigator above context the dialog is
// dropped and the task answers an empty value.
QCoro::Task<QVariant> showAppDialog(QWidget *context, QWidget *dialog, bool canDismiss = true);

} // namespace zara
