/*
 * Draws a tappable funnel whose colour and count bubble follow m_filter, the criteria last
 * applied. A left press hands these criteria and a callback to the opener, or to the dashboard's
 * filter sheet when no opener was given. The callback leads back to apply, which informs the list,
 * stores the criteria and repaints.
 */
#include "shared_screens/filter_button.h"

#include "shared_screens/my_dashboard_bottom_sheet.h"
#include "shared_screens/shared_screens_style.h"
#include "ui/theme/app_fonts.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>

namespace zara {

FilterButton::FilterButton(RelativeUnit size, FilterButtonType type, Apply onChanged, Opener opener,
                           QWidget *parent)
    : QWidget(parent)
    , m_size(std::move(size))
    , m_type(type)
    , m_onChanged(std::move(onChanged))
    , m_opener(std::move(opener))
{
    setObjectName(QStringLiteral("FilterButton"));
    // The picture height and its room are scaled together and then turned into whole pixels; the
    // extra width is added to the result unscaled.
    const int side = px(m_size(shared_screens_style::filterPictureHeight +
                               shared_screens_style::filterPictureRoom));
    setFixedSize(side + shared_screens_style::filterExtraWidth, side);
    setCursor(Qt::PointingHandCursor);
}

void FilterButton::apply(const QVariantMap &filter)
{
    // The list reloads with the criteria before the button shows their count.
    if (m_onChanged)
        m_onChanged(filter);
    m_filter = filter;
    update();
}

QString FilterButton::bubbleText() const
{
    // Counts the keys of the map, whatever their values, so a key with an empty value still adds
    // one.
    return m_filter.isEmpty() ? QString() : QString::number(m_filter.size());
}

void FilterButton::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // The sheet may outlive the list that opened it.
    QPointer<FilterButton> self(this);
    // Holds the button weakly: once it is destroyed, criteria applied in the sheet are dropped,
    // and the list's callback is not called either.
    Apply applied = [self](const QVariantMap &filter) {
        if (self)
            self->apply(filter);
    };
    if (m_opener) {
        m_opener(this, m_filter, std::move(applied), m_type);
        return;
    }
    auto sheet =
        MyDashboardBottomSheet::showDashboardFilter(this, m_filter, std::move(applied), m_type);
    // The criteria come back through the callback, so the returned value is not needed here.
    Q_UNUSED(sheet);
}

void FilterButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor tint =
        QColor::fromRgba(isTinted() ? shared_screens_style::orange : shared_screens_style::white);
    // The funnel picture, right padding 2.
    const double h = m_size(shared_screens_style::filterPictureHeight);
    // Placed at the right and centred vertically. In a widget of 60 by 30 with h 20 the box starts
    // at 38, 5 and ends 2 before the right edge.
    const QRectF box(width() - 2 - h, (height() - h) / 2, h, h);
    QPainterPath funnel;
    // The rim spans 0.1 to 0.9 of the box and the spout 0.42 to 0.58; the spout's foot slants from
    // 0.85 on the right up to 0.75 on the left.
    funnel.moveTo(box.left() + h * 0.1, box.top() + h * 0.15);
    funnel.lineTo(box.right() - h * 0.1, box.top() + h * 0.15);
    funnel.lineTo(box.left() + h * 0.58, box.top() + h * 0.52);
    funnel.lineTo(box.left() + h * 0.58, box.top() + h * 0.85);
    funnel.lineTo(box.left() + h * 0.42, box.top() + h * 0.75);
    funnel.lineTo(box.left() + h * 0.42, box.top() + h * 0.52);
    funnel.closeSubpath();
    painter.fillPath(funnel, tint);
    const QString count = bubbleText();
    if (count.isEmpty())
        return;
    // The count bubble at the bottom right, lifted above the bottom edge.
    const double b = m_size(shared_screens_style::filterBubbleSize);
    // With a widget of 60 by 40, a bubble of 16 and a lift of 4, the bubble starts at 44, 20 and
    // ends 4 above the bottom edge.
    const QRectF bubble(width() - b, height() - b - m_size(shared_screens_style::filterBubbleLift),
                        b, b);
    painter.setBrush(QColor::fromRgba(shared_screens_style::white));
    painter.setPen(QPen(QColor::fromRgba(shared_screens_style::orange),
                        shared_screens_style::filterRingWidth));
    const double inset = shared_screens_style::filterBubbleInset;
    // The pen is centred on the outline, so half the ring's width falls outside the ellipse; the
    // inset leaves space for it.
    painter.drawEllipse(bubble.adjusted(inset, inset, -inset, -inset));
    QFont font = AppFonts::inter(m_size(shared_screens_style::filterCountSize),
                                 shared_screens_style::filterCountWeight);
    const double room = bubble.width() - m_size(shared_screens_style::filterCountRoom);
    const double wide = QFontMetricsF(font).horizontalAdvance(count);
    // A count that is too wide shrinks in proportion: size 12 with a room of 9 and a text width of
    // 18 gives 6. The lower limit of 1 is needed because setPixelSize accepts only sizes above
    // zero.
    if (wide > room)
        font.setPixelSize(
            qMax(1, int(m_size(shared_screens_style::filterCountSize) * room / wide)));
    painter.setFont(font);
    painter.setPen(QColor::fromRgba(shared_screens_style::orange));
    painter.drawText(bubble, Qt::AlignCenter, count);
}

} // namespace zara
