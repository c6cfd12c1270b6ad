/*
 * Paints the busy dots from the shared UI clock's current time, so the widget keeps no animation
 * state of its own and just needs repainting to move on.
 */
#include "ui/buttons/busy_dots.h"

#include "ui/buttons/three_bounce.h"
#include "ui/motion/frame_ticker.h"
#include "ui/motion/ui_clock.h"

#include <QPainter>
#include <cmath>

namespace zara {

BusyDots::BusyDots(double size, QColor color, QWidget *parent)
    : QWidget(parent)
    , m_size(size)
    , m_color(color)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    new FrameTicker(this);
}

QSize BusyDots::sizeHint() const
{
    const QSizeF s = ThreeBounce::sizeFor(m_size);
    // Rounded up so that a fractional size is not cut off.
    return {int(std::ceil(s.width())), int(std::ceil(s.height()))};
}

void BusyDots::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    ThreeBounce::paint(p, rect(), m_size, m_color, UiClock::global().nowMs());
}

} // namespace zara
