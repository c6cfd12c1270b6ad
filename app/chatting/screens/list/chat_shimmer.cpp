/*
 * Draws two placeholder rows and runs a light band over their bars. Only the avatars are child
 * widgets; paintEvent() paints the bars and repeats the layout's paddings and gaps by hand, so a
 * change to one must be made in the other. An endless animation writes m_phase and requests a
 * repaint at each step, and paintEvent() turns that phase into the gradient's position. The show
 * and hide events start and stop the animation, so a hidden placeholder causes no repaints.
 */
#include "chatting/screens/list/chat_shimmer.h"

#include "chatting/screens/chatting_style.h"
#include "ui/images/my_network_avatar.h"

#include <QHBoxLayout>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace zara::chatting {

ChatShimmer::ChatShimmer(RelativeUnit s, QWidget *parent)
    : QWidget(parent)
    , m_s(std::move(s))
{
    setObjectName(QStringLiteral("ChatShimmer"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    for (const char *letter : {"A", "B"}) {
        auto *row = new QHBoxLayout;
        row->setContentsMargins(
            px(m_s(ChattingStyle::rowPadding)), px(m_s(ChattingStyle::rowPadding)),
            px(m_s(ChattingStyle::shimmerRight)), px(m_s(ChattingStyle::rowPadding)));
        row->setSpacing(px(m_s(ChattingStyle::rowGap)));
        MyNetworkAvatar::Options avatar;
        avatar.name = QString::fromLatin1(letter);
        avatar.backgroundColor = QColor::fromRgba(ChattingStyle::shimmerBase);
        avatar.size = ChattingStyle::avatar;
        row->addWidget(new MyNetworkAvatar(m_s, avatar, this));
        row->addStretch(1); // the bars are painted in this space
        column->addLayout(row);
    }
    m_sweep = new QVariantAnimation(this);
    m_sweep->setStartValue(0.0);
    m_sweep->setEndValue(1.0);
    m_sweep->setDuration(ChattingStyle::shimmerPeriodMs);
    m_sweep->setLoopCount(-1);
    connect(m_sweep, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        m_phase = v.toDouble();
        update();
    });
}

void ChatShimmer::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Starting after a stop begins again at phase 0, so the sweep does not resume where it was
    // hidden.
    m_sweep->start();
}

void ChatShimmer::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    m_sweep->stop();
}

QSize ChatShimmer::sizeHint() const
{
    const int row = px(m_s(ChattingStyle::avatar) + 2 * m_s(ChattingStyle::rowPadding));
    return {px(m_s(ChattingStyle::avatar) * 4), 2 * row};
}

void ChatShimmer::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double pad = m_s(ChattingStyle::rowPadding);
    const double avatar = m_s(ChattingStyle::avatar);
    const double bar = m_s(ChattingStyle::shimmerBar);
    // Qt caps a corner radius at half the side, so a radius equal to the bar's height gives fully
    // round ends.
    const double radius = m_s(ChattingStyle::shimmerBar);
    const double left = pad + avatar + m_s(ChattingStyle::rowGap);
    // In a widget too narrow for the bars the width becomes 0 instead of negative, and nothing is
    // drawn for them.
    const double rest = std::max(0.0, width() - left - m_s(ChattingStyle::shimmerRight));
    const double rowHeight = avatar + 2 * pad;
    // The band: white at the middle stop, moving across the bars' extent.
    const QColor base = QColor::fromRgba(ChattingStyle::shimmerBase);
    // Phase 0 to 1 maps to a shift of -rest to +rest: with rest 200, phase 0 gives -200, 0.25
    // gives -100 and 1 gives 200. Outside its ends the gradient continues in the base colour, so
    // the bars stay grey where the band is not.
    const double shift = (m_phase * 2 - 1) * rest;
    QLinearGradient gradient(QPointF(left + shift, 0), QPointF(left + rest + shift, rowHeight));
    for (const double stop : {0.0, 0.35, 0.65, 1.0})
        gradient.setColorAt(stop, base);
    gradient.setColorAt(0.5, QColor::fromRgba(ChattingStyle::shimmerBand));
    for (int r = 0; r < 2; ++r) {
        // Centres the two bars and the gap between them in the row. With avatar 40, pad 10 and bar
        // 12 the row is 60 high and the block 34, so the first bars start at 13 and 73.
        const double top = r * rowHeight + (rowHeight - (2 * bar + pad)) / 2;
        QPainterPath bars;
        bars.addRoundedRect(QRectF(left, top, rest * ChattingStyle::shimmerFirstShare, bar), radius,
                            radius);
        bars.addRoundedRect(
            QRectF(left, top + bar + pad, rest * ChattingStyle::shimmerSecondShare, bar), radius,
            radius);
        painter.fillPath(bars, gradient);
    }
}

} // namespace zara::chatting
