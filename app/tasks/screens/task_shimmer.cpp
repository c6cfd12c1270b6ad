/*
 * Lays out a placeholder shaped like a card: a title bar, a block and two more bars, with dividers
 * between the groups. The constructor builds the children once in a column, and paintEvent draws
 * the white rounded card behind them. Both use the same margin, so the children stay inside the
 * card.
 */
#include "tasks/screens/task_shimmer.h"

#include "tasks/screens/tasks_style.h"
#include "ui/images/shimmer_bar.h"
#include "ui/images/shimmer_image_card.h"

#include <QFrame>
#include <QPainter>
#include <QVBoxLayout>

namespace zara::tasks {

using style = TaskListStyle;

TaskShimmer::TaskShimmer(const RelativeUnit &sy, QMargins margin, QWidget *parent)
    : QWidget(parent)
    , m_margin(margin)
    , m_radius(sy(style::cardRadius))
{
    setObjectName(QStringLiteral("TaskShimmer"));
    auto *column = new QVBoxLayout(this);
    const int pad = qRound(sy(style::cardPadding));
    // The margin is used as given, while the padding is scaled through sy: with a left margin of
    // 12 and a scaled padding of 16, the card starts at 12 and its content at 28.
    column->setContentsMargins(margin.left() + pad, margin.top() + pad, margin.right() + pad,
                               margin.bottom() + pad);
    column->setSpacing(qRound(sy(style::cardGap)));
    const auto divider = [this] {
        auto *line = new QFrame(this);
        line->setFixedHeight(1);
        line->setStyleSheet(QStringLiteral("background:%1;")
                                .arg(QColor::fromRgba(style::ground).name(QColor::HexArgb)));
        return line;
    };
    column->addWidget(new ShimmerBar(sy, style::shimmerTitle, this));
    column->addWidget(divider());
    auto *block = new ShimmerImageCard(sy, this);
    block->setFixedHeight(qRound(sy(style::shimmerBlock)));
    column->addWidget(block);
    column->addWidget(divider());
    column->addWidget(new ShimmerBar(sy, style::shimmerFirst, this));
    column->addWidget(new ShimmerBar(sy, style::shimmerSecond, this));
}

void TaskShimmer::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromRgba(style::white));
    painter.drawRoundedRect(QRectF(rect().marginsRemoved(m_margin)), m_radius, m_radius);
}

} // namespace zara::tasks
