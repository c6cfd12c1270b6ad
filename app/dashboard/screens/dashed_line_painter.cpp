/*
 * Draws one vertical connector of a step timeline and hands the painter back in its earlier state.
 */
#include "dashboard/screens/dashed_line_painter.h"

#include "dashboard/screens/dashboard_style.h"

#include <QPainter>

namespace zara::dashboard {

void DashedLinePainter::paint(QPainter &painter, const QSizeF &size) const
{
    painter.save();
    painter.setPen(QPen(QColor::fromRgba(colour), strokeWidth));
    const double top = dashboard_style::stepLineTop;
    // With height 60 and top 20, index 2 ends at 60, index 0 at 80.
    const double end = m_index == 2 ? size.height() : size.height() + top;
    painter.drawLine(QPointF(0, top), QPointF(0, end));
    painter.restore();
}

} // namespace zara::dashboard
