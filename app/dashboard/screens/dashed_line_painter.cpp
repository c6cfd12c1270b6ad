#include "dashboard/screens/dashed_line_painter.h"

#include <QPainter>

namespace zara::dashboard {

void DashedLinePainter::paint(QPainter &painter, const QSizeF &size) const
{
    painter.save();
    painter.setPen(QPen(QColor::fromRgba(colour), strokeWidth));
    const double end = m_index == 2 ? size.height() : size.height() + 20;
    painter.drawLine(QPointF(0, 20), QPointF(0, end));
    painter.restore();
}

} // namespace zara::dashboard
