#pragma once

#include <QVariant>
#include <qcoro/qcorotask.h>

class QWidget;

namespace zara {

// Opens control as a modal sheet on the nearest navigator that holds context: transparent
// around the control, the standard dimming barrier (a click on it closes the sheet), drag down
// to close. The control is lifted above the on-screen keyboard and takes at most 5/6 of the
// navigator's height minus the keyboard's. Returns at once; one pop closes the sheet and the
// task then answers the popped value. Without a navigator the control is dropped.
QCoro::Task<QVariant> showAppBottomSheet(QWidget *context, QWidget *control);

} // namespace zara
