/*
 * Shows one entry of a ticket's history as a card beside a numbered circle on a timeline. The
 * constructor lays out the status, date, solution and names as child widgets, with margins that
 * leave a strip free on the left, and paintEvent() draws the bar, circle and card outline behind
 * them. Both rely on the same sizes, scaled once and kept in members, so the margins and the
 * painted box have to change together. For the last entry the gap below the card is dropped and
 * the bar becomes invisible, which ends the line.
 */
#include "tickets/screens/ticket_history_card.h"

#include "tickets/localization/ticket_texts.h"
#include "tickets/screens/ticket_divider.h"
#include "tickets/screens/tickets_style.h"
#include "ui/html/my_html_widget.h"
#include "ui/text/plain_label.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace zara::tickets {

namespace {

QLabel *historyLabel(const QString &text, QWidget *parent, bool bold = false)
{
    auto *label = new PlainLabel(text, parent);
    // Wrapping lets a long name make the card taller instead of wider.
    label->setWordWrap(true);
    if (bold)
        label->setStyleSheet(QStringLiteral("font-weight:600;"));
    return label;
}

} // namespace

TicketHistoryCard::TicketHistoryCard(const TicketScreenDeps &deps, TicketHistory history,
                                     int number, bool isLast, QWidget *parent)
    : QWidget(parent)
    , m_history(std::move(history))
    , m_number(number)
    , m_isLast(isLast)
    , m_column(deps.sy(tickets_style::historyCircle))
    , m_circle(deps.sy(tickets_style::historyCircle))
    , m_bar(deps.sy(tickets_style::historyBar))
    , m_gap(deps.sy(tickets_style::historyGap))
    , m_topLeft(deps.sy(tickets_style::historyTopLeft))
    , m_corner(deps.sy(tickets_style::historyCorner))
{
    const auto &sy = deps.sy;
    auto *column = new QVBoxLayout(this);
    const int pad = int(sy(tickets_style::cardPadding));
    // The left margin skips the circle and the gap before adding the padding: with a column of 30,
    // a gap of 8 and a padding of 10 it is 48. The bottom is then 18, or 10 on the last card.
    column->setContentsMargins(int(m_column + m_gap) + pad, pad, pad,
                               pad + (isLast ? 0 : int(m_gap)));
    auto *statusRow = new QHBoxLayout;
    auto *chip = new PlainLabel(m_history.status.name, this);
    // The radius is scaled, while both paddings are used as plain pixels.
    chip->setStyleSheet(QStringLiteral("background:%1;color:white;font-weight:600;"
                                       "border-radius:%2px;padding:%3px %4px;")
                            .arg(QColor(tickets_style::statusColor(m_history.status.id)).name())
                            .arg(sy(tickets_style::historyTopLeft))
                            .arg(tickets_style::historyChipPaddingY)
                            .arg(tickets_style::historyChipPaddingX));
    auto *date = new PlainLabel(m_history.date, this);
    date->setWordWrap(true);
    date->setAlignment(Qt::AlignRight | Qt::AlignTop);
    date->setStyleSheet(QStringLiteral("font-style:italic;"));
    // Caps the label at historyDateLines lines of text; longer text is cut instead of stretching
    // the row.
    date->setMaximumHeight(date->fontMetrics().lineSpacing() * tickets_style::historyDateLines);
    statusRow->addWidget(chip, 0, Qt::AlignTop);
    statusRow->addWidget(date, 1);
    column->addLayout(statusRow);
    column->addWidget(new TicketDivider(this, int(sy(1))));
    // The heading, the text and the closing divider are left out together, so an empty solution
    // does not leave two dividers touching.
    if (!m_history.solution.isEmpty()) {
        column->addWidget(historyLabel(deps.text(TicketText::content), this, true));
        column->addWidget(new MyHtmlWidget(m_history.solution, deps.sy, deps.sx, std::nullopt, this,
                                           MyHtmlWidget::Pictures::onTap));
        column->addWidget(new TicketDivider(this, int(sy(1))));
    }
    column->addWidget(historyLabel(deps.text(TicketText::nextProcessUnit), this, true));
    column->addWidget(historyLabel(m_history.processUnit.name, this));
    column->addWidget(historyLabel(deps.text(TicketText::nextSolver), this, true));
    column->addWidget(historyLabel(m_history.solver.fullName, this));
    column->addWidget(historyLabel(deps.text(TicketText::updater), this, true));
    column->addWidget(historyLabel(m_history.creator.fullName, this));
}

QColor TicketHistoryCard::barColor() const
{
    // The last card still draws its bar, only transparently, so paintEvent() needs no separate
    // case.
    return m_isLast ? QColor(Qt::transparent) : QColor(tickets_style::brand);
}

QStringList TicketHistoryCard::texts() const
{
    // The number is painted, not held by a label, so it is added by hand ahead of the label texts.
    QStringList out{QString::number(m_number)};
    for (QLabel *label : findChildren<QLabel *>())
        out << label->text();
    return out;
}

void TicketHistoryCard::paintEvent(QPaintEvent *)
{
    ++m_paints;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    // The bar joins this circle to the next card's, so it spans the whole laid-out height.
    const double axis = m_column / 2;
    painter.setBrush(barColor());
    // Centred on the axis: with a column of 30 and a bar of 4 it spans 13 to 17. It is drawn
    // before the circle, which covers its upper end.
    painter.drawRect(QRectF(axis - m_bar / 2, 0, m_bar, height()));
    painter.setBrush(QColor(tickets_style::brand));
    painter.drawEllipse(QRectF(axis - m_circle / 2, 0, m_circle, m_circle));
    painter.setPen(QColor(tickets_style::white));
    QFont font = painter.font();
    font.setWeight(QFont::DemiBold);
    painter.setFont(font);
    painter.drawText(QRectF(axis - m_circle / 2, 0, m_circle, m_circle), Qt::AlignCenter,
                     QString::number(m_number));

    // Matches the constructor's margins: the box starts after the circle and the gap, and ends
    // above the gap that separates it from the next card.
    const QRectF box(m_column + m_gap, 0, width() - m_column - m_gap,
                     height() - (m_isLast ? 0 : m_gap));
    QPainterPath path;
    path.moveTo(box.left() + m_topLeft, box.top());
    // Angles count anticlockwise from three o'clock, so the path runs from the top edge down the
    // left side, along the bottom and up the right. Each arcTo() first draws a straight line to
    // its start, which supplies the sides, and closing the path adds the top edge. The top left
    // corner has its own radius.
    path.arcTo(QRectF(box.left(), box.top(), 2 * m_topLeft, 2 * m_topLeft), 90, 90);
    path.arcTo(QRectF(box.left(), box.bottom() - 2 * m_corner, 2 * m_corner, 2 * m_corner), 180,
               90);
    path.arcTo(
        QRectF(box.right() - 2 * m_corner, box.bottom() - 2 * m_corner, 2 * m_corner, 2 * m_corner),
        270, 90);
    path.arcTo(QRectF(box.right() - 2 * m_corner, box.top(), 2 * m_corner, 2 * m_corner), 0, 90);
    path.closeSubpath();
    QColor shadow(tickets_style::black);
    shadow.setAlphaF(tickets_style::shadowOpacity);
    // The shadow is a faint outline; the pen is centred on the path, so half its width falls
    // inside the card and half outside.
    painter.setPen(QPen(shadow, 2));
    painter.setBrush(QColor(tickets_style::white));
    painter.drawPath(path);
}

} // namespace zara::tickets
