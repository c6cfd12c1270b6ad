#pragma once

#include "chatting/chat_shell.h"

#include <QObject>
#include <memory>

namespace zara::chatting {

class InternalChatBloc;

// The chat tabs' one listener of the real-time client, alive as long as the signed-in frame,
// whatever panes the tabs show. A lost connection asks for a reconnect (the client's back-off
// bounds the attempts). An internal chat message that names the signed-in user as a receiver
// or as its sender refreshes the conversation list (or runs the submitted server search again),
// raises one desktop notification and is handed on to the open conversation views.
class ChatLiveController final : public QObject
{
    Q_OBJECT
public:
    ChatLiveController(std::shared_ptr<ChatShell> shell, std::shared_ptr<InternalChatBloc> internal,
                       QObject *parent = nullptr);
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

Q_SIGNALS:
    // A message for the signed-in user, after the list refresh and the notification.
    void internalMessage(const zara::InternalChatModel &message);

private:
    void onLiveEvent(const ChatLiveEvent &event);

    std::shared_ptr<ChatShell> m_shell;
    std::shared_ptr<InternalChatBloc> m_internal;
    QString m_internalSearch;
};

} // namespace zara::chatting
