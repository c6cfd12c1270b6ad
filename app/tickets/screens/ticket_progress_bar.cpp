/*
 * Paints a ticket's progress as a rounded bar with its percent; setProgress stores new values and
 * asks for a repaint, and paintEvent works out the fill, colour and label from them each time.
 */
#include "tickets/screens/ticket_progress_bar.h"

#include "tickets/screens/tickets_style.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>

namespace zara::tickets {

TicketProgressBar::TicketProgressBar(int percent, int statusId, int height, QWidget *parent)
    : QWidget(parent)
    , m_percent(percent)
    , m_statusId(statusId)
{
    setFixedHeight(height);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void TicketProgressBar::setProgress(int percent, int statusId)
{
    m_percent = percent;
    m_statusId = statusId;
    update();
}

QRgb TicketProgressBar::fillColor() const
{
    return tickets_style::progressFill(m_percent, m_statusId);
}

double TicketProgressBar::fillFraction() const
{
    // A percent of -1 counts as 0, here and in label. Only the fill is clamped: 130 fills the
    // whole track, while the label still reads 130%.
    const int shown = m_percent == -1 ? 0 : m_percent;
    return std::clamp(shown / 100.0, 0.0, 1.0);
}

QString TicketProgressBar::label() const
{
    return QString::number(m_percent == -1 ? 0 : m_percent) + QLatin1Char('%');
}

void TicketProgressBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF track = rect();
    const double radius = track.height() / 2;
    QPainterPath clip;
    clip.addRoundedRect(track, radius, radius);
    // The track and the fill are painted as plain rectangles; this clip gives both their round
    // ends, so a narrow fill keeps to the bar's outline.
    painter.setClipPath(clip);
    QColor dim(tickets_style::black);
    dim.setAlphaF(tickets_style::trackOpacity);
    painter.fillRect(track, dim);
    QRectF fill = track;
    fill.setWidth(track.width() * fillFraction());
    painter.fillRect(fill, QColor(fillColor()));
    QFont font = painter.font();
    font.setBold(true);
    // The label grows with the bar's height but does not fall below the minimum size.
    font.setPixelSize(std::max(tickets_style::progressLabelMinSize,
                               int(track.height() * tickets_style::progressLabelShare)));
    painter.setFont(font);
    painter.setPen(QColor(tickets_style::white));
    painter.drawText(labelInFill() ? fill : track, Qt::AlignCenter, label());
}

} // namespace zara::tickets
