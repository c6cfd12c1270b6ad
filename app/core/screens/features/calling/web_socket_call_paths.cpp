/*
 * Runs the two ways of carrying calls, SIP over WebSocket and the native SIP helper, and gives
 * them the app's blocs, screens and storage. The constructor completes its dependencies, builds
 * the WebSocket API and one dialling procedure for both paths, and registers the two call screens.
 * Once a path has started, its listener reports back to this object, which passes the request on
 * to the CoreController, the navigator, the stored session or a toast. Callbacks given to the
 * providers and the screen registry carry a weak copy of m_alive to tell whether this object still
 * exists.
 */
#include "core/screens/features/calling/web_socket_call_paths.h"

#include "auth/bloc/authentication_bloc.h"
#include "auth/remote/auth_repository.h"
#include "calling/contacts/contacts_bloc.h"
#include "calling/localization/calling_texts.h"
#include "calling/native/audio_output_service.h"
#include "calling/native/mic_service.h"
#include "calling/native/sip_helper.h"
#include "calling/native/sip_listener.h"
#include "calling/screens/call_screen_factory.h"
#include "calling/screens/outgoing_call.h"
#include "calling/screens/sip_call_processing.h"
#include "calling/screens/web_rtc_call_processing.h"
#include "calling/session/call_session_bloc.h"
#include "calling/session/current_call_bloc.h"
#include "calling/web_rtc/sip_call_flags.h"
#include "calling/web_rtc/sip_web_rtc_listener.h"
#include "core/controllers/core_controller.h"
#include "core/display/language_bloc.h"
#include "core/screens/features/calling/call_feature_screens.h"
#include "core/screens/navigation/navigation_keys.h"
#include "core/screens/navigation/screen_registry.h"
#include "core/screens/root/app.h"
#include "platform/channels/messenger_link.h"
#include "platform/channels/method_channel.h"
#include "platform/deployment_settings.h"
#include "platform/guarded_zone.h"
#include "platform/lifecycle/app_status.h"
#include "platform/media/media_stack.h"
#include "platform/service_locator.h"
#include "platform/sip/sip_ua_call.h"
#include "platform/sip/sip_user_agent.h"
#include "platform/state_storage.h"
#include "platform/widgets/qt_app_status.h"
#include "platform/window/window_manager.h"
#include "ui/navigation/navigator.h"
#include "ui/navigation/route.h"
#include "ui/toast/my_toast.h"

#include <QDebug>
#include <algorithm>

namespace zara {

namespace {

// Looked up at each use; while no repository is registered it returns null, and the methods that
// load or save call data then do nothing.
std::shared_ptr<AuthRepository> callPathsAuth()
{
    auto &locator = ServiceLocator::instance();
    return locator.isRegistered<AuthRepository>() ? locator.get<AuthRepository>() : nullptr;
}

// Used by raiseWindow when the dependencies bring no showMainWindow of their own. An unsuccessful
// answer from the host is only logged and does not throw.
QCoro::Task<> callPathsHostRaise()
{
    auto raise = MethodChannel(QStringLiteral("zara.channel"), &MessengerLink::global().appSide())
                     .invokeMethod(QStringLiteral("showMainWindow"));
    const MethodResult raised = co_await raise;
    if (!raised.isSuccess())
        qWarning().noquote() << "Call: the host did not bring the window to the front";
}

// Takes the route that shows page off its navigator: a pop when it is on top, a removal when
// something was pushed over it. Nothing when the page is gone or no longer on a stack.
void callPathsPopPage(const QPointer<QWidget> &page)
{
    Navigator *navigator = page ? Navigator::of(page) : nullptr;
    if (!navigator)
        return;
    const auto &routes = navigator->routes();
    const auto shows = std::find_if(routes.begin(), routes.end(), [&page](Route *route) {
        // The page may be the route's view itself or sit somewhere inside it, so ancestors count
        // as a match too.
        return route->view() && (route->view() == page || route->view()->isAncestorOf(page));
    });
    // The last remaining route is never taken away, since that would leave the navigator with
    // nothing to show.
    if (shows == routes.end() || routes.size() < 2)
        return;
    if (*shows == navigator->topRoute())
        navigator->pop();
    else
        navigator->removeRoute(*shows);
}

// Whether the route shows the native call screen.
bool callPathsShowsNativeCall(const Route *route)
{
    QWidget *view = route ? route->view() : nullptr;
    // The native screen can be the view itself or a descendant at any depth, as findChild searches
    // recursively.
    return view && (qobject_cast<calling::SipCallProcessing *>(view) ||
                    view->findChild<calling::SipCallProcessing *>());
}

// The STUN server of the deployment as "host:port".
QString callPathsStunServer()
{
    // The media settings' own key, read here without opening the media plug-in.
    QString server = deploymentSetting("ZARA_STUN_SERVER", QStringLiteral("webrtc"),
                                       QStringLiteral("stun_server"))
                         .trimmed();
    if (server.startsWith(QLatin1String("stun://")))
        server = server.mid(7);
    else if (server.startsWith(QLatin1String("stun:")))
        server = server.mid(5);
    return server;
}

} // namespace

// m_app is read from m_deps because the parameter has already been moved from. The defaults are
// filled in before the API and the dialling procedure are built, so nothing below has to deal with
// a missing messenger, audio or microphone service.
WebSocketCallPaths::WebSocketCallPaths(Dependencies dependencies)
    : m_deps(std::move(dependencies))
    , m_app(m_deps.app)
    , m_backoff(std::make_shared<calling::SipRestartBackoff>())
{
    if (!m_deps.showMainWindow)
        m_deps.showMainWindow = &callPathsHostRaise;
    if (!m_deps.messenger)
        m_deps.messenger = &MessengerLink::global().appSide();
    if (!m_deps.audio)
        m_deps.audio = std::make_shared<calling::AudioOutputService>();
    if (!m_deps.mic)
        m_deps.mic = std::make_shared<calling::MicService>();
    // The session bloc exists only with an app; without one the API gets null and the providers
    // are left untouched.
    calling::CallSessionBloc *session =
        m_app ? m_app->providers().read<calling::CallSessionBloc>().get() : nullptr;
    // The API calls makeListener back with the main agent it has started, so each agent gets a
    // listener of its own.
    m_api = std::make_shared<calling::SipWebRTCApi>(
        m_deps.storage, m_deps.agents, [this](SipUserAgent &main) { return makeListener(main); },
        calling::SipWebRTCApi::Timing{}, session);
    calling::OutgoingCall::Ports dialling;
    if (m_app) {
        dialling.currentCall = m_app->providers().read<calling::CurrentCallBloc>().get();
        dialling.session = m_app->providers().read<calling::CallSessionBloc>().get();
    }
    if (m_app) {
        QPointer<App> app = m_app;
        dialling.contacts = [app] {
            QList<calling::OutgoingCall::Contact> contacts;
            // Contacts come from the home providers and not from the root ones, and they are read
            // when the procedure asks. Without a home the list is empty.
            ProviderScope *home = app ? app->homeProviders() : nullptr;
            if (!home)
                return contacts;
            for (const calling::Contact &entry :
                 home->read<calling::ContactsBloc>()->state().contactList)
                contacts.append({entry.name, entry.extension});
            return contacts;
        };
    }
    // The procedure is handed to the screens through the root's providers and may outlive
    // these paths: then it finds no path.
    std::weak_ptr<bool> alive = m_alive;
    dialling.account = [this, alive]() -> std::optional<SipAccount> {
        return alive.expired() ? std::nullopt : account();
    };
    dialling.agent = [this, alive]() -> SipUserAgent * {
        return alive.expired() ? nullptr : m_api->mainAgent();
    };
    // Asked for at each call because startTls creates the helper and disposeTls drops it; a
    // pointer taken once would not follow that.
    dialling.helper = [this, alive]() -> calling::SipHelperPort * {
        return alive.expired() ? nullptr : m_helper.get();
    };
    m_outgoing = std::make_shared<calling::OutgoingCall>(std::move(dialling));
    if (m_app) {
        // The provider captures a shared pointer of its own and not this object, so the procedure
        // can live on in the scope after the paths have gone.
        std::shared_ptr<calling::OutgoingCall> outgoing = m_outgoing;
        m_app->providers().add(
            Provider::of<calling::OutgoingCall>([outgoing](ProviderScope &) { return outgoing; }));
    }
    defineCallScreen();
    defineNativeCallScreen();
}

// The signed-in user's SIP account, read back from the persisted preloads state as both paths
// read it; none when it cannot be read.
std::optional<SipAccount> WebSocketCallPaths::account() const
{
    // An unreadable account becomes nullopt, so dial and the ports see either an account or none
    // and need no handler of their own.
    try {
        return calling::SipWebRTCApi::readAccount(m_deps.storage);
    } catch (const std::exception &error) {
        qWarning().noquote() << "SIP: the account cannot be read:" << error.what();
        return std::nullopt;
    }
}

// The call screen of the native path, for the call handed over in args "call".
void WebSocketCallPaths::defineNativeCallScreen()
{
    QPointer<App> app = m_app;
    std::weak_ptr<calling::AudioOutputService> audio = m_deps.audio;
    ScreenRegistry::global().define(
        QLatin1String(screen_names::sipCallProcessing),
        [this, alive = std::weak_ptr<bool>(m_alive), app,
         audio](QWidget *, const QVariantMap &args) -> QWidget * {
            // The global registry keeps this builder after the app or the paths have gone, and no
            // screen is built then.
            if (!app || alive.expired())
                return nullptr;
            // If "call" is absent or of another type, QVariant yields a default-made SipCall.
            const auto call = args.value(QStringLiteral("call")).value<calling::SipCall>();
            auto session = app->providers().read<calling::CallSessionBloc>();
            // The screen asks for name and number through this guarded pointer, so it sees changes
            // of the party during the call and gets nullopt once the session bloc is gone.
            QPointer<calling::CallSessionBloc> party(session.get());
            calling::SipCallProcessingPorts ports;
            ports.targetName = [party]() -> std::optional<QString> {
                return party ? calling::partyOf(party->state()).name : std::nullopt;
            };
            ports.targetPhone = [party]() -> std::optional<QString> {
                return party ? calling::partyOf(party->state()).number : std::nullopt;
            };
            ports.masking = [app]() -> HidePhoneNumberOptions {
                if (!app)
                    return {};
                try {
                    return informationOf(app->providers().read<AuthenticationBloc>()->state())
                        .hidePhoneNumber;
                } catch (const ProviderNotFound &) {
                    return {};
                }
            };
            ports.audio = audio.lock().get();
            return new calling::SipCallProcessing(
                call, m_helper, *app->providers().read<calling::CurrentCallBloc>(), ports);
        });
}

// A listener for the started main agent, in the app's current life-cycle state, fed with every
// later change of the life cycle and of the internet status while it lives.
std::unique_ptr<calling::SipPathListener> WebSocketCallPaths::makeListener(SipUserAgent &main)
{
    if (!m_app)
        return nullptr;
    auto currentCall = m_app->providers().read<calling::CurrentCallBloc>();
    // Every agent that gets a listener passes through here, so after a restart the session is
    // switched over to the new agent.
    m_app->providers().read<calling::CallSessionBloc>()->follow(&main);
    AppStatus *status = m_deps.status.get();
    // The backoff is owned by the paths and shared with the listener. Its state thus carries over
    // when a restart replaces the listener. Without a status source the listener begins as
    // resumed.
    auto listener = std::make_unique<calling::SipWebRTCListener>(
        &main, *currentCall, *m_app->providers().read<calling::SipCallFlags>(), m_backoff,
        listenerPorts(), status ? status->lifecycle() : AppLifecycle::resumed);
    if (!status)
        return listener;
    // The listener is both the captured pointer and the context of the two connections, so Qt
    // drops them when it is destroyed and neither handler runs afterwards.
    calling::SipWebRTCListener *fed = listener.get();
    QObject::connect(status, &AppStatus::lifecycleChanged, fed,
                     [fed](AppLifecycle state) { fed->lifecycleChanged(state); });
    QObject::connect(status, &AppStatus::internetChanged, fed,
                     [fed](bool online) { fed->onData(online); });
    // A listener takes the internet as connected until told otherwise; the user hears of the
    // lost connection unless the last message already said so (a restart while offline).
    if (status->internet() == false) {
        // The flag covers just the one onData call below, and toast() drops what that call reports
        // if the last toast shown was a failure. It is cleared at once so that later changes are
        // shown again.
        m_quietToasts = m_toldOnline == false;
        fed->onData(false);
        m_quietToasts = false;
    }
    return listener;
}

// The call screen of this path, for the call handed over in args "call"; when its call ends or
// fails it asks to close, and its page leaves the stack.
void WebSocketCallPaths::defineCallScreen()
{
    QPointer<App> app = m_app;
    ScreenRegistry::global().define(
        QLatin1String(screen_names::webRtcCallProcessing),
        [this, alive = std::weak_ptr<bool>(m_alive), app](QWidget *,
                                                          const QVariantMap &args) -> QWidget * {
            if (!app)
                return nullptr;
            // A missing "call" gives a null pointer here, which is passed on to the screen factory
            // as it is.
            auto call = args.value(QStringLiteral("call")).value<std::shared_ptr<SipUaCall>>();
            calling::WebRtcCallProcessingPorts ports;
            ports.account = [this, alive]() -> std::optional<SipAccount> {
                return alive.expired() ? std::nullopt : account();
            };
            // The panel reads the user's rights from the app's root providers, as they are when
            // the panel is made.
            ports.makeCustomerPanel = [app](const calling::CustomerData &data, const QString &phone,
                                            bool vietnamese) -> QWidget * {
                return CallFeatureScreens::customerPanel(app ? &app->providers() : nullptr, data,
                                                         phone, vietnamese);
            };
            QWidget *screen = calling::createCallScreen(
                call, *app->providers().read<calling::CallSessionBloc>(), std::move(ports));
            // The close request is handled later from the event loop, and the page may have been
            // deleted by then. The guarded pointer lets callPathsPopPage notice this and do
            // nothing.
            QPointer<QWidget> page(screen);
            // Queued: the screen asks from inside the agent's report, which must not delete it.
            if (auto *processing = qobject_cast<calling::WebRtcCallProcessing *>(screen)) {
                QObject::connect(
                    processing, &calling::WebRtcCallProcessing::closeRequested, processing,
                    [page] { callPathsPopPage(page); }, Qt::QueuedConnection);
            }
            return screen;
        });
}

bool WebSocketCallPaths::tlsIncoming() const
{
    return m_helper && m_helper->isIncoming();
}

WebSocketCallPaths::~WebSocketCallPaths()
{
    // The native listener holds this object as its screens and store, so it is taken down before
    // the members go.
    disposeTls();
}

std::shared_ptr<WebSocketCallPaths> WebSocketCallPaths::install(App *app)
{
    auto &locator = ServiceLocator::instance();
    // The host (or a test) may have registered its own paths first.
    if (locator.isRegistered<SipPaths>())
        return nullptr;
    Dependencies deps;
    deps.app = app;
    // Controller and window manager are read once, here. If they are registered after this call,
    // the paths keep null and the requests that need them have no effect, so registration has to
    // come first.
    deps.controller =
        locator.isRegistered<CoreController>() ? locator.get<CoreController>() : nullptr;
    deps.window = locator.isRegistered<WindowManager>() ? locator.get<WindowManager>() : nullptr;
    // A status source that is already registered is kept; otherwise a Qt one is added, which other
    // code can then find in the locator as well.
    if (!locator.isRegistered<AppStatus>())
        locator.registerSingleton<AppStatus>(std::make_shared<QtAppStatus>());
    deps.status = locator.get<AppStatus>();
    deps.storage = StateStorage::global();
    // The media stack is opened by the first call, not at start.
    deps.agents = [] { return std::make_unique<SipUserAgent>(MediaStackPlugin::callSessions()); };
    auto paths = std::make_shared<WebSocketCallPaths>(std::move(deps));
    // The locator's reference keeps the paths alive when the caller ignores the return value. The
    // same object also becomes the DialPort, unless one is registered already.
    locator.registerSingleton<SipPaths>(paths);
    if (!locator.isRegistered<DialPort>())
        locator.registerSingleton<DialPort>(paths);
    return paths;
}

QCoro::Task<> WebSocketCallPaths::raiseWindow()
{
    // Both are copied into locals before the first wait, so the rest of the coroutine does not
    // read any member.
    std::shared_ptr<WindowManager> window = m_deps.window;
    std::function<QCoro::Task<>()> host = m_deps.showMainWindow;
    try {
        if (window) {
            // Staying on top is meant to be temporary: it is switched off after the try block,
            // whether the host's call succeeded or threw, so the window does not remain pinned
            // above others.
            window->setAlwaysOnTop(true);
            window->focus();
        }
        auto raising = host();
        co_await raising;
    } catch (const std::exception &error) {
        qWarning().noquote() << "Call: the window could not be brought forward:" << error.what();
    }
    if (window)
        window->setAlwaysOnTop(false);
}

// This object plays three roles for the listener: it shows screens, stores call data and gives
// notices. The session stays at its default when there is no app.
calling::SipWebRTCListenerPorts WebSocketCallPaths::listenerPorts()
{
    calling::SipWebRTCListenerPorts ports;
    ports.screens = this;
    ports.store = this;
    ports.notices = this;
    if (m_app)
        ports.session = m_app->providers().read<calling::CallSessionBloc>().get();
    return ports;
}

QCoro::Task<> WebSocketCallPaths::showCall(std::shared_ptr<SipUaCall> call)
{
    // The local reference keeps the controller alive while its coroutine is suspended. Without a
    // controller the task ends at once and no screen appears.
    if (std::shared_ptr<CoreController> shell = m_deps.controller) {
        auto showing = shell->onWebRTCCallIncoming(std::move(call));
        co_await showing;
    }
}

bool WebSocketCallPaths::isCallShown(const std::shared_ptr<SipUaCall> &call) const
{
    return m_deps.controller && m_deps.controller->isCallShown(call);
}

void WebSocketCallPaths::closeCall(const std::shared_ptr<SipUaCall> &call)
{
    if (m_deps.controller)
        m_deps.controller->closeCall(call);
}

void WebSocketCallPaths::showNativeCall(const calling::SipCall &call)
{
    if (m_deps.controller)
        m_deps.controller->showSipCallScreen(call);
}

bool WebSocketCallPaths::isNativeCallShown() const
{
    // The navigator's present stack is examined each time instead of keeping a flag, so a screen
    // the user has closed no longer counts.
    Navigator *navigator = NavigationKeys::navState().currentState();
    if (!navigator)
        return false;
    const auto &routes = navigator->routes();
    return std::any_of(routes.begin(), routes.end(), &callPathsShowsNativeCall);
}

// Removes the native call screen's own routes, wherever they are in the stack.
void WebSocketCallPaths::closeNativeCall()
{
    Navigator *navigator = NavigationKeys::navState().currentState();
    if (!navigator)
        return;
    // The matching routes are collected first, because popping or removing while walking the
    // navigator's own list would change it during the loop.
    std::vector<Route *> shown;
    for (Route *route : navigator->routes()) {
        if (callPathsShowsNativeCall(route))
            shown.push_back(route);
    }
    for (Route *route : shown) {
        // A route on top is popped if the navigator allows it. One that is covered is removed in
        // place, and the pages above it stay.
        if (navigator->topRoute() == route && navigator->canPop())
            navigator->pop();
        else
            navigator->removeRoute(route);
    }
}

void WebSocketCallPaths::openRating(const QString &notificationId)
{
    // The rating page needs the controller, a living app and its main navigator; if one of them is
    // missing, the request is skipped.
    if (m_deps.controller && m_app && m_app->mainNavigator())
        m_deps.controller->onSipCallRating(m_app->mainNavigator(), notificationId);
}

std::optional<QString> WebSocketCallPaths::storedNotificationId() const
{
    auto auth = callPathsAuth();
    return auth ? auth->currentIdNotification() : std::nullopt;
}

QCoro::Task<> WebSocketCallPaths::saveNotificationId(std::optional<QString> id)
{
    if (auto auth = callPathsAuth()) {
        auto saving = auth->saveCurrentIdNotification(std::move(id));
        co_await saving;
    }
}

QCoro::Task<> WebSocketCallPaths::clearCallState()
{
    if (auto auth = callPathsAuth()) {
        auto saving = auth->saveCallState(std::nullopt);
        co_await saving;
    }
}

void WebSocketCallPaths::toast(bool success, const QString &text)
{
    // Returns before m_toldOnline changes, so a suppressed message does not alter the record of
    // what the user was last shown.
    if (m_quietToasts)
        return;
    // makeListener reads this after a restart to decide whether the lost connection still has to
    // be announced.
    m_toldOnline = success;
    MyToast::show(text, success ? MyToastType::success : MyToastType::fail);
}

LanguageType WebSocketCallPaths::language() const
{
    // Vietnamese unless the language state says otherwise, as the root screen's locale.
    if (!m_app)
        return LanguageType::vi;
    try {
        return languageOf(m_app->providers().read<LanguageBloc>()->state()).type;
    } catch (const ProviderNotFound &) {
        return LanguageType::vi;
    }
}

void WebSocketCallPaths::restartPath()
{
    // The caller does not wait. The old path is disposed of before the new one starts, so the two
    // do not run side by side, while m_backoff is left as it is.
    spawn(
        [this]() -> QCoro::Task<> {
            m_api->dispose();
            auto starting = m_api->init();
            co_await starting;
        },
        QStringLiteral("SIP path restart"));
}

bool WebSocketCallPaths::webSocketStarted() const
{
    // True as soon as a main agent exists, which does not mean that it is registered with the
    // server; dial checks the registration separately.
    return m_api->mainAgent() != nullptr;
}

void WebSocketCallPaths::startWebSocket()
{
    spawn(
        [this]() -> QCoro::Task<> {
            auto starting = m_api->init();
            co_await starting;
        },
        QStringLiteral("SIP WebSocket path"));
}

void WebSocketCallPaths::disposeWebSocket()
{
    m_api->dispose();
}

// Reads the account back and starts the native helper with it; its listener follows once the
// start has completed (also when the SDK never answered).
void WebSocketCallPaths::startTls()
{
    spawn(
        [this, alive = std::weak_ptr<bool>(m_alive)]() -> QCoro::Task<> {
            // Read directly and not through account(), so an unreadable account ends this task
            // with the exception instead of counting as no account.
            const std::optional<SipAccount> stored =
                calling::SipWebRTCApi::readAccount(m_deps.storage);
            // An existing helper means the native path is running or starting, so a second start
            // changes nothing.
            if (!stored || m_helper)
                co_return;
            // A server given in the dependencies, even an empty one, takes precedence over the
            // deployment's setting.
            const QString stun = m_deps.stunServer.value_or(callPathsStunServer());
            auto helper = std::make_shared<calling::SipHelper>(m_deps.messenger, stun);
            // Stored before the wait, so that a second start sees it and disposeTls can stop it
            // while it is still starting. After the wait the two pointers are compared: if the
            // path was stopped and started anew, m_helper is not null but another object, and this
            // task gives up.
            m_helper = helper;
            auto starting = helper->start(*stored);
            co_await starting;
            // The paths may have gone, or the path been stopped, meanwhile.
            if (alive.expired() || m_helper != helper || !m_app)
                co_return;
            calling::SipListener::Ports ports;
            // The native listener reports through the same object as the WebSocket one, so both
            // paths share the screens and the stored notification id.
            ports.screens = this;
            ports.store = this;
            ports.session = m_app->providers().read<calling::CallSessionBloc>().get();
            ports.mic = m_deps.mic.get();
            m_nativeListener = std::make_unique<calling::SipListener>(
                *helper, *m_app->providers().read<calling::CurrentCallBloc>(), ports);
            if (AppStatus *status = m_deps.status.get()) {
                calling::SipListener *fed = m_nativeListener.get();
                // The context here is the API and not the listener, so destroying the listener
                // does not end the connection. The handle is kept for disposeTls, which must
                // disconnect it before the listener goes.
                m_nativeLifecycle =
                    QObject::connect(status, &AppStatus::lifecycleChanged, m_api.get(),
                                     [fed](AppLifecycle state) { fed->lifecycleChanged(state); });
            }
        },
        QStringLiteral("SIP TLS path"));
}

void WebSocketCallPaths::disposeTls()
{
    // The order matters: the life-cycle handler holds a bare pointer to the listener, and the
    // listener was built on the helper, so each is released before what it depends on. A second
    // call finds nothing left and has no effect.
    QObject::disconnect(m_nativeLifecycle);
    m_nativeListener.reset();
    if (m_helper) {
        m_helper->stop();
        m_helper.reset();
    }
}

QCoro::Task<> WebSocketCallPaths::shutdown()
{
    disposeTls();
    // The agent is given time to finish stopping before the path is disposed of, since disposing
    // first could take it away in the middle of its stop. disposeWebSocket does the same without
    // this wait.
    if (SipUserAgent *agent = m_api->mainAgent()) {
        auto stopping = agent->stop();
        co_await stopping;
    }
    m_api->dispose();
}

void WebSocketCallPaths::dial(const QString &number)
{
    const std::optional<SipAccount> sip = account();
    // True only for a stored WSS account that is not registered at the moment. With another kind
    // of account, or with none, the decision is left to dialDirect.
    const bool unregistered = sip && sip->isWss() && !m_api->isRegistered();
    // Leaves a warning in the log and shows the user a failure toast in the current language. It
    // uses this object, so the callback passed to dialDirect tests m_alive before running it.
    const auto refuse = [this] {
        qWarning().noquote() << "Dial refused: no SIP path is ready for the number";
        const bool vi = language() == LanguageType::vi;
        MyToast::show(calling::CallingTexts::of(vi).text(calling::CallingText::notConnected),
                      MyToastType::fail);
    };
    std::weak_ptr<bool> alive = m_alive;
    // An unregistered account is refused without reaching dialDirect. Otherwise a false result
    // refuses at once, and the callback lets dialDirect report a failure after it has returned.
    if (unregistered || !m_outgoing->dialDirect(number, [alive, refuse] {
            if (!alive.expired())
                refuse();
        }))
        refuse();
}

} // namespace zara
