/*
 * Connects SIP calling over WebSocket to the application's screens, stored call data and toasts.
 * install gathers the dependencies and registers one object as SIP path and, if that place is
 * free, as dial port. The object owns the SIP API, which calls back into makeListener for its main
 * agent; that listener then uses the same object for showing calls, storing identifiers and giving
 * notices. Starting, restarting, disposing and dialling all go through the API, while most
 * services are optional and their absence turns the related call into a no-op or a default.
 */
#include "core/screens/calls/web_socket_call_paths.h"

#include "auth/remote/auth_repository.h"
#include "calling/screens/call_screen_factory.h"
#include "calling/screens/web_rtc_call_processing.h"
#include "calling/session/call_session_bloc.h"
#include "calling/session/current_call_bloc.h"
#include "calling/web_rtc/sip_call_flags.h"
#include "calling/web_rtc/sip_web_rtc_listener.h"
#include "core/controllers/core_controller.h"
#include "core/display/language_bloc.h"
#include "core/screens/navigation/screen_registry.h"
#include "core/screens/root/app.h"
#include "platform/channels/messenger_link.h"
#include "platform/channels/method_channel.h"
#include "platform/guarded_zone.h"
#include "platform/lifecycle/app_status.h"
#include "platform/service_locator.h"
#include "platform/sip/sip_ua_call.h"
#include "platform/sip/sip_user_agent.h"
#include "platform/state_storage.h"
#include "platform/webrtc/webrtc_media_session.h"
#include "platform/webrtc/webrtc_media_settings.h"
#include "platform/widgets/qt_app_status.h"
#include "platform/window/window_manager.h"
#include "ui/navigation/navigator.h"
#include "ui/navigation/route.h"
#include "ui/toast/my_toast.h"

#include <QDebug>
#include <algorithm>

namespace zara {

namespace {

// Looked up at each use, so a repository registered after install is still found; callers accept
// null.
std::shared_ptr<AuthRepository> callPathsAuth()
{
    auto &locator = ServiceLocator::instance();
    return locator.isRegistered<AuthRepository>() ? locator.get<AuthRepository>() : nullptr;
}

// The default way to raise the window: asks the host over the method channel. A failed answer is
// only logged, so the call flow continues.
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
    // A route's view may be the page itself or a widget that contains it, so both count as showing
    // it.
    const auto shows = std::find_if(routes.begin(), routes.end(), [&page](Route *route) {
        return route->view() && (route->view() == page || route->view()->isAncestorOf(page));
    });
    // The last remaining route is never taken off, which keeps the navigator from ending up empty.
    if (shows == routes.end() || routes.size() < 2)
        return;
    if (*shows == navigator->topRoute())
        navigator->pop();
    else
        navigator->removeRoute(*shows);
}

} // namespace

// m_app is read from m_deps because the parameter has already been moved from. The back-off object
// is made once and handed to each listener, so its state carries over when a restart replaces the
// listener.
WebSocketCallPaths::WebSocketCallPaths(Dependencies dependencies)
    : m_deps(std::move(dependencies))
    , m_app(m_deps.app)
    , m_backoff(std::make_shared<calling::SipRestartBackoff>())
{
    if (!m_deps.showMainWindow)
        m_deps.showMainWindow = &callPathsHostRaise;
    // The factory captures this, so the API must not ask for a listener once this object is gone.
    m_api = std::make_shared<calling::SipWebRTCApi>(
        m_deps.storage, m_deps.agents, [this](SipUserAgent &main) { return makeListener(main); });
    defineCallScreen();
}

// A listener for the started main agent, in the app's current life-cycle state, fed with every
// later change of the life cycle and of the internet status while it lives.
std::unique_ptr<calling::SipPathListener> WebSocketCallPaths::makeListener(SipUserAgent &main)
{
    if (!m_app)
        return nullptr;
    auto currentCall = m_app->providers().read<calling::CurrentCallBloc>();
    // The session bloc is pointed at the new agent before the listener is built.
    m_app->providers().read<calling::CallSessionBloc>()->follow(&main);
    // Without a status service the listener starts as resumed and gets no later changes.
    AppStatus *status = m_deps.status.get();
    auto listener = std::make_unique<calling::SipWebRTCListener>(
        &main, *currentCall, *m_app->providers().read<calling::SipCallFlags>(), m_backoff,
        listenerPorts(), status ? status->lifecycle() : AppLifecycle::resumed);
    if (!status)
        return listener;
    // The listener is also the context object of both connections, so Qt drops them when it is
    // destroyed and the raw pointer is not used afterwards.
    calling::SipWebRTCListener *fed = listener.get();
    QObject::connect(status, &AppStatus::lifecycleChanged, fed,
                     [fed](AppLifecycle state) { fed->lifecycleChanged(state); });
    QObject::connect(status, &AppStatus::internetChanged, fed,
                     [fed](bool online) { fed->onData(online); });
    // A listener takes the internet as connected until told otherwise; the user hears of the
    // lost connection unless the last message already said so (a restart while offline).
    if (status->internet() == false) {
        // If the last toast shown was a failure, the one raised by onData(false) is muted; if it
        // was a success, it appears. The flag is cleared straight after, so only toasts raised
        // within that call are affected.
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
    // The registry is global and may keep this builder longer than the app lives, so it holds a
    // guarded pointer and returns no screen once the app is gone.
    QPointer<App> app = m_app;
    ScreenRegistry::global().define(
        QLatin1String(screen_names::webRtcCallProcessing),
        [app](QWidget *, const QVariantMap &args) -> QWidget * {
            if (!app)
                return nullptr;
            // A missing or differently typed "call" argument gives a null pointer here.
            auto call = args.value(QStringLiteral("call")).value<std::shared_ptr<SipUaCall>>();
            QWidget *screen = calling::createCallScreen(
                call, *app->providers().read<calling::CallSessionBloc>(), {});
            QPointer<QWidget> page(screen);
            // Queued: the screen asks from inside the agent's report, which must not delete it.
            if (auto *processing = qobject_cast<calling::WebRtcCallProcessing *>(screen)) {
                // The screen is both sender and context, so a close still queued when the page is
                // deleted is discarded.
                QObject::connect(
                    processing, &calling::WebRtcCallProcessing::closeRequested, processing,
                    [page] { callPathsPopPage(page); }, Qt::QueuedConnection);
            }
            return screen;
        });
}

WebSocketCallPaths::~WebSocketCallPaths() = default;

// Returns null when paths are already registered and leaves them untouched; otherwise the locator
// shares ownership of the returned object.
std::shared_ptr<WebSocketCallPaths> WebSocketCallPaths::install(App *app)
{
    auto &locator = ServiceLocator::instance();
    // The host (or a test) may have registered its own paths first.
    if (locator.isRegistered<SipPaths>())
        return nullptr;
    Dependencies deps;
    deps.app = app;
    // Controller and window manager are looked up once, here, so they must be registered before
    // install to be used; later registrations are not noticed.
    deps.controller =
        locator.isRegistered<CoreController>() ? locator.get<CoreController>() : nullptr;
    deps.window = locator.isRegistered<WindowManager>() ? locator.get<WindowManager>() : nullptr;
    if (!locator.isRegistered<AppStatus>())
        locator.registerSingleton<AppStatus>(std::make_shared<QtAppStatus>());
    deps.status = locator.get<AppStatus>();
    deps.storage = StateStorage::global();
    // The media settings are read each time an agent is made, not once at install.
    deps.agents = [] {
        return std::make_unique<SipUserAgent>(
            WebRtcMediaSession::factory(WebRtcMediaSettings::fromDeployment()));
    };
    auto paths = std::make_shared<WebSocketCallPaths>(std::move(deps));
    locator.registerSingleton<SipPaths>(paths);
    // Checked apart from SipPaths, so a host's own dial port stays in place.
    if (!locator.isRegistered<DialPort>())
        locator.registerSingleton<DialPort>(paths);
    return paths;
}

QCoro::Task<> WebSocketCallPaths::raiseWindow()
{
    // Both are copied to locals so that nothing after the wait reads a member of this object.
    std::shared_ptr<WindowManager> window = m_deps.window;
    std::function<QCoro::Task<>()> host = m_deps.showMainWindow;
    try {
        if (window) {
            // Always-on-top is held while the host raises the window and released at the end, also
            // after a caught exception, so the window does not stay above others.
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

// The ports refer back to this object without owning it, so it must outlive the listener that
// holds them. Without an app, session is not set here.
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
    // The local shared pointer keeps the controller alive while the call is being shown; without a
    // controller the task finishes at once.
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

void WebSocketCallPaths::openRating(const QString &notificationId)
{
    // The rating is opened on the main navigator; if that does not exist yet, the request is
    // dropped, not kept for later.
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
    // The repository is held by auth until the save has finished. An empty id is passed on as it
    // is.
    if (auto auth = callPathsAuth()) {
        auto saving = auth->saveCurrentIdNotification(std::move(id));
        co_await saving;
    }
}

QCoro::Task<> WebSocketCallPaths::clearCallState()
{
    if (auto auth = callPathsAuth()) {
        // Clearing means saving an empty call state.
        auto saving = auth->saveCallState(std::nullopt);
        co_await saving;
    }
}

void WebSocketCallPaths::toast(bool success, const QString &text)
{
    // Returning before m_toldOnline is written keeps it describing the last toast the user
    // actually saw.
    if (m_quietToasts)
        return;
    m_toldOnline = success;
    MyToast::show(text, success ? MyToastType::success : MyToastType::fail);
}

LanguageType WebSocketCallPaths::language() const
{
    // Vietnamese unless the language state says otherwise, as the root screen's locale.
    if (!m_app)
        return LanguageType::vi;
    // The language provider may be absent from the scope, in which case Vietnamese is used as
    // well.
    try {
        return languageOf(m_app->providers().read<LanguageBloc>()->state()).type;
    } catch (const ProviderNotFound &) {
        return LanguageType::vi;
    }
}

void WebSocketCallPaths::restartPath()
{
    spawn(
        [this]() -> QCoro::Task<> {
            // The old path is disposed before init runs, so the two do not overlap. The caller
            // does not wait for the outcome.
            m_api->dispose();
            auto starting = m_api->init();
            co_await starting;
        },
        QStringLiteral("SIP path restart"));
}

// True as soon as a main agent exists, even if it is not registered yet; dial checks registration
// separately.
bool WebSocketCallPaths::webSocketStarted() const
{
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

void WebSocketCallPaths::startTls()
{
    qWarning().noquote() << "SIP: the TLS path is not available on this platform";
}

QCoro::Task<> WebSocketCallPaths::shutdown()
{
    // Unlike disposeWebSocket, this waits for the agent to stop before disposing of the path.
    // Without an agent it goes straight to dispose.
    if (SipUserAgent *agent = m_api->mainAgent()) {
        auto stopping = agent->stop();
        co_await stopping;
    }
    m_api->dispose();
}

void WebSocketCallPaths::dial(const QString &number)
{
    SipUserAgent *agent = m_api->mainAgent();
    // An agent alone is not enough: it must also be registered, or the user gets a toast and no
    // call is made.
    if (!agent || !m_api->isRegistered()) {
        qWarning().noquote() << "Dial refused: the SIP WebSocket path is not registered";
        const bool vi = language() == LanguageType::vi;
        // Shown directly and not through toast(), so a refused dial is never muted and does not
        // change m_toldOnline.
        MyToast::show(vi ? QStringLiteral("Không được kết nối") : QStringLiteral("Not connected"),
                      MyToastType::fail);
        return;
    }
    try {
        // The session is told the dialled number before the agent starts the call, so the event is
        // added ahead of any report the call causes.
        if (m_app)
            m_app->providers().read<calling::CallSessionBloc>()->add(
                calling::CallSessionDialled{std::nullopt, number});
        agent->call(number);
    } catch (const std::exception &error) {
        qWarning().noquote() << "Dial failed:" << error.what();
    }
}

} // namespace zara
