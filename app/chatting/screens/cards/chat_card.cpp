#include "chatting/screens/cards/chat_card.h"

#include "chatting/localization/chat_texts.h"
#include "chatting/screens/cards/unread_badge.h"
#include "chatting/screens/chatting_style.h"
#include "chatting/screens/text/chat_html_text.h"
#include "chatting/screens/text/chat_text_colour.h"
#include "ui/dates/date_time_extension.h"
#include "ui/images/my_network_avatar.h"
#include "ui/images/network_picture.h"
#include "ui/l10n/ui_kit_texts.h"
#include "ui/theme/app_fonts.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace zara::chatting {

ChatCard::ChatCard(ChatInfo chat, bool ownLastMessage, std::function<void(const ChatInfo &)> onTap,
                   RelativeUnit sx, RelativeUnit sy, QWidget *parent)
    : QWidget(parent)
    , m_chat(std::move(chat))
    , m_own(ownLastMessage)
    , m_onTap(std::move(onTap))
{
    setObjectName(QStringLiteral("ChatCard"));
    setCursor(Qt::PointingHandCursor);
    const int weight = m_chat.unreadCount >= 1 ? 500 : 400;

    auto *row = new QHBoxLayout(this);
    const int pad = px(sy(ChattingStyle::rowPadding));
    row->setContentsMargins(px(sx(ChattingStyle::rowPadding)), pad,
                            px(sx(ChattingStyle::rowPadding)), pad);
    row->setSpacing(px(sx(ChattingStyle::rowGap)));
    MyNetworkAvatar::Options avatar;
    avatar.url = m_chat.avatar;
    avatar.name = m_chat.name;
    auto *picture = new MyNetworkAvatar(sy, avatar, this);
    picture->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(picture, 0, Qt::AlignVCenter);

    auto *column = new QVBoxLayout;
    m_name = ChatTextColour::plainLabel(m_chat.name,
                                        AppFonts::inter(sy(ChattingStyle::nameFont), weight),
                                        ChattingStyle::text, this);
    m_name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    column->addWidget(m_name);

    const QFont lineFont = AppFonts::inter(sy(ChattingStyle::secondaryFont), weight);
    auto *line = new QHBoxLayout;
    line->setSpacing(0);
    const bool imageOnly = !m_chat.smallThumb.isEmpty() && m_chat.lastMessage.isEmpty();
    m_lastMessage = ChatTextColour::plainLabel(QString(), lineFont, ChattingStyle::mutedText, this);
    line->addWidget(m_lastMessage, imageOnly ? 0 : 1);
    if (imageOnly) {
        m_thumb = new NetworkPicture(m_chat.smallThumb, NetworkPicture::Fit::cover, this);
        const int side = px(sy(ChattingStyle::thumb));
        m_thumb->setFixedSize(side, side);
        m_thumb->setAttribute(Qt::WA_TransparentForMouseEvents);
        line->addWidget(m_thumb);
        line->addStretch(1);
    } else {
        m_lastMessage->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    }
    column->addLayout(line);
    row->addLayout(column, 1);

    auto *end = new QVBoxLayout;
    m_time =
        ChatTextColour::plainLabel(QString(), AppFonts::inter(sy(ChattingStyle::secondaryFont)),
                                   ChattingStyle::mutedText, this);
    end->addWidget(m_time, 0, Qt::AlignRight);
    const QString badge = badgeText(m_chat.unreadCount);
    if (!badge.isEmpty()) {
        m_badge = new UnreadBadge(badge, px(sy(ChattingStyle::badge)), sy(ChattingStyle::badgeFont),
                                  ChattingStyle::internalBadge, ChattingStyle::badgeText, this);
        end->addWidget(m_badge, 0, Qt::AlignRight);
    }
    end->addStretch(1);
    row->addLayout(end);
    applyTexts();
}

void ChatCard::applyTexts()
{
    const auto texts = ChatTexts::of(this);
    if (!m_thumb) {
        const QString writer = m_own ? texts->you() : m_chat.lastUser.username;
        const QString message =
            m_chat.lastMessage.isEmpty()
                ? texts->text(ChatText::images)
                : ChatHtmlText::documentText(m_chat.lastMessage, ChatHtmlText::RowLength);
        m_lastText = writer + QStringLiteral(": ") + message;
    } else {
        m_lastText = (m_own ? texts->you() : m_chat.lastUser.name) + QStringLiteral(" : ");
    }
    m_lastMessage->setText(m_lastText);
    const QDateTime at = QDateTime::fromSecsSinceEpoch(m_chat.updatedAtTimestamp);
    m_time->setText(QStringLiteral(" ") +
                    DateTimeExtension::shortHintTime(at, *ui::UiKitTexts::of(this)));
}

bool ChatCard::event(QEvent *event)
{
    if (event->type() == QEvent::ParentChange)
        applyTexts();
    return QWidget::event(event);
}

QString ChatCard::badgeText(int unreadCount)
{
    if (unreadCount <= 0)
        return {};
    return unreadCount <= 9 ? QString::number(unreadCount) : QStringLiteral("9+");
}

void ChatCard::tap()
{
    if (QWidget *focused = QApplication::focusWidget())
        focused->clearFocus();
    if (m_onTap)
        m_onTap(m_chat);
}

void ChatCard::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        tap();
    QWidget::mouseReleaseEvent(event);
}

void ChatCard::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (!m_thumb)
        m_lastMessage->setText(m_lastMessage->fontMetrics().elidedText(
            m_lastText.simplified(), Qt::ElideRight, qMax(1, m_lastMessage->width())));
    m_name->setText(
        m_name->fontMetrics().elidedText(m_chat.name, Qt::ElideRight, qMax(1, m_name->width())));
}

} // namespace zara::chatting
