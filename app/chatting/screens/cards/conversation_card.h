#pragma once

#include "chatting/models/conversation_info.h"
#include "ui/sizing/relative_unit.h"

#include <QWidget>
#include <functional>

class QLabel;

namespace zara {
class MyNetworkAvatar;
}

namespace zara::chatting {

class UnreadBadge;

// One row of the social conversation list: the customer's avatar with the channel's badge, the
// customer's and the page's names, the linked CRM customer, the last message as plain text, the
// unread counter ("20+" above 20) and the time of the last change. Unread conversations are
// drawn heavier. A tap hands the conversation to the list.
class ConversationCard final : public QWidget
{
    Q_OBJECT
public:
    ConversationCard(RelativeUnit sy, RelativeUnit sx, ConversationInfo conversation,
                     std::function<void(const ConversationInfo &)> onTap,
                     QWidget *parent = nullptr);

    // The counter's text: nothing for 0 or less, the number up to 20, "20+" above.
    static QString badgeText(qint64 unreadCount);

    const ConversationInfo &conversation() const { return m_conversation; }
    QLabel *nameLabel() const { return m_name; }
    QLabel *oaNameLabel() const { return m_oaName; }
    QLabel *customerLabel() const { return m_customer; }
    QLabel *lastMessageLabel() const { return m_lastMessage; }
    QLabel *timeLabel() const { return m_time; }
    UnreadBadge *badge() const { return m_badge; }
    MyNetworkAvatar *avatar() const { return m_avatar; }
    // The last message's plain text before eliding.
    const QString &lastMessageText() const { return m_lastText; }

    void tap();

protected:
    bool event(QEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    // The texts that follow the language of the place the card is shown in.
    void applyTexts();

    ConversationInfo m_conversation;
    std::function<void(const ConversationInfo &)> m_onTap;
    QString m_lastText;
    QLabel *m_name = nullptr;
    QLabel *m_oaName = nullptr;
    QLabel *m_customer = nullptr;
    QLabel *m_lastMessage = nullptr;
    QLabel *m_time = nullptr;
    UnreadBadge *m_badge = nullptr;
    MyNetworkAvatar *m_avatar = nullptr;
    bool m_hovered = false;
};

} // namespace zara::chatting
