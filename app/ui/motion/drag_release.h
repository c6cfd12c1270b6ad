#pragma once

class QObject;

namespace zara {

// A drag or pull that started on a button must not end as a click of it: lets go of the button
// holding the watched widget, if any.
void releaseButtonUnderDrag(QObject *watched);

} // namespace zara
