/*
 * Answers the calling package's requests with blocs from a provider scope and services from the
 * locator. A missing bloc or service turns a request into a no-op or gives a neutral value such as
 * -1 or an empty string. The tab root builds a navigator whose route builder reads the contacts
 * and call-history blocs and hands them to the calling page together with the bridge. The bridge
 * and several of its ports keep a bare pointer to the scope, so the scope must outlive them.
 */
#include "core/screens/features/calling/calling_shell_bridge.h"

#include "auth/bloc/authentication_bloc.h"
#include "auth/local/session_server_address.h"
#include "calling/contacts/contacts_bloc.h"
#include "calling/my_calls/my_calls_bloc.h"
#include "calling/screens/calling_main.h"
#include "calling/screens/my_calling_bottom_sheet.h"
#include "calling/screens/outgoing_call.h"
#include "calling/session/call_session_bloc.h"
#include "calling/session/current_call_bloc.h"
#include "calling/web_rtc/sip_web_rtc_api.h"
#include "core/bus/app_bloc.h"
#include "core/controllers/core_controller.h"
#include "core/env/env.h"
#include "core/global_vars.h"
#include "core/realtime/mqtt_bloc.h"
#include "core/screens/navigation/custom_navigator_observer.h"
#include "core/screens/navigation/navigation_keys.h"
#include "core/screens/navigation/screen_registry.h"
#include "platform/guarded_zone.h"
#include "platform/provider_scope.h"
#include "platform/service_locator.h"
#include "platform/sip/sip_ua_call.h"
#include "platform/state_storage.h"
#include "platform/widgets/url_launcher.h"
#include "ui/navigation/navigator.h"
#include "ui/navigation/page_route.h"
#include "ui/sizing/static_relative_builder.h"

#include <QDebug>
#include <QVBoxLayout>

namespace zara {

namespace {

// The calling tab's root: its own navigator with the calling page first.
class CallingTabRoot final : public QWidget
{
public:
    CallingTabRoot(ProviderScope *scope, std::shared_ptr<CallingShellBridge> shell)
    {
        setObjectName(QStringLiteral("Calling"));
        Navigator::Options options;
        // The shared key lets shell code reach this tab's navigator without knowing the widget.
        options.key = &NavigationKeys::navCallingState();
        options.observers.push_back(std::make_shared<CustomNavigatorObserver>());
        // Copies the shared pointer to the bridge. This has to happen before shell is moved into
        // m_shell at the end of the constructor, since a later capture would hold null.
        options.onGenerateRoute = [scope, shell](const RouteSettings &settings) -> Route * {
            try {
                auto contacts = scope->read<calling::ContactsBloc>();
                auto calls = scope->read<calling::MyCallsBloc>();
                return new PageRoute(new calling::CallingMain(*contacts, *calls, shell), settings);
            } catch (const ProviderNotFound &) {
                // A frame without the calling package's state machines has no calling page.
                qWarning() << "Calling: the calling tab has no state machines to show";
                // An empty page is returned so that the navigator still receives a route to show.
                return new PageRoute(new QWidget, settings);
            }
        };
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(new Navigator(std::move(options), this));
        m_shell = std::move(shell);
    }

private:
    std::shared_ptr<CallingShellBridge> m_shell;
};

} // namespace

CallingShellBridge::CallingShellBridge(ProviderScope *scope, QObject *parent)
    : QObject(parent)
    , m_scope(scope)
{
}

CallingShellBridge::~CallingShellBridge() = default;

// Turns a missing provider into null, so the methods below can treat an absent bloc as an ordinary
// case. A null scope gives the same result.
template <typename T> std::shared_ptr<T> CallingShellBridge::optional() const
{
    if (!m_scope)
        return nullptr;
    try {
        return m_scope->read<T>();
    } catch (const ProviderNotFound &) {
        return nullptr;
    }
}

void CallingShellBridge::registerScreens()
{
    ScreenRegistry::global().define(QLatin1String(screen_names::tabPrefix) +
                                        QStringLiteral("Calling"),
                                    [](QWidget *context, const QVariantMap &) {
                                        // The scope is the one around the widget that opens the
                                        // tab; if there is none, createTab returns null and no tab
                                        // is made.
                                        return createTab(ProviderScope::of(context));
                                    });
}

QWidget *CallingShellBridge::createTab(ProviderScope *scope)
{
    if (!scope)
        return nullptr;
    return new CallingTabRoot(scope, std::make_shared<CallingShellBridge>(scope));
}

qint64 CallingShellBridge::signedInUserId() const
{
    auto auth = optional<AuthenticationBloc>();
    // The value -1 means that no authentication bloc was found. With a bloc, the id comes from
    // whatever its present state holds.
    return auth ? informationOf(auth->state()).id : -1;
}

void CallingShellBridge::listenRealtimeCalls(QObject *context, std::function<void(qint64)> onCall)
{
    auto realtime = optional<MQTTBloc>();
    if (!realtime)
        return;
    // States other than a call message make get_if return null and are passed over, so onCall
    // hears only of calls.
    realtime->listen(context, [onCall](const MQTTState &state) {
        if (const auto *call = std::get_if<MQTTMessageCall>(&state))
            onCall(call->payload.userId);
    });
}

// The session follows whichever main agent the WebSocket path runs, a later one included.
void CallingShellBridge::listenCallEnds(QObject *context, std::function<void(QByteArray)> onEnd)
{
    if (auto session = optional<calling::CallSessionBloc>())
        session->listenCallEnds(context, [onEnd](const QByteArray &callId) { onEnd(callId); });
}

void CallingShellBridge::resetCurrentCall(const QByteArray &callId)
{
    auto current = optional<calling::CurrentCallBloc>();
    if (!current)
        return;
    // A call placed meanwhile keeps its state.
    const auto *loaded = std::get_if<calling::CallLoaded>(&current->state());
    // If call A has ended while call B is already loaded, the ids differ and B is left alone. A
    // loaded state without a WebRTC call, or any state other than CallLoaded, goes on to the
    // reset.
    if (loaded && loaded->webRtcCall && loaded->webRtcCall->id() != callId)
        return;
    current->add(calling::CurrentCallReset{});
}

void CallingShellBridge::loadContacts()
{
    if (auto contacts = optional<calling::ContactsBloc>())
        contacts->add(calling::GetContactsEvent{});
}

void CallingShellBridge::showDialPad(QWidget *context)
{
    // Held weakly because the dial pad can stay open after the providers have dropped the
    // procedure.
    std::weak_ptr<calling::OutgoingCall> outgoing = optional<calling::OutgoingCall>();
    std::optional<SipAccount> account;
    // Reading the stored account can throw. The failure is logged and the pad still opens, with
    // account left empty.
    try {
        account = calling::SipWebRTCApi::readAccount(StateStorage::global());
    } catch (const std::exception &error) {
        qWarning().noquote() << "Calling: the SIP account cannot be read:" << error.what();
    }
    StaticRelativeBuilder units(context);
    // The number may be confirmed after the page has closed, so the handler checks both the page
    // and the procedure before it dials.
    QPointer<QWidget> page(context);
    calling::MyCallingBottomSheet::showPhoneKeyboard(
        context, [] {}, [] {},
        [page, outgoing](const QString &number) {
            auto procedure = outgoing.lock();
            if (!page || !procedure)
                return;
            // The units are taken again at the moment of dialling, since the window may have
            // changed size while the pad was open.
            StaticRelativeBuilder inner(page);
            procedure->dial(page, number, inner.sxFunction(), inner.syFunction());
        },
        units.sxFunction(), units.syFunction(), account);
}

calling::MyCallCardPorts CallingShellBridge::cardPorts()
{
    calling::MyCallCardPorts ports;
    ProviderScope *scope = m_scope;
    // Captures the scope pointer and not the bridge, so the ports do not depend on the bridge's
    // lifetime. The bloc is looked up at each use, which also picks up one that is created later.
    auto auth = [scope]() -> std::shared_ptr<AuthenticationBloc> {
        try {
            return scope ? scope->read<AuthenticationBloc>() : nullptr;
        } catch (const ProviderNotFound &) {
            return nullptr;
        }
    };
    ports.masking = [auth] {
        auto bloc = auth();
        return bloc ? informationOf(bloc->state()).hidePhoneNumber : HidePhoneNumberOptions{};
    };
    ports.canChat = [auth] {
        auto bloc = auth();
        // Chat needs the internal right, and without an authentication bloc the answer is false.
        return bloc && permissionsCheckerOf(bloc->state()).internal;
    };
    // Unlike the authentication bloc, the procedure is looked up once, when the ports are made. A
    // procedure that replaces it later is seen only by ports requested after that.
    std::weak_ptr<calling::OutgoingCall> outgoing = optional<calling::OutgoingCall>();
    ports.callBack = [outgoing](QWidget *context, const QString &number) {
        auto procedure = outgoing.lock();
        if (!procedure)
            return;
        StaticRelativeBuilder units(context);
        procedure->dial(context, number, units.sxFunction(), units.syFunction());
    };
    ports.directChat = [](QWidget *context, qint64 userId) {
        auto &locator = ServiceLocator::instance();
        if (!locator.isRegistered<CoreController>())
            return;
        auto controller = locator.get<CoreController>();
        QPointer<QWidget> page(context);
        // The task owns a reference to the controller, which keeps it alive across the wait, but
        // only watches the page, which may be closed before the task runs.
        spawn(
            [controller, page, userId]() -> QCoro::Task<> {
                if (!page)
                    co_return;
                auto opening = controller->onDirectChatDesktop(page, int(userId));
                co_await opening;
            },
            QStringLiteral("direct chat from the call history"));
    };
    ports.sessionHost = [] {
        auto &locator = ServiceLocator::instance();
        if (!locator.isRegistered<SessionServerAddress>())
            return QString();
        const std::optional<QString> address = locator.get<SessionServerAddress>()->current();
        // The stored address has no scheme, and QUrl needs one to tell the host apart. For
        // "demo:8443/api" the parsed URL has the host "demo", with port and path left out.
        return address ? QUrl(QStringLiteral("https://") + *address).host() : QString();
    };
    return ports;
}

calling::PhonebookPorts CallingShellBridge::phonebookPorts()
{
    calling::PhonebookPorts ports;
    // The phone book takes its chat rule and chat action from the call cards, so a change in
    // cardPorts affects both places.
    const calling::MyCallCardPorts card = cardPorts();
    ports.canChat = card.canChat;
    ProviderScope *scope = m_scope;
    ports.ownUserId = [scope]() -> qint64 {
        try {
            return scope ? informationOf(scope->read<AuthenticationBloc>()->state()).id : -1;
        } catch (const ProviderNotFound &) {
            return -1;
        }
    };
    std::weak_ptr<calling::OutgoingCall> outgoing = optional<calling::OutgoingCall>();
    // Passes the entry's name along through call, where the history's callBack has only a number
    // and uses dial.
    ports.call = [outgoing](QWidget *context, const QString &number, const QString &name) {
        auto procedure = outgoing.lock();
        if (!procedure)
            return;
        StaticRelativeBuilder units(context);
        procedure->call(context, number, name, units.sxFunction(), units.syFunction());
    };
    ports.directChat = card.directChat;
    return ports;
}

QUrl CallingShellBridge::webPageUrl() const
{
    return QUrl(Env::webPageUrl());
}

void CallingShellBridge::openUrl(const QUrl &url)
{
    // QUrl keeps schemes in lower case, so "HTTPS" passes as well. An http, file or mailto link
    // and an empty URL are dropped without notice.
    if (url.scheme() != QLatin1String("https"))
        return;
    UrlLauncher::global().open(url);
}

void CallingShellBridge::goToInternalChat(int conversationId)
{
    if (auto bus = optional<AppBloc>())
        bus->add(app_events::GoToInternalChat{conversationId});
}

void CallingShellBridge::changeTab(int index)
{
    if (auto bus = optional<AppBloc>())
        bus->add(app_events::ChangeIndex{index});
}

void CallingShellBridge::goToChat()
{
    if (auto bus = optional<AppBloc>())
        bus->add(app_events::GoToChat{});
}

void CallingShellBridge::openSocialConversation(QWidget *context, int conversationId)
{
    auto auth = optional<AuthenticationBloc>();
    // Nothing opens without the social right or when the conversation is already the current one:
    // with 12 on screen, a request for 12 ends here.
    if (!auth || !permissionsCheckerOf(auth->state()).social ||
        conversationId == GlobalVars::currentSocialChatId)
        return;
    auto &locator = ServiceLocator::instance();
    if (!locator.isRegistered<CoreController>())
        return;
    auto controller = locator.get<CoreController>();
    QPointer<QWidget> page(context);
    spawn(
        [controller, page, conversationId]() -> QCoro::Task<> {
            // The page may have closed between the request and the start of the task.
            if (!page)
                co_return;
            auto opening = controller->onSocialChat(page, conversationId);
            co_await opening;
        },
        QStringLiteral("social conversation from a push message"));
}

} // namespace zara
