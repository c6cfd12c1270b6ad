#pragma once

#include "auth/models/permissions_checker.h"
#include "chatting/models/conversation_info.h"
#include "data/chat/chat_detail.h"
#include "data/chat/internal_chat_model.h"
#include "data/chat/social_chat_model.h"
#include "data/models/chat_info.h"
#include "data/models/my_emote.h"

#include <QMetaObject>
#include <QString>
#include <functional>
#include <variant>

class QObject;
class QWidget;

namespace zara::chatting {

// Openings of conversations asked for on the app-wide event bus.
namespace chat_openings {
// Open the internal conversation as a page in the tab's stack (permission and on-screen guards).
struct Internal
{
    int id = -1;
};
// Open the social conversation as a page in the internal tab's stack.
struct Social
{
    int id = -1;
};
// Show this conversation beside the list (the shell's direct chat).
struct InternalDesktop
{
    ChatInfo chat;
};
// A click on the desktop notification of an internal conversation.
struct InternalFromNotification
{
    int id = -1;
};
// A click on the desktop notification of a social conversation.
struct SocialFromNotification
{
    int id = -1;
};
// The record of a conversation changed (name, members, avatar).
struct Updated
{
    ChatInfo chat;
};
} // namespace chat_openings

using ChatOpening =
    std::variant<chat_openings::Internal, chat_openings::Social, chat_openings::InternalDesktop,
                 chat_openings::InternalFromNotification, chat_openings::SocialFromNotification,
                 chat_openings::Updated>;

// What the real-time client reports that the chat screens act on.
namespace chat_live {
// The connection failed or was lost (one per such state).
struct ConnectionLost
{
};
struct InternalMessage
{
    InternalChatModel message;
};
struct SocialMessage
{
    SocialChatModel message;
};
} // namespace chat_live

using ChatLiveEvent =
    std::variant<chat_live::ConnectionLost, chat_live::InternalMessage, chat_live::SocialMessage>;

// The conversations to open once when the chat tabs start (-1: none).
struct ChatStartIds
{
    int internalChatId = -1;
    int socialChatId = -1;
};

// What the chat tabs ask of the application shell: the app-wide bus, the real-time client, the
// desktop notifier, calls, the signed-in user, the app-wide ids of the conversations on screen,
// the notification centre and the pages of other screens. The shell implements it over its own
// state machines and hands it in.
class ChatShell
{
public:
    virtual ~ChatShell();

    // Calls onOpening for every opening asked on the bus from now on, while context lives.
    virtual QMetaObject::Connection
    listenOpenings(QObject *context, std::function<void(const ChatOpening &)> onOpening) = 0;
    // The bus pulse that the chat tabs are being shown (before an opening from outside).
    virtual void sendGoToChat() = 0;
    // Tells the bus that a conversation's record changed.
    virtual void sendChatUpdated(const ChatInfo &chat) = 0;

    // Calls onEvent for every real-time event from now on, while context lives.
    virtual QMetaObject::Connection
    listenRealtime(QObject *context, std::function<void(const ChatLiveEvent &)> onEvent) = 0;
    // Asks the real-time client to connect again.
    virtual void reconnectRealtime() = 0;

    // Raises a desktop notification; a click on it opens the conversation of that kind
    // ("INTERNAL_CHAT", "CHAT") through the bus.
    virtual void notify(const QString &title, const QString &body, int conversationId,
                        const QString &kind) = 0;

    // Calls a number through the outgoing-call procedure (its questions, account checks and
    // fallbacks), recording name as the party called.
    virtual void placeCall(QWidget *context, const QString &number, const QString &name) = 0;

    // The signed-in user's id (-1 when none) and rights.
    virtual int signedInUserId() const = 0;
    virtual PermissionsChecker permissions() const = 0;
    // The signed-in user's user name and full name (empty when none).
    virtual QString signedInUsername() const { return {}; }
    virtual QString signedInFullName() const { return {}; }
    // The reaction emotes of the internal chat as last loaded, in the server's order.
    virtual MyEmote emote() const { return {}; }
    // Stores a conversation's message list in the app-wide chat detail cache.
    virtual void saveChatDetail(int internalChatId, const QList<ChatDetail> &messages)
    {
        Q_UNUSED(internalChatId);
        Q_UNUSED(messages);
    }
    // A short toast; success false shows it as a failure.
    virtual void toast(const QString &text, bool success)
    {
        Q_UNUSED(text);
        Q_UNUSED(success);
    }

    // The start-up ids, which read -1 afterwards.
    virtual ChatStartIds takeStartIds() = 0;
    // The conversations on screen (-1: none).
    virtual int currentInternalChatId() const = 0;
    virtual void setCurrentInternalChatId(int id) = 0;
    virtual int currentSocialChatId() const = 0;
    virtual void setCurrentSocialChatId(int id) = 0;

    // Marks the notifications of an internal conversation read in the notification lists.
    virtual void markInternalChatNotificationsRead(int internalChatId) = 0;
    // The content height of the window is shown again (after leaving a pushed page).
    virtual void showSizeHeight() = 0;

    // A page showing the social conversation, made by the social chat screens.
    virtual QWidget *socialConversationPage(QWidget *context,
                                            const ConversationInfo &conversation) = 0;

    // The staff profile page of a colleague; null when the program has none.
    virtual QWidget *staffProfilePage(QWidget *context, int userId, const QString &fullName,
                                      const QString &username, const QString &avatar)
    {
        Q_UNUSED(context);
        Q_UNUSED(userId);
        Q_UNUSED(fullName);
        Q_UNUSED(username);
        Q_UNUSED(avatar);
        return nullptr;
    }
};

} // namespace zara::chatting
