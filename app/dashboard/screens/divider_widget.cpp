/*
 * Paints a fixed-height horizontal rule that stretches with its parent.
 */
#include "dashboard/screens/divider_widget.h"

#include "dashboard/screens/dashboard_style.h"

#include <QPainter>

namespace zara::dashboard {

DividerWidget::DividerWidget(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("DividerWidget"));
    setFixedHeight(dashboard_style::dividerHeight);
}

void DividerWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(
        QPen(QColor::fromRgba(dashboard_style::dividerColor), dashboard_style::dividerWidth));
    // The centre of the first pixel row lies at 0.5, so half the stroke is not cut off at the top
    // edge.
    painter.drawLine(QPointF(0, 0.5), QPointF(width(), 0.5));
}

} // namespace zara::dashboard
