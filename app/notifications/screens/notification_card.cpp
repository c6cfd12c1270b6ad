/*
 * Builds a card's widgets once, from a copy of the notification, and later only cuts the title to
 * the width and paints the background. The check mark and the dimming are fixed in the
 * constructor, so a changed read flag needs a new card. A left click released inside the card runs
 * the tap callback.
 */
#include "notifications/screens/notification_card.h"

#include "notifications/screens/notifications_style.h"
#include "ui/html/my_html_widget.h"
#include "ui/text/plain_label.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace zara::notifications {

namespace {

// Maps each size to itself: 12 stays 12, so the HTML is not scaled.
RelativeUnit cardUnit()
{
    return [](double v) { return v; };
}

// The fixed width puts the send arrow and the check mark in one column at the card's right edge.
QLabel *cardIcon(const QString &glyph, const QString &name, QWidget *parent)
{
    auto *icon = new PlainLabel(glyph, parent);
    icon->setObjectName(name);
    icon->setFixedWidth(NotificationsStyle::iconColumnWidth);
    icon->setAlignment(Qt::AlignCenter);
    return icon;
}

// Half opacity through the text colours (an opacity effect would paint each part offscreen on
// every frame).
void dim(QWidget *widget)
{
    QPalette palette = widget->palette();
    // Only the alpha is replaced, so each role keeps its own red, green and blue.
    for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text}) {
        QColor colour = palette.color(role);
        colour.setAlphaF(float(NotificationsStyle::readOpacity));
        palette.setColor(role, colour);
    }
    widget->setPalette(palette);
}

} // namespace

NotificationCard::NotificationCard(const Notification &notification, std::function<void()> onTap,
                                   QWidget *parent)
    : QWidget(parent)
    , m_notification(notification)
    , m_onTap(std::move(onTap))
{
    setObjectName(QStringLiteral("NotificationCard"));
    setCursor(Qt::PointingHandCursor);
    auto *column = new QVBoxLayout(this);
    // The extra pixel at the bottom leaves room for the divider drawn by paintEvent.
    column->setContentsMargins(NotificationsStyle::cardPaddingH, NotificationsStyle::cardPaddingV,
                               NotificationsStyle::cardPaddingH,
                               NotificationsStyle::cardPaddingV + 1);
    column->setSpacing(NotificationsStyle::cardSpacing);

    m_title = new PlainLabel(this);
    m_title->setObjectName(QStringLiteral("title"));
    QFont titleFont = m_title->font();
    titleFont.setBold(true);
    titleFont.setPointSize(NotificationsStyle::titlePointSize);
    m_title->setFont(titleFont);
    m_title->setText(notification.object);
    // With the Ignored policy below, the layout does not take the title's full text as its least
    // width; otherwise a long title would keep the card from narrowing.
    m_title->setMinimumWidth(1);
    m_title->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    column->addWidget(m_title);

    auto *contentRow = new QHBoxLayout;
    contentRow->setSpacing(NotificationsStyle::cardSpacing);
    m_content = new MyHtmlWidget(notification.content, cardUnit(), cardUnit(), std::nullopt, this,
                                 MyHtmlWidget::Pictures::onTap);
    contentRow->addWidget(m_content, 1);
    contentRow->addWidget(cardIcon(QStringLiteral("➤"), QStringLiteral("send"), this), 0,
                          Qt::AlignTop);
    column->addLayout(contentRow);

    auto *footer = new QHBoxLayout;
    footer->addStretch(1);
    m_date = new PlainLabel(this);
    m_date->setObjectName(QStringLiteral("date"));
    QFont dateFont = m_date->font();
    dateFont.setPointSize(NotificationsStyle::datePointSize);
    m_date->setFont(dateFont);
    // createdAt counts seconds, and the day is the local one: 1700000000 is 14/11/2023 in UTC but
    // 15/11/2023 at UTC+7.
    m_date->setText(QDateTime::fromSecsSinceEpoch(notification.createdAt)
                        .toLocalTime()
                        .toString(QStringLiteral("dd/MM/yyyy")));
    footer->addWidget(m_date);
    // A read value other than 0 brings the check mark, while only exactly 1 dims the card further
    // down.
    if (notification.read != 0) {
        m_check = cardIcon(QStringLiteral("✓"), QStringLiteral("readMark"), this);
        footer->addWidget(m_check);
    }
    column->addLayout(footer);

    if (notification.read == 1) {
        m_dimmed = true;
        dim(m_title);
        dim(m_date);
        // The content's text blocks take their colour from their own style sheet.
        for (QWidget *block : m_content->blocks()) {
            // A block with its own style sheet gets one more rule, with the alpha as a whole
            // number up to 255 (an opacity of 0.5 gives 127); the others are dimmed through the
            // palette.
            if (!block->styleSheet().isEmpty())
                block->setStyleSheet(block->styleSheet() +
                                     QStringLiteral(" * { color: rgba(0, 0, 0, %1); }")
                                         .arg(int(NotificationsStyle::readOpacity * 255)));
            else
                dim(block);
        }
    }
}

bool NotificationCard::isDimmed() const
{
    return m_dimmed;
}

void NotificationCard::mouseReleaseEvent(QMouseEvent *event)
{
    // The pressed widget also receives a release that happens outside it, so the position check
    // lets the user drag away to cancel.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) &&
        m_onTap) {
        // The card may be rebuilt by what the tap does: call a copy.
        auto onTap = m_onTap;
        onTap();
        // Nothing of the card is touched after the call, because it may be gone by now.
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

void NotificationCard::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // One line, cut with an ellipsis.
    const int room = width() - 2 * NotificationsStyle::cardPaddingH;
    // Cut from the stored title and not from the label's text, so a card that grows wider shows
    // the lost words again. A card narrower than its padding gives a room of 0.
    m_title->setText(m_title->fontMetrics().elidedText(m_notification.object, Qt::ElideRight,
                                                       std::max(0, room)));
}

void NotificationCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor::fromRgba(NotificationsStyle::cardBackground));
    // Painted after the background, which would otherwise cover it; in a card 80 pixels high the
    // line is at y = 79.
    painter.fillRect(QRect(0, height() - 1, width(), 1),
                     QColor::fromRgba(NotificationsStyle::cardDivider));
}

} // namespace zara::notifications
