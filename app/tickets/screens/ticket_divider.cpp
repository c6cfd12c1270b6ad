#include "tickets/screens/ticket_divider.h"

#include "tickets/screens/tickets_style.h"

#include <algorithm>

namespace zara::tickets {

TicketDivider::TicketDivider(QWidget *parent, int height)
    : QFrame(parent)
{
    setFixedHeight(std::max(1, height));
    QColor colour(tickets_style::black);
    colour.setAlphaF(tickets_style::dividerOpacity);
    setStyleSheet(QStringLiteral("background:%1;").arg(colour.name(QColor::HexArgb)));
}

} // namespace zara::tickets
