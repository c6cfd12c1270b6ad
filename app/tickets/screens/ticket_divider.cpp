#include "tickets/screens/ticket_divider.h"

#include "tickets/screens/tickets_style.h"

#include <QPainter>
#include <algorithm>

namespace zara::tickets {

TicketDivider::TicketDivider(QWidget *parent, int height)
    : QFrame(parent)
{
    setFixedHeight(std::max(1, height));
    QColor colour(tickets_style::black);
    colour.setAlphaF(tickets_style::dividerOpacity);
    m_colour = colour;
}

void TicketDivider::paintEvent(QPaintEvent *)
{
    // Painted: a style sheet per divider costs each card several restylings.
    QPainter painter(this);
    painter.fillRect(rect(), m_colour);
}

} // namespace zara::tickets
