/*
 * Lays out a card of shimmering bars and dividers once, in the constructor, with the padding and
 * gap of the real cards; paintEvent only draws the white rounded ground beneath them.
 */
#include "tickets/screens/ticket_shimmer.h"

#include "tickets/screens/ticket_divider.h"
#include "tickets/screens/tickets_style.h"
#include "ui/images/shimmer_image_card.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace zara::tickets {

TicketShimmer::TicketShimmer(const RelativeUnit &sy, QWidget *parent)
    : QWidget(parent)
    , m_radius(sy(tickets_style::cardRadius))
{
    auto *column = new QVBoxLayout(this);
    const int pad = int(sy(tickets_style::cardPadding));
    column->setContentsMargins(pad, pad, pad, pad);
    column->setSpacing(int(sy(tickets_style::cardGap)));
    // The width is given in tenths of the row: 7 puts the bar and an empty stretch at 7 to 3,
    // while 10 adds no stretch and fills the row. The height is fixed and does not go through sy.
    const auto bar = [this, &sy](int stretchOf10) {
        auto *row = new QHBoxLayout;
        auto *sheen = new ShimmerImageCard(sy, this);
        sheen->setFixedHeight(tickets_style::shimmerBarHeight);
        row->addWidget(sheen, stretchOf10);
        if (stretchOf10 < 10)
            row->addStretch(10 - stretchOf10);
        return row;
    };
    column->addLayout(bar(7));
    column->addLayout(bar(10));
    column->addWidget(new TicketDivider(this));
    column->addLayout(bar(5));
    column->addWidget(new TicketDivider(this));
    column->addLayout(bar(9));
    column->addLayout(bar(6));
    column->addWidget(new TicketDivider(this));
    column->addLayout(bar(8));
}

void TicketShimmer::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Without a pen no outline is drawn around the white ground.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(tickets_style::white));
    painter.drawRoundedRect(QRectF(rect()), m_radius, m_radius);
}

} // namespace zara::tickets
