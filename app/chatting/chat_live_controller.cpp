#include "chatting/chat_live_controller.h"

#include "chatting/internal_chat/internal_chat_bloc.h"

namespace zara::chatting {

ChatLiveController::ChatLiveController(std::shared_ptr<ChatShell> shell,
                                       std::shared_ptr<InternalChatBloc> internal, QObject *parent)
    : QObject(parent)
    , m_shell(std::move(shell))
    , m_internal(std::move(internal))
{
    m_shell->listenRealtime(this, [this](const ChatLiveEvent &event) { onLiveEvent(event); });
}

ChatLiveController::~ChatLiveController() = default;

bool ChatLiveController::concerns(const InternalChatModel &message, int userId)
{
    return userId >= 0 && (message.receivers.contains(userId) || message.userId == userId);
}

void ChatLiveController::refreshInternal()
{
    if (!m_internal)
        return;
    if (m_internalSearch.isEmpty()) {
        m_internal->add(RefreshInternalChatEvent{});
        return;
    }
    if (m_internal->state().kind != InternalChatKind::SearchLoading)
        m_internal->add(SearchInternalChatEvent{m_internalSearch, true});
}

void ChatLiveController::onLiveEvent(const ChatLiveEvent &event)
{
    if (std::holds_alternative<chat_live::ConnectionLost>(event)) {
        m_shell->reconnectRealtime();
        return;
    }
    if (const auto *live = std::get_if<chat_live::InternalMessage>(&event)) {
        const InternalChatModel &message = live->message;
        if (!concerns(message, m_shell->signedInUserId()))
            return;
        refreshInternal();
        const ChatDetail &detail = message.data.data;
        m_shell->notify(detail.senderName, detail.content, int(detail.internalChatId),
                        message.data.object);
        Q_EMIT internalMessage(message);
    }
    // Social chat messages are the social tab's.
}

} // namespace zara::chatting
