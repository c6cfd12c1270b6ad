#include "chatting/screens/cards/conversation_card.h"

#include "chatting/screens/cards/unread_badge.h"
#include "chatting/screens/chatting_style.h"
#include "chatting/screens/text/chat_html_text.h"
#include "chatting/screens/text/chat_text_colour.h"
#include "ui/dates/date_time_extension.h"
#include "ui/images/my_network_avatar.h"
#include "ui/l10n/ui_kit_texts.h"
#include "ui/theme/app_fonts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace zara::chatting {

ConversationCard::ConversationCard(RelativeUnit sy, RelativeUnit sx, ConversationInfo conversation,
                                   std::function<void(const ConversationInfo &)> onTap,
                                   QWidget *parent)
    : QWidget(parent)
    , m_conversation(std::move(conversation))
    , m_onTap(std::move(onTap))
    , m_lastText(ChatHtmlText::documentText(m_conversation.lastMessage, ChatHtmlText::RowLength))
{
    setObjectName(QStringLiteral("ConversationCard"));
    setCursor(Qt::PointingHandCursor);
    const ConversationInfo &c = m_conversation;
    const bool unread = c.unreadCount > 0;
    const int nameWeight = unread ? 500 : 400;

    auto *row = new QHBoxLayout(this);
    const int pad = px(sy(ChattingStyle::rowPadding));
    row->setContentsMargins(px(sx(ChattingStyle::rowPadding)), pad,
                            px(sx(ChattingStyle::rowPadding)), pad);
    row->setSpacing(px(sx(ChattingStyle::rowGap)));

    const QString tag = QString::number(hashOf(c));
    MyNetworkAvatar::Options avatar;
    avatar.url = c.avatar.user;
    avatar.name = c.name;
    avatar.badgeUrl = c.avatar.type;
    avatar.heroTag = tag;
    avatar.badgeHeroTag = tag + QStringLiteral("-") + tag;
    m_avatar = new MyNetworkAvatar(sy, avatar, this);
    m_avatar->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(m_avatar, 0, Qt::AlignVCenter);

    auto *column = new QVBoxLayout;
    column->setSpacing(px(sy(ChattingStyle::cardLineGap)));
    auto *first = new QHBoxLayout;
    m_name =
        ChatTextColour::plainLabel(c.name, AppFonts::inter(sy(ChattingStyle::nameFont), nameWeight),
                                   ChattingStyle::text, this);
    m_name->setWordWrap(true);
    m_name->setMaximumHeight(m_name->fontMetrics().lineSpacing() * ChattingStyle::nameMaxLines);
    m_oaName = ChatTextColour::plainLabel(
        c.oaName, AppFonts::inter(sy(ChattingStyle::secondaryFont)), ChattingStyle::oaName, this);
    m_oaName->setWordWrap(true);
    m_oaName->setMaximumHeight(m_oaName->fontMetrics().lineSpacing() * ChattingStyle::nameMaxLines);
    m_oaName->setAlignment(Qt::AlignRight | Qt::AlignTop);
    first->addWidget(m_name, 2);
    first->addWidget(m_oaName, 1);
    column->addLayout(first);

    if (!c.customerName.isEmpty()) {
        m_customer = ChatTextColour::plainLabel(
            c.customerName, AppFonts::inter(sy(ChattingStyle::customerFont), nameWeight),
            ChattingStyle::customerName, this);
        m_customer->setWordWrap(true);
        // The linked customer sits on a light grey label.
        QPalette palette = m_customer->palette();
        palette.setColor(QPalette::Window, QColor::fromRgba(ChattingStyle::customerLabel));
        m_customer->setPalette(palette);
        m_customer->setAutoFillBackground(true);
        m_customer->setContentsMargins(
            px(sx(ChattingStyle::customerLabelSide)), px(sy(ChattingStyle::customerLabelPaddingV)),
            px(sx(ChattingStyle::customerLabelSide)), px(sy(ChattingStyle::customerLabelPaddingV)));
        column->addWidget(m_customer, 0, Qt::AlignLeft);
    }

    auto *third = new QHBoxLayout;
    third->setSpacing(px(sx(ChattingStyle::cardThirdGap)));
    m_lastMessage = ChatTextColour::plainLabel(
        m_lastText, AppFonts::inter(sy(ChattingStyle::secondaryFont), unread ? 600 : 400),
        ChattingStyle::greyText, this);
    m_lastMessage->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    third->addWidget(m_lastMessage, 1);
    const QString badge = badgeText(c.unreadCount);
    if (!badge.isEmpty()) {
        m_badge = new UnreadBadge(badge, px(sy(ChattingStyle::badge)), sy(ChattingStyle::badgeFont),
                                  ChattingStyle::socialBadge, ChattingStyle::badgeText, this);
        third->addWidget(m_badge, 0, Qt::AlignVCenter);
    }
    m_time =
        ChatTextColour::plainLabel(QString(), AppFonts::inter(sy(ChattingStyle::secondaryFont)),
                                   ChattingStyle::greyText, this);
    third->addWidget(m_time);
    column->addLayout(third);
    row->addLayout(column, 1);
    applyTexts();
}

void ConversationCard::applyTexts()
{
    const QDateTime at = QDateTime::fromMSecsSinceEpoch(m_conversation.updatedAtTimestamp * 1000);
    m_time->setText(DateTimeExtension::shortHintTime(at, *ui::UiKitTexts::of(this)));
}

bool ConversationCard::event(QEvent *event)
{
    if (event->type() == QEvent::ParentChange)
        applyTexts();
    return QWidget::event(event);
}

QString ConversationCard::badgeText(qint64 unreadCount)
{
    if (unreadCount <= 0)
        return {};
    return unreadCount <= 20 ? QString::number(unreadCount) : QStringLiteral("20+");
}

void ConversationCard::tap()
{
    if (m_onTap)
        m_onTap(m_conversation);
}

void ConversationCard::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        tap();
    QWidget::mouseReleaseEvent(event);
}

void ConversationCard::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const int w = qMax(1, m_lastMessage->width());
    m_lastMessage->setText(
        m_lastMessage->fontMetrics().elidedText(m_lastText.simplified(), Qt::ElideRight, w));
}

void ConversationCard::enterEvent(QEnterEvent *event)
{
    m_hovered = true;
    update();
    QWidget::enterEvent(event);
}

void ConversationCard::leaveEvent(QEvent *event)
{
    m_hovered = false;
    update();
    QWidget::leaveEvent(event);
}

void ConversationCard::paintEvent(QPaintEvent *)
{
    if (!m_hovered)
        return;
    QPainter painter(this);
    painter.fillRect(rect(), QColor::fromRgba(ChattingStyle::rowHover));
}

} // namespace zara::chatting
