/*
 * Turns the shell's real-time events into work on the two list machines, a desktop notification
 * and a signal for open views. The constructor subscribes, and onLiveEvent then takes one event at
 * a time: a message that passes concerns() first asks for a refresh, then raises the notification,
 * then is emitted. The stored search texts decide whether a refresh reloads the list or repeats
 * the search. Without a list machine its refresh does nothing, while the notification and the
 * signal still go out.
 */
#include "chatting/chat_live_controller.h"

#include "chatting/internal_chat/internal_chat_bloc.h"
#include "chatting/social_chat/social_chat_bloc.h"

#include <QLoggingCategory>

namespace zara::chatting {

namespace {

Q_LOGGING_CATEGORY(liveLog, "zara.chat.live", QtWarningMsg)

// A text field of a live message: the text itself, nothing for null, else its JSON.
QString liveText(const nlohmann::json &value)
{
    if (value.is_string())
        return QString::fromStdString(value.get<std::string>());
    if (value.is_null())
        return {};
    // Strings must be taken out before this, since dump() would keep their quotes and escapes; the
    // number 42 becomes the text 42.
    return QString::fromStdString(value.dump());
}

} // namespace

ChatLiveController::ChatLiveController(std::shared_ptr<ChatShell> shell,
                                       std::shared_ptr<InternalChatBloc> internal,
                                       std::shared_ptr<SocialChatBloc> social, QObject *parent)
    : QObject(parent)
    , m_shell(std::move(shell))
    , m_internal(std::move(internal))
    , m_social(std::move(social))
{
    m_shell->listenRealtime(this, [this](const ChatLiveEvent &event) { onLiveEvent(event); });
}

ChatLiveController::~ChatLiveController() = default;

bool ChatLiveController::concerns(const InternalChatModel &message, int userId)
{
    // signedInUserId() gives -1 when nobody is signed in; the range test keeps that from matching
    // a message whose own ids hold -1.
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
    // Messages that arrive while a search is loading start no second one.
    if (m_internal->state().kind != InternalChatKind::SearchLoading)
        m_internal->add(SearchInternalChatEvent{m_internalSearch, true});
}

bool ChatLiveController::concerns(const SocialChatModel &message, int userId)
{
    return userId >= 0 && (message.userId == userId || message.data.from == userId);
}

void ChatLiveController::reloadSocialGroups()
{
    if (m_social)
        m_social->add(GetGroupsSocialChatEvent{});
}

void ChatLiveController::refreshSocial(std::function<void()> done)
{
    if (!m_social)
        return;
    auto social = m_social;
    // Holds its own reference to the machine, as it may run from the listener below after this
    // method has returned.
    auto groups = [social, done] {
        social->add(GetGroupsSocialChatEvent{});
        if (done)
            done();
    };
    const SocialChatKind kind = social->state().kind;
    if (!m_socialSearch.isEmpty()) {
        if (kind != SocialChatKind::SearchLoading)
            social->add(SearchSocialChatEvent{m_socialSearch, true});
        groups();
        return;
    }
    // A reload already running is not asked for twice; the groups are then asked for at once,
    // without a waiter.
    if (kind == SocialChatKind::Refreshing) {
        groups();
        return;
    }
    social->add(RefreshSocialChatEvent{});
    // The groups follow the end of the reload: the first state after it that is not the
    // reload itself.
    auto *waiter = new QObject(this);
    // deleteLater() removes the waiter only back in the event loop, so further states can still
    // reach the listener; the shared flag keeps groups() to one run. For the states Refreshing, A,
    // B it runs at A.
    auto over = std::make_shared<bool>(false);
    social->listen(waiter, [waiter, over, groups](const SocialChatState &state) {
        if (*over || state.kind == SocialChatKind::Refreshing)
            return;
        *over = true;
        waiter->deleteLater();
        groups();
    });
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
    if (const auto *live = std::get_if<chat_live::SocialMessage>(&event)) {
        const SocialChatModel &message = live->message;
        if (!concerns(message, m_shell->signedInUserId()))
            return;
        refreshSocial();
        const ChatMqttDetail &detail = message.data.data;
        qCDebug(liveLog) << "social message of conversation" << detail.conversationId;
        m_shell->notify(liveText(detail.senderName), liveText(detail.content),
                        int(detail.conversationId), message.data.object);
        Q_EMIT socialMessage(message);
    }
}

} // namespace zara::chatting
