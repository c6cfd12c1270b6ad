#pragma once

class QAbstractScrollArea;
class QPropertyAnimation;

namespace zara {

// Scrolls the area back to its top in the given time with an ease-in-out curve. The animation,
// already running, belongs to the area and deletes itself when it ends; connect to its finished
// signal to act afterwards.
QPropertyAnimation *animateScrollToTop(QAbstractScrollArea *area, int durationMs);

} // namespace zara
