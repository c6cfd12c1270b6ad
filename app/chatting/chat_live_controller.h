#pragma once

#include "chatting/chat_shell.h"

#include <QObject>
#include <memory>

namespace zara::chatting {

class InternalChatBloc;
class SocialChatBloc;

// The chat tabs' one listener of the real-time client, alive as long as the signed-in frame,
// whatever panes the tabs show. A lost connection asks for a reconnect (the client's back-off
// bounds the attempts). An internal chat message that names the signed-in user as a receiver
// or as its sender refreshes the conversation list (or runs the submitted server search again),
// raises one desktop notification and is handed on to the open conversation views. A social
// chat message for the signed-in user refreshes the social list and its group counters and
// raises one desktop notification, however many social lists are mounted.
class ChatLiveController final : public QObject
{
    Q_OBJECT
public:
    ChatLiveController(std::shared_ptr<ChatShell> shell, std::shared_ptr<InternalChatBloc> internal,
                       std::shared_ptr<SocialChatBloc> social = nullptr, QObject *parent = nullptr);
    ~ChatLiveController() override;

    ChatShell &shell() const { return *m_shell; }
    const std::shared_ptr<ChatShell> &shellPointer() const { return m_shell; }

    // Whether the message is for userId: among its receivers, or its sender.
    static bool concerns(const InternalChatModel &message, int userId);

    // The last search text submitted to the server on the internal list, trimmed.
    const QString &internalSearchText() const { return m_internalSearch; }
    void setInternalSearchText(const QString &text) { m_internalSearch = text.trimmed(); }
    // Refreshes the internal list, or runs the submitted search again from its first page
    // (unless a search is loading).
    void refreshInternal();

    // Whether the social message is for userId: its user, or its sender.
    static bool concerns(const SocialChatModel &message, int userId);

    // The last search text submitted to the server on the social list, trimmed.
    const QString &socialSearchText() const { return m_socialSearch; }
    void setSocialSearchText(const QString &text) { m_socialSearch = text.trimmed(); }
    // Reloads the social list (or runs the submitted search again from its first page, unless a
    // search is loading), then its group counters once the reload of the list is over. done, if
    // given, runs when the group counters have been asked for.
    void refreshSocial(std::function<void()> done = {});
    // Reloads the social chat groups and their counters.
    void reloadSocialGroups();

Q_SIGNALS:
    // A message for the signed-in user, after the list refresh and the notification.
    void internalMessage(const zara::InternalChatModel &message);
    // A social message for the signed-in user, after the refresh and the notification.
    void socialMessage(const zara::SocialChatModel &message);

private:
    void onLiveEvent(const ChatLiveEvent &event);

    std::shared_ptr<ChatShell> m_shell;
    std::shared_ptr<InternalChatBloc> m_internal;
    std::shared_ptr<SocialChatBloc> m_social;
    QString m_internalSearch;
    QString m_socialSearch;
};

} // namespace zara::chatting
