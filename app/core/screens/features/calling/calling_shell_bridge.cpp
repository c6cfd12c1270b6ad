#include "core/screens/features/calling/calling_shell_bridge.h"

#include "auth/bloc/authentication_bloc.h"
#include "auth/local/session_server_address.h"
#include "calling/contacts/contacts_bloc.h"
#include "calling/my_calls/my_calls_bloc.h"
#include "calling/screens/calling_main.h"
#include "calling/screens/my_calling_bottom_sheet.h"
#include "calling/screens/outgoing_call.h"
#include "calling/session/current_call_bloc.h"
#include "calling/web_rtc/sip_web_rtc_api.h"
#include "core/bus/app_bloc.h"
#include "core/controllers/core_controller.h"
#include "core/env/env.h"
#include "core/global_vars.h"
#include "core/realtime/mqtt_bloc.h"
#include "core/screens/features/calling/call_placing.h"
#include "core/screens/features/calling/web_socket_call_paths.h"
#include "core/screens/navigation/custom_navigator_observer.h"
#include "core/screens/navigation/navigation_keys.h"
#include "core/screens/navigation/screen_registry.h"
#include "platform/guarded_zone.h"
#include "platform/provider_scope.h"
#include "platform/service_locator.h"
#include "platform/sip/sip_ua_call.h"
#include "platform/sip/sip_user_agent.h"
#include "platform/sip/sip_user_agent_listener.h"
#include "platform/state_storage.h"
#include "platform/widgets/url_launcher.h"
#include "ui/navigation/navigator.h"
#include "ui/navigation/page_route.h"
#include "ui/sizing/static_relative_builder.h"

#include <QDebug>
#include <QTimer>
#include <QVBoxLayout>

namespace zara {

namespace {

// Hears the ends of calls on the WebSocket path's main agent; looks for the agent once a second,
// so that an agent started (or restarted) after the tab is followed too.
class CallingTabCallEnds final : public QObject, public SipUserAgentListener
{
public:
    CallingTabCallEnds(std::function<SipUserAgent *()> agent, std::function<void(QByteArray)> onEnd,
                       QObject *parent)
        : QObject(parent)
        , m_agent(std::move(agent))
        , m_onEnd(std::move(onEnd))
    {
        auto *timer = new QTimer(this);
        timer->setInterval(1000);
        connect(timer, &QTimer::timeout, this, [this] { follow(); });
        timer->start();
        follow();
    }

    ~CallingTabCallEnds() override
    {
        if (m_following)
            m_following->removeListener(this);
    }

    void callStateChanged(const std::shared_ptr<SipUaCall> &call, CallSipState state) override
    {
        if (call && (state == CallSipState::ended || state == CallSipState::failed))
            m_onEnd(call->id());
    }

private:
    void follow()
    {
        SipUserAgent *now = m_agent ? m_agent() : nullptr;
        if (now == m_following.data())
            return;
        if (m_following)
            m_following->removeListener(this);
        m_following = now;
        if (now)
            now->addListener(this);
    }

    std::function<SipUserAgent *()> m_agent;
    std::function<void(QByteArray)> m_onEnd;
    QPointer<SipUserAgent> m_following;
};

// The calling tab's root: its own navigator with the calling page first.
class CallingTabRoot final : public QWidget
{
public:
    CallingTabRoot(ProviderScope *scope, std::shared_ptr<CallingShellBridge> shell)
    {
        setObjectName(QStringLiteral("Calling"));
        Navigator::Options options;
        options.key = &NavigationKeys::navCallingState();
        options.observers.push_back(std::make_shared<CustomNavigatorObserver>());
        options.onGenerateRoute = [scope, shell](const RouteSettings &settings) -> Route * {
            try {
                auto contacts = scope->read<calling::ContactsBloc>();
                auto calls = scope->read<calling::MyCallsBloc>();
                return new PageRoute(new calling::CallingMain(*contacts, *calls, shell), settings);
            } catch (const ProviderNotFound &) {
                // A frame without the calling package's state machines has no calling page.
                qWarning() << "Calling: the calling tab has no state machines to show";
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

CallingShellBridge::CallingShellBridge(ProviderScope *scope, std::function<SipUserAgent *()> agent,
                                       QObject *parent)
    : QObject(parent)
    , m_scope(scope)
    , m_agent(std::move(agent))
{
    if (!m_agent) {
        m_agent = [] {
            auto paths = registeredCallPaths();
            return paths ? paths->api().mainAgent() : nullptr;
        };
    }
}

CallingShellBridge::~CallingShellBridge() = default;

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
    return auth ? informationOf(auth->state()).id : -1;
}

void CallingShellBridge::listenRealtimeCalls(QObject *context, std::function<void(qint64)> onCall)
{
    auto realtime = optional<MQTTBloc>();
    if (!realtime)
        return;
    realtime->listen(context, [onCall](const MQTTState &state) {
        if (const auto *call = std::get_if<MQTTMessageCall>(&state))
            onCall(call->payload.userId);
    });
}

void CallingShellBridge::listenCallEnds(QObject *context, std::function<void(QByteArray)> onEnd)
{
    new CallingTabCallEnds(m_agent, std::move(onEnd), context);
}

void CallingShellBridge::resetCurrentCall(const QByteArray &callId)
{
    auto current = optional<calling::CurrentCallBloc>();
    if (!current)
        return;
    // A call placed meanwhile keeps its state.
    const auto *loaded = std::get_if<calling::CallLoaded>(&current->state());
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
    auto paths = registeredCallPaths();
    std::optional<SipAccount> account;
    try {
        account = calling::SipWebRTCApi::readAccount(StateStorage::global());
    } catch (const std::exception &error) {
        qWarning().noquote() << "Calling: the SIP account cannot be read:" << error.what();
    }
    StaticRelativeBuilder units(context);
    QPointer<QWidget> page(context);
    calling::MyCallingBottomSheet::showPhoneKeyboard(
        context, [] {}, [] {},
        [page, paths](const QString &number) {
            if (!page || !paths)
                return;
            StaticRelativeBuilder inner(page);
            paths->outgoingCall().dial(page, number, inner.sxFunction(), inner.syFunction());
        },
        units.sxFunction(), units.syFunction(), account);
}

calling::MyCallCardPorts CallingShellBridge::cardPorts()
{
    calling::MyCallCardPorts ports;
    ProviderScope *scope = m_scope;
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
        return bloc && permissionsCheckerOf(bloc->state()).internal;
    };
    ports.callBack = [](QWidget *context, const QString &number) {
        auto paths = registeredCallPaths();
        if (!paths)
            return;
        StaticRelativeBuilder units(context);
        paths->outgoingCall().dial(context, number, units.sxFunction(), units.syFunction());
    };
    ports.directChat = [](QWidget *context, qint64 userId) {
        auto &locator = ServiceLocator::instance();
        if (!locator.isRegistered<CoreController>())
            return;
        auto controller = locator.get<CoreController>();
        QPointer<QWidget> page(context);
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
        return address ? QUrl(QStringLiteral("https://") + *address).host() : QString();
    };
    return ports;
}

calling::PhonebookPorts CallingShellBridge::phonebookPorts()
{
    calling::PhonebookPorts ports;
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
    ports.call = [](QWidget *context, const QString &number, const QString &name) {
        auto paths = registeredCallPaths();
        if (!paths)
            return;
        StaticRelativeBuilder units(context);
        paths->outgoingCall().call(context, number, name, units.sxFunction(), units.syFunction());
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
            if (!page)
                co_return;
            auto opening = controller->onSocialChat(page, conversationId);
            co_await opening;
        },
        QStringLiteral("social conversation from a push message"));
}

} // namespace zara
