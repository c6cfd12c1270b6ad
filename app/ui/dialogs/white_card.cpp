#include "ui/dialogs/white_card.h"

#include "ui/theme/rounded_card.h"

#include <QPainter>

namespace zara {

WhiteCard::WhiteCard(double radius, QWidget *parent)
    : QWidget(parent)
    , m_radius(radius)
{
}

void WhiteCard::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    fillRoundedCard(p, rect(), m_radius);
}

} // namespace zara
