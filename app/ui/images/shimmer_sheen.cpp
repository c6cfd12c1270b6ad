/*
 * Computes the band's position from the UI clock and paints it over a shape, so placeholders
 * painted at the same clock time match.
 */
#include "ui/images/shimmer_sheen.h"

#include "ui/images/images_style.h"
#include "ui/motion/ui_clock.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace zara {

double ShimmerSheen::phase()
{
    const qint64 now = UiClock::global().nowMs();
    return double(now % ImagesStyle::shimmerPeriodMs) / ImagesStyle::shimmerPeriodMs;
}

void ShimmerSheen::paint(QPainter &painter, const QPainterPath &shape, const QRectF &box,
                         const QColor &base)
{
    // Base, base, white, base, base, slid across by the phase.
    const double shift = (phase() * 2 - 1) * box.width();
    // Phase 0 shifts the gradient one box width left, 0.5 not at all, and near 1 almost one width
    // right. Beyond its ends the gradient continues in the base colour.
    QLinearGradient sheen(box.topLeft() + QPointF(shift, 0), box.bottomRight() + QPointF(shift, 0));
    sheen.setColorAt(0.0, base);
    sheen.setColorAt(0.35, base);
    sheen.setColorAt(0.5, Qt::white);
    sheen.setColorAt(0.65, base);
    sheen.setColorAt(1.0, base);
    painter.fillPath(shape, base);
    painter.fillPath(shape, sheen);
}

} // namespace zara
