/*
 * Draws a rounded white card and places its children inside it.
 */
#include "customers/screens/customer_card_box.h"

#include "customers/screens/customers_style.h"
#include "ui/theme/app_colors.h"

#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace zara::customers {

// The radius is scaled once here; a later change of scale does not reach this box.
CustomerCardBox::CustomerCardBox(const RelativeUnit &sy, const RelativeUnit &sx, QMarginsF margin,
                                 QWidget *parent)
    : QWidget(parent)
    , m_margin(margin)
    , m_radius(sy(customers_style::cardRadius))
{
    auto *column = new QVBoxLayout(this);
    const double pad = sx(customers_style::cardPadding);
    // The layout starts from the widget's edge, so the outer margin and the inner padding add up:
    // 10 and 12 keep children 22 away.
    column->setContentsMargins((margin + QMarginsF(pad, pad, pad, pad)).toMargins());
    column->setSpacing(int(sy(customers_style::cardGap)));
}

void CustomerCardBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath card;
    card.addRoundedRect(QRectF(rect()).marginsRemoved(m_margin), m_radius, m_radius);
    painter.setPen(QPen(AppColors::of(customers_style::cardBorder), 1));
    // Filled first and outlined second, so the fill does not cover the inner half of the border.
    painter.fillPath(card, AppColors::of(customers_style::white));
    painter.drawPath(card);
}

} // namespace zara::customers
