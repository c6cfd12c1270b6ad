#pragma once

#include "data/models/chat_info.h"
#include "ui/sizing/relative_unit.h"

#include <QWidget>
#include <functional>

class QLabel;

namespace zara {
class MyNetworkAvatar;
class NetworkPicture;
} // namespace zara

namespace zara::chatting {

class UnreadBadge;

// One row of the internal conversation list: avatar, name, who wrote last and what (or the last
// picture), the time of the last activity and the unread counter ("9+" from 10 on). Unread
// conversations are drawn heavier. A tap takes the keyboard focus away, then hands the
// conversation to the list.
class ChatCard final : public QWidget
{
    Q_OBJECT
public:
    ChatCard(ChatInfo chat, bool ownLastMessage, std::function<void(const ChatInfo &)> onTap,
             RelativeUnit sx, RelativeUnit sy, QWidget *parent = nullptr);

    // The counter's text: nothing for 0 or less, the digit up to 9, "9+" from 10 on.
    static QString badgeText(int unreadCount);

    const ChatInfo &chat() const { return m_chat; }
    QLabel *nameLabel() const { return m_name; }
    QLabel *lastMessageLabel() const { return m_lastMessage; }
    QLabel *timeLabel() const { return m_time; }
    UnreadBadge *badge() const { return m_badge; }
    NetworkPicture *thumbnail() const { return m_thumb; }
    // The last-message line before eliding.
    const QString &lastMessageText() const { return m_lastText; }

    void tap();

protected:
    bool event(QEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // The texts that follow the language of the place the card is shown in.
    void applyTexts();

    ChatInfo m_chat;
    bool m_own;
    std::function<void(const ChatInfo &)> m_onTap;
    QString m_lastText;
    QLabel *m_name = nullptr;
    QLabel *m_lastMessage = nullptr;
    QLabel *m_time = nullptr;
    UnreadBadge *m_badge = nullptr;
    NetworkPicture *m_thumb = nullptr;
};

} // namespace zara::chatting
