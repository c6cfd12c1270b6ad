#pragma once

#include "chatting/chat_shell.h"

#include <QPointer>

namespace zara {

class ProviderScope;

// The shell's side of the chat tabs: the app-wide bus and the real-time client of the scope,
// the desktop notifier and the call paths of the service locator, the app-wide ids of
// GlobalVars and the social conversation page of the screen registry. Notifications raised
// through it open their conversation with the providers around `notificationContext`.
class ChatShellBridge final : public chatting::ChatShell
{
public:
    ChatShellBridge(ProviderScope &scope, QObject *notificationContext);

    QMetaObject::Connection
    listenOpenings(QObject *context,
                   std::function<void(const chatting::ChatOpening &)> onOpening) override;
    void sendGoToChat() override;
    void sendChatUpdated(const ChatInfo &chat) override;
    QMetaObject::Connection
    listenRealtime(QObject *context,
                   std::function<void(const chatting::ChatLiveEvent &)> onEvent) override;
    void reconnectRealtime() override;
    void notify(const QString &title, const QString &body, int conversationId,
                const QString &kind) override;
    void placeCall(QWidget *context, const QString &number, const QString &name) override;
    int signedInUserId() const override;
    PermissionsChecker permissions() const override;
    QString signedInUsername() const override;
    QString signedInFullName() const override;
    MyEmote emote() const override;
    void saveChatDetail(int internalChatId, const QList<ChatDetail> &messages) override;
    void toast(const QString &text, bool success) override;
    chatting::ChatStartIds takeStartIds() override;
    int currentInternalChatId() const override;
    void setCurrentInternalChatId(int id) override;
    int currentSocialChatId() const override;
    void setCurrentSocialChatId(int id) override;
    void markInternalChatNotificationsRead(int internalChatId) override;
    void showSizeHeight() override;
    QWidget *staffProfilePage(QWidget *context, int userId, const QString &fullName,
                              const QString &username, const QString &avatar) override;
    QWidget *socialConversationPage(QWidget *context,
                                    const chatting::ConversationInfo &conversation) override;

private:
    template <typename T> std::shared_ptr<T> optional() const;

    ProviderScope &m_scope;
    QPointer<QObject> m_notificationContext;
};

} // namespace zara
