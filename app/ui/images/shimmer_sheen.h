#pragma once

#include <QColor>

class QPainter;
class QPainterPath;
class QRectF;

namespace zara {

// The sheen of every loading placeholder of the kit: the base grey with a white band sweeping
// over it from left to right every 1.5 s, all placeholders in step (UI clock).
class ShimmerSheen final
{
public:
    // Where the band is now, from 0 (left) to 1 (right).
    static double phase();
    // Fills shape with the base colour and the band, sized to box.
    static void paint(QPainter &painter, const QPainterPath &shape, const QRectF &box,
                      const QColor &base);
};

} // namespace zara
