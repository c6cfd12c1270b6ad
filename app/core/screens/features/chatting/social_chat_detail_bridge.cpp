/*
 * Connects the social conversation screen to state machines held in a provider scope. Those are
 * looked up through optional() at the moment of use, so a missing one turns a command into a
 * no-op, a subscription into an empty connection and a query into an empty answer. Commands go out
 * as events, and results come back through the listen methods, with customer states flattened into
 * a LinkCustomerList first. The conversation on screen is also noted in GlobalVars, which the
 * menu's bridge reads before it opens a social chat.
 */
#include "core/screens/features/chatting/social_chat_detail_bridge.h"

#include "auth/bloc/authentication_bloc.h"
#include "core/bus/app_bloc.h"
#include "core/display/size_height_bloc.h"
#include "core/global_vars.h"
#include "core/realtime/mqtt_bloc.h"
#include "customers/customer_bloc.h"
#include "platform/provider_scope.h"
#include "platform/widgets/url_launcher.h"
#include "shared_screens/feature_screens.h"

#include <QDebug>

namespace zara {

namespace {

// Keeps the order of the customers and takes only the first phone of each: a customer with two
// phones shows the first, one with none gets an empty string, because first() must not be called
// on an empty list.
QList<chatting::LinkCustomerRow> linkRows(const QList<customers::Customer> &list)
{
    QList<chatting::LinkCustomerRow> rows;
    rows.reserve(list.size());
    for (const auto &customer : list) {
        rows.append({customer.id, customer.name,
                     customer.phone.isEmpty() ? QString() : customer.phone.first(),
                     customer.displayAddress});
    }
    return rows;
}

chatting::LinkCustomerList linkListOf(const customers::CustomerState &state)
{
    using Kind = chatting::LinkCustomerListKind;
    chatting::LinkCustomerList list;
    std::visit(
        [&list](const auto &s) {
            using S = std::decay_t<decltype(s)>;
            // The kind is picked at compile time from the state's type. There is no final else, so
            // a state outside these five leaves the kind at its default.
            if constexpr (std::is_same_v<S, customers::CustomerLoading>)
                list.kind = Kind::loading;
            else if constexpr (std::is_same_v<S, customers::CustomerRefreshing>)
                list.kind = Kind::refreshing;
            else if constexpr (std::is_same_v<S, customers::CustomerLoaded>)
                list.kind = Kind::loaded;
            else if constexpr (std::is_same_v<S, customers::SearchCustomerLoading>)
                list.kind = Kind::searchLoading;
            else if constexpr (std::is_same_v<S, customers::SearchCustomerLoaded>)
                list.kind = Kind::searchLoaded;
            // Runs for every alternative of the state, so each of them must carry these four
            // fields or the visit does not compile. Both the full and the searched list are thus
            // filled whatever the kind.
            list.customers = linkRows(s.customers);
            list.hasReachedMax = s.hasReachedMax;
            list.searchCustomers = linkRows(s.searchCustomers);
            list.searchReachedMax = s.searchReachedMax;
        },
        state);
    return list;
}

} // namespace

SocialChatDetailBridge::SocialChatDetailBridge(ProviderScope &scope)
    : m_scope(scope)
{
}

// Turns only ProviderNotFound into null; another exception passes through to the caller. The
// returned pointer keeps the object alive while the calling method uses it.
template <typename T> std::shared_ptr<T> SocialChatDetailBridge::optional() const
{
    try {
        return m_scope.read<T>();
    } catch (const ProviderNotFound &) {
        return nullptr;
    }
}

std::optional<chatting::SocialChatDetailUser> SocialChatDetailBridge::currentUser() const
{
    // Nobody is reported unless the state is AuthenticationLoaded, so a sign-in still under way
    // counts as no user.
    auto auth = optional<AuthenticationBloc>();
    if (!auth || !std::holds_alternative<AuthenticationLoaded>(auth->state()))
        return std::nullopt;
    const Authentication &user = informationOf(auth->state());
    return chatting::SocialChatDetailUser{user.id, user.fullName, user.hidePhoneNumber};
}

QMetaObject::Connection SocialChatDetailBridge::listenSocialChatMessages(
    QObject *context, std::function<void(const SocialChatModel &)> onMessage)
{
    auto realtime = optional<MQTTBloc>();
    if (!realtime)
        return {};
    // The bloc reports many kinds of state; those other than a social chat message are dropped
    // here. Without the bloc the caller gets a default connection, which tests as false.
    return realtime->listen(context, [onMessage](const MQTTState &state) {
        if (const auto *message = std::get_if<MQTTMessageSocialChat>(&state))
            onMessage(message->payload);
    });
}

void SocialChatDetailBridge::conversationShown(qint64 conversationId)
{
    if (auto sizes = optional<SizeHeightBloc>())
        sizes->add(HideSizeHeightEvent{});
    // Must be paired with conversationLeft(): while the id stands here, the menu's bridge refuses
    // to open the same conversation again.
    GlobalVars::currentSocialChatId = int(conversationId);
}

void SocialChatDetailBridge::conversationLeft()
{
    // -1 means that no conversation is on screen. The tab bar stays as it is; restoreTabBar() is
    // the separate call that shows it.
    GlobalVars::currentSocialChatId = -1;
}

void SocialChatDetailBridge::showConversationDate(const ConversationDetail &chat, bool show)
{
    if (auto bus = optional<AppBloc>())
        bus->add(app_events::ShowConversationDate{chat, show});
}

QMetaObject::Connection SocialChatDetailBridge::listenConversationShownDate(
    QObject *context, std::function<void(const ConversationDetail &, bool)> onShown)
{
    auto bus = optional<AppBloc>();
    if (!bus)
        return {};
    // The bus carries other states too, so only ConversationShownDate gets through, handed on with
    // its conversation as well as the flag.
    return bus->listen(context, [onShown](const AppState &state) {
        if (const auto *shown = std::get_if<app_states::ConversationShownDate>(&state))
            onShown(shown->chat, shown->show);
    });
}

void SocialChatDetailBridge::openUrl(const QUrl &url)
{
    // Only these two schemes pass: "https" is opened, while "mailto", "file" or the empty scheme
    // of a relative address is dropped. The log gets the scheme alone, not the whole address.
    const QString scheme = url.scheme().toLower();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https")) {
        qDebug().noquote() << "not opened, only web links are:" << url.scheme();
        return;
    }
    UrlLauncher::global().open(url);
}

void SocialChatDetailBridge::restoreTabBar()
{
    if (auto sizes = optional<SizeHeightBloc>())
        sizes->add(ShowSizeHeightEvent{});
}

QWidget *SocialChatDetailBridge::customerDetailPage(qint64 customerId, const QString &customerName)
{
    // The screen name and the argument keys are plain strings that the created screen has to know;
    // a misspelt one still compiles.
    FeatureScreenArgs args;
    args.values.insert(QStringLiteral("customer_id"), customerId);
    args.values.insert(QStringLiteral("customer_name"), customerName);
    return FeatureScreens::create(QStringLiteral("CustomerDetail"), args);
}

QWidget *SocialChatDetailBridge::znsCustomerPage(qint64 conversationId,
                                                 const QString &conversationName)
{
    FeatureScreenArgs args;
    args.values.insert(QStringLiteral("conversation_id"), conversationId);
    args.values.insert(QStringLiteral("conversation_name"), conversationName);
    args.values.insert(QStringLiteral("select"), true);
    return FeatureScreens::create(QStringLiteral("ZnsCustomerScreen"), args);
}

chatting::LinkCustomerList SocialChatDetailBridge::customerList() const
{
    auto bloc = optional<customers::CustomerBloc>();
    return bloc ? linkListOf(bloc->state()) : chatting::LinkCustomerList{};
}

QMetaObject::Connection SocialChatDetailBridge::listenCustomerList(
    QObject *context, std::function<void(const chatting::LinkCustomerList &)> onList)
{
    auto bloc = optional<customers::CustomerBloc>();
    if (!bloc)
        return {};
    // Each state is converted afresh, so onList receives the complete lists and not a difference
    // from the last call.
    return bloc->listen(
        context, [onList](const customers::CustomerState &state) { onList(linkListOf(state)); });
}

void SocialChatDetailBridge::refreshCustomers()
{
    if (auto bloc = optional<customers::CustomerBloc>())
        bloc->add(customers::RefreshCustomersEvent{});
}

void SocialChatDetailBridge::getCustomers()
{
    if (auto bloc = optional<customers::CustomerBloc>())
        bloc->add(customers::GetCustomersEvent{});
}

// Returns nothing itself: like the two requests above, it only posts an event, and the outcome is
// seen through customerList() or listenCustomerList().
void SocialChatDetailBridge::searchCustomers(const QString &keyword, bool isNew)
{
    if (auto bloc = optional<customers::CustomerBloc>())
        bloc->add(customers::SearchCustomersEvent{keyword, isNew});
}

} // namespace zara
