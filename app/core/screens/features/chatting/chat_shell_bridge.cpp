/*
 * Answers the chat feature's requests by translating between its types and the shell's. States of
 * the bus and of the real-time client pass through openingOf() and liveEventOf(), which drop those
 * the chat does not follow; requests travel the other way as events. State machines are looked up
 * in the scope at the time of the call through optional(), so a missing one turns the call into a
 * no-op or a neutral answer. The chat ids live in GlobalVars and are therefore shared by the whole
 * process.
 */
#include "core/screens/features/chatting/chat_shell_bridge.h"

#include "auth/bloc/authentication_bloc.h"
#include "calling/screens/outgoing_call.h"
#include "chatting/chat_toast_sink.h"
#include "core/bus/app_bloc.h"
#include "core/chat_cache/save_chat_detail_bloc.h"
#include "core/display/size_height_bloc.h"
#include "core/global_vars.h"
#include "core/pickers/emote_bloc.h"
#include "core/realtime/mqtt_bloc.h"
#include "core/screens/features/calling/call_placing.h"
#include "core/screens/features/calling/web_socket_call_paths.h"
#include "core/screens/navigation/screen_registry.h"
#include "notifications/centre/all_notifications_bloc.h"
#include "notifications/native_notification_service.h"
#include "platform/guarded_zone.h"
#include "platform/provider_scope.h"
#include "platform/service_locator.h"
#include "ui/sizing/static_relative_builder.h"

#include <QDebug>
#include <QLoggingCategory>
#include <QWidget>

namespace zara {

namespace {

// The QtWarningMsg threshold leaves debug output off by default; the line in notify() appears only
// once a logging rule enables debug for this category.
Q_LOGGING_CATEGORY(chatShellLog, "zara.chat.shell", QtWarningMsg)

std::optional<chatting::ChatOpening> openingOf(const AppState &state)
{
    namespace o = chatting::chat_openings;
    // The state is a variant, so at most one of these tests matches and their order does not
    // matter. The source is kept apart on purpose: the same id gives Internal from
    // InternalChatOpened but InternalFromNotification from InternalChatOpenedMQTT.
    if (const auto *s = std::get_if<app_states::InternalChatOpened>(&state))
        return o::Internal{int(s->id)};
    if (const auto *s = std::get_if<app_states::SocialChatOpened>(&state))
        return o::Social{int(s->id)};
    if (const auto *s = std::get_if<app_states::InternalChatOpenedDesktop>(&state))
        return o::InternalDesktop{s->chat};
    if (const auto *s = std::get_if<app_states::InternalChatOpenedMQTT>(&state))
        return o::InternalFromNotification{int(s->id)};
    if (const auto *s = std::get_if<app_states::SocialChatOpenedMQTT>(&state))
        return o::SocialFromNotification{int(s->id)};
    if (const auto *s = std::get_if<app_states::ChatUpdated>(&state))
        return o::Updated{s->chatInfo};
    // Other application states do not concern the chat; listenOpenings() skips an empty result.
    return std::nullopt;
}

// Maps a real-time state to a chat event. For example, an MQTTError for which isConnectedOf() is
// false becomes ConnectionLost, one for which it is true becomes nothing, and an
// MQTTMessageSocialChat becomes a SocialMessage with the same payload.
std::optional<chatting::ChatLiveEvent> liveEventOf(const MQTTState &state)
{
    // A failed or lost connection (never connected in these states) asks for a reconnect.
    if (std::holds_alternative<MQTTError>(state) || std::holds_alternative<MQTTDisconnected>(state))
        return isConnectedOf(state)
                   ? std::nullopt
                   : std::optional<chatting::ChatLiveEvent>(chatting::chat_live::ConnectionLost{});
    if (const auto *s = std::get_if<MQTTMessageInternalChat>(&state))
        return chatting::chat_live::InternalMessage{s->payload};
    if (const auto *s = std::get_if<MQTTMessageSocialChat>(&state))
        return chatting::chat_live::SocialMessage{s->payload};
    return std::nullopt;
}

} // namespace

// The scope is held by reference and must outlive the bridge. The notification context is held by
// QPointer and may go earlier.
ChatShellBridge::ChatShellBridge(ProviderScope &scope, QObject *notificationContext)
    : m_scope(scope)
    , m_notificationContext(notificationContext)
{
}

// Looks the provider up anew on each call, with null for a missing one, so callers test the result
// before use. Exceptions other than ProviderNotFound pass through.
template <typename T> std::shared_ptr<T> ChatShellBridge::optional() const
{
    try {
        return m_scope.read<T>();
    } catch (const ProviderNotFound &) {
        return nullptr;
    }
}

QMetaObject::Connection
ChatShellBridge::listenOpenings(QObject *context,
                                std::function<void(const chatting::ChatOpening &)> onOpening)
{
    auto bus = optional<AppBloc>();
    // A default-constructed connection tests false, which lets the caller tell that nothing is
    // being listened to.
    if (!bus)
        return {};
    return bus->listen(context, [onOpening = std::move(onOpening)](const AppState &state) {
        if (auto opening = openingOf(state))
            onOpening(*opening);
    });
}

void ChatShellBridge::sendGoToChat()
{
    if (auto bus = optional<AppBloc>())
        bus->add(app_events::GoToChat{});
}

void ChatShellBridge::sendChatUpdated(const ChatInfo &chat)
{
    if (auto bus = optional<AppBloc>())
        bus->add(app_events::UpdateChat{chat});
}

// Works like listenOpenings(), with the real-time client as source and liveEventOf() as filter:
// `onEvent` is not called for states that map to nothing.
QMetaObject::Connection
ChatShellBridge::listenRealtime(QObject *context,
                                std::function<void(const chatting::ChatLiveEvent &)> onEvent)
{
    auto realtime = optional<MQTTBloc>();
    if (!realtime)
        return {};
    return realtime->listen(context, [onEvent = std::move(onEvent)](const MQTTState &state) {
        if (auto event = liveEventOf(state))
            onEvent(*event);
    });
}

void ChatShellBridge::reconnectRealtime()
{
    if (auto realtime = optional<MQTTBloc>())
        realtime->add(ReconnectMQTTEvent{});
}

// Returns without waiting for the notification to be shown. Without a registered notifier the
// request is dropped silently.
void ChatShellBridge::notify(const QString &title, const QString &body, int conversationId,
                             const QString &kind)
{
    auto &locator = ServiceLocator::instance();
    if (!locator.isRegistered<notifications::NativeNotificationService>())
        return;
    // Kinds and ids only: what people wrote stays out of the log.
    qCDebug(chatShellLog).noquote() << "notify" << kind << conversationId;
    auto service = locator.get<notifications::NativeNotificationService>();
    // The context may be destroyed before the spawned task uses it. The guarded copy is read
    // inside the task, so the notifier then gets null; the strings are captured by value because
    // the references end with this call.
    QPointer<QObject> context = m_notificationContext;
    spawn(
        [service, context, title, body, conversationId, kind]() -> QCoro::Task<> {
            auto shown = service->show(title, body, conversationId, kind, context.data());
            co_await shown;
        },
        QStringLiteral("chat notification"));
}

// Uses the scope of this bridge, not one looked up from `context`.
void ChatShellBridge::placeCall(QWidget *context, const QString &number, const QString &name)
{
    placeCallFrom(&m_scope, context, number, name, "[Chat]");
}

// Gives -1 when the scope has no authentication state machine, the same "no id" mark that the
// start ids use.
int ChatShellBridge::signedInUserId() const
{
    auto signedIn = optional<AuthenticationBloc>();
    return signedIn ? int(informationOf(signedIn->state()).id) : -1;
}

// Falls back to a default-constructed checker. The home panel's ChatCs reads `social` from this
// answer to choose between the chat list and the no-permission view.
PermissionsChecker ChatShellBridge::permissions() const
{
    auto signedIn = optional<AuthenticationBloc>();
    return signedIn ? permissionsCheckerOf(signedIn->state()) : PermissionsChecker{};
}

// Read from the current state on each call and not cached, so a change of the signed-in user shows
// at the next call.
QString ChatShellBridge::signedInUsername() const
{
    auto signedIn = optional<AuthenticationBloc>();
    return signedIn ? informationOf(signedIn->state()).username : QString();
}

QString ChatShellBridge::signedInFullName() const
{
    auto signedIn = optional<AuthenticationBloc>();
    return signedIn ? informationOf(signedIn->state()).fullName : QString();
}

MyEmote ChatShellBridge::emote() const
{
    auto emotes = optional<EmoteBloc>();
    return emotes ? emoteOf(emotes->state()) : MyEmote{};
}

// Only hands the messages over as an event; without the cache state machine they are not kept.
void ChatShellBridge::saveChatDetail(int internalChatId, const QList<ChatDetail> &messages)
{
    if (auto cache = optional<SaveChatDetailBloc>())
        cache->add(AddSaveChat{internalChatId, messages});
}

void ChatShellBridge::toast(const QString &text, bool success)
{
    auto &locator = ServiceLocator::instance();
    if (!locator.isRegistered<chatting::ChatToastSink>())
        return;
    // Both the sink and its `show` callable may be unset, so each is tested before the call.
    if (auto sink = locator.get<chatting::ChatToastSink>(); sink && sink->show)
        sink->show(text, success);
}

// Hands over the waiting start ids once: they are copied first and then reset to -1. With 42
// waiting for internal chat and none for social, the first call gives {42, -1} and the next {-1,
// -1}. ChatCs::init() takes the same social id, so whichever runs first gets it.
chatting::ChatStartIds ChatShellBridge::takeStartIds()
{
    const chatting::ChatStartIds ids{GlobalVars::internalChatId, GlobalVars::socialChatId};
    GlobalVars::internalChatId = -1;
    GlobalVars::socialChatId = -1;
    return ids;
}

// Unlike the start ids, the current ids are not cleared by reading; they hold until the matching
// setter changes them.
int ChatShellBridge::currentInternalChatId() const
{
    return GlobalVars::currentInternalChatId;
}

void ChatShellBridge::setCurrentInternalChatId(int id)
{
    GlobalVars::currentInternalChatId = id;
}

int ChatShellBridge::currentSocialChatId() const
{
    return GlobalVars::currentSocialChatId;
}

void ChatShellBridge::setCurrentSocialChatId(int id)
{
    GlobalVars::currentSocialChatId = id;
}

void ChatShellBridge::markInternalChatNotificationsRead(int internalChatId)
{
    // The notification centre's lists mark that chat's notifications read, without a request.
    if (auto list = optional<notifications::AllNotificationsBloc>())
        list->add(notifications::ReadInternalChatAllNotificationsEvent{internalChatId});
    // The two lists are looked up independently, so a missing one does not keep the other from
    // being marked.
    if (auto list = optional<notifications::CommunicationNotificationsBloc>())
        list->add(notifications::ReadInternalChatCommunicationNotificationsEvent{internalChatId});
}

void ChatShellBridge::showSizeHeight()
{
    if (auto sizes = optional<SizeHeightBloc>())
        sizes->add(ShowSizeHeightEvent{});
}

// Gives null when no staff profile page is registered, so the caller has to check. The argument
// keys are a contract with that page's factory and must be changed on both sides together.
QWidget *ChatShellBridge::staffProfilePage(QWidget *context, int userId, const QString &fullName,
                                           const QString &username, const QString &avatar)
{
    if (!ScreenRegistry::global().isDefined(QLatin1String(screen_names::userDetail)))
        return nullptr;
    return ScreenRegistry::global().create(QLatin1String(screen_names::userDetail), context,
                                           {{QStringLiteral("userId"), userId},
                                            {QStringLiteral("fullName"), fullName},
                                            {QStringLiteral("username"), username},
                                            {QStringLiteral("avatarUrl"), avatar}});
}

QWidget *ChatShellBridge::socialConversationPage(QWidget *context,
                                                 const chatting::ConversationInfo &conversation)
{
    // The conversation travels inside a QVariant, so its type must be known to Qt's meta-type
    // system and the page must read it back under the same key and type.
    return ScreenRegistry::global().create(
        QLatin1String(screen_names::socialChatDetail), context,
        {{QStringLiteral("conversation"), QVariant::fromValue(conversation)}});
}

} // namespace zara
