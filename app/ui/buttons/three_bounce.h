#pragma once

#include <QColor>
#include <QRectF>

class QPainter;

namespace zara {

// The kit's busy indicator: three dots that swell and shrink one after the other, one cycle
// every 1400 ms. size is the indicator's height; it is twice as wide.
struct ThreeBounce final
{
    static constexpr int kCycleMs = 1400;

    static QSizeF sizeFor(double size) { return {size * 2.0, size}; }

    // Draws the dots centred in area at the moment nowMs of the UI clock.
    static void paint(QPainter &painter, const QRectF &area, double size, const QColor &color,
                      qint64 nowMs);

    // The scale (0 to 1) of dot index (0 to 2) at time nowMs.
    static double dotScale(int index, qint64 nowMs);
};

} // namespace zara
