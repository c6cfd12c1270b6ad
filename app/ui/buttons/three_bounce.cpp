/*
 * Paints three dots whose sizes follow one sine wave at staggered phases, computed from the given
 * time alone with no state between frames.
 */
#include "ui/buttons/three_bounce.h"

#include <QPainter>
#include <cmath>

namespace zara {

double ThreeBounce::dotScale(int index, qint64 nowMs)
{
    const double t = double(nowMs % kCycleMs) / kCycleMs;
    // At 350 ms dot 0 is a quarter through its cycle and has scale 1; each next dot lags by 280
    // ms.
    return (std::sin((t - 0.2 * index) * 2.0 * M_PI) + 1.0) / 2.0;
}

void ThreeBounce::paint(QPainter &painter, const QRectF &area, double size, const QColor &color,
                        qint64 nowMs)
{
    const double dot = size * 0.5;
    const QPointF centre = area.center();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    for (int i = 0; i < 3; ++i) {
        const QPointF c(centre.x() + (i - 1) * dot, centre.y());
        const double r = dot / 2.0 * dotScale(i, nowMs);
        painter.drawEllipse(c, r, r);
    }
    painter.restore();
}

} // namespace zara
