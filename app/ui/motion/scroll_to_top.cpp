/*
 * Animates the value of the area's vertical scroll bar to 0; no start value is set, so Qt begins
 * from wherever the bar stands.
 */
#include "ui/motion/scroll_to_top.h"

#include <QAbstractScrollArea>
#include <QPropertyAnimation>
#include <QScrollBar>

namespace zara {

QPropertyAnimation *animateScrollToTop(QAbstractScrollArea *area, int durationMs)
{
    auto *animation = new QPropertyAnimation(area->verticalScrollBar(), "value", area);
    animation->setDuration(durationMs);
    animation->setEasingCurve(QEasingCurve::InOutQuad);
    animation->setEndValue(0);
    animation->start(QAbstractAnimation::DeleteWhenStopped);
    return animation;
}

} // namespace zara
