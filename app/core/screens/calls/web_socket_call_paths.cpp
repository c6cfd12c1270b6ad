#include "core/screens/calls/web_socket_call_paths.h"

#include "auth/remote/auth_repository.h"
#include "calling/calling_module.h"
#include "calling/current_call_bloc.h"
#include "calling/screens/call_screen_factory.h"
#include "calling/screens/web_rtc_call_processing.h"
#include "calling/sip_call_flags.h"
#include "calling/sip_web_rtc_listener.h"
#include "core/display/language_bloc.h"
#include "core/global_vars.h"
#include "core/screens/controllers/app_core_controller.h"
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

std::shared_ptr<AuthRepository> callPathsAuth()
{
    auto &locator = ServiceLocator::instance();
    return locator.isRegistered<AuthRepository>() ? locator.get<AuthRepository>() : nullptr;
}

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
        return route->view() && (route->view() == page || route->view()->isAncestorOf(page));
    });
    if (shows == routes.end() || routes.size() < 2)
        return;
    if (*shows == navigator->topRoute())
        navigator->pop();
    else
        navigator->removeRoute(*shows);
}

} // namespace

WebSocketCallPaths::WebSocketCallPaths(Dependencies dependencies)
    : m_deps(std::move(dependencies))
    , m_app(m_deps.app)
    , m_backoff(std::make_shared<SipRestartBackoff>())
{
    if (!m_deps.showMainWindow)
        m_deps.showMainWindow = &callPathsHostRaise;
    m_api = std::make_shared<SipWebRTCApi>(
        m_deps.storage, m_deps.agents, [this](SipUserAgent &main) { return makeListener(main); });
    defineCallScreen();
}

// A listener for the started main agent, in the app's current life-cycle state, fed with every
// later change of the life cycle and of the internet status while it lives.
std::unique_ptr<SipPathListener> WebSocketCallPaths::makeListener(SipUserAgent &main)
{
    if (!m_app)
        return nullptr;
    auto currentCall = m_app->providers().read<CurrentCallBloc>();
    AppStatus *status = m_deps.status.get();
    auto listener = std::make_unique<SipWebRTCListener>(
        &main, *currentCall, SipCallFlags::instance(), m_backoff, listenerPorts(),
        status ? status->lifecycle() : AppLifecycle::resumed);
    if (!status)
        return listener;
    SipWebRTCListener *fed = listener.get();
    QObject::connect(status, &AppStatus::lifecycleChanged, fed,
                     [fed](AppLifecycle state) { fed->lifecycleChanged(state); });
    QObject::connect(status, &AppStatus::internetChanged, fed,
                     [fed](bool online) { fed->onData(online); });
    // A listener takes the internet as connected until told otherwise; the user hears of the
    // lost connection unless the last message already said so (a restart while offline).
    if (status->internet() == false) {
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
    std::weak_ptr<SipWebRTCApi> weakApi = m_api;
    ScreenRegistry::global().define(
        QLatin1String(screen_names::webRtcCallProcessing),
        [app, weakApi](QWidget *, const QVariantMap &args) -> QWidget * {
            auto call = args.value(QStringLiteral("call")).value<std::shared_ptr<SipUaCall>>();
            WebRtcCallProcessingPorts ports;
            if (auto api = weakApi.lock())
                ports.agent = api->mainAgent();
            if (app)
                ports.currentCall = app->providers().read<CurrentCallBloc>().get();
            ports.targetName = [] { return GlobalVars::currentTargetName; };
            ports.acceptedFromNotification = [call] {
                SipCallFlags &flags = SipCallFlags::instance();
                return call && flags.acceptedFromNotification.appliesTo(call->id(), flags.now());
            };
            // A call state kept from an earlier run never answers a call by itself.
            ports.cachedCallState = [] { return false; };
            ports.repository = [] { return makeCallingRepository(); };
            ports.vietnamese = [app] {
                return !app || app->locale().language() == QLocale::Vietnamese;
            };
            QWidget *screen = createCallScreen(call, std::move(ports));
            QPointer<QWidget> page(screen);
            // Queued: the screen asks from inside the agent's report, which must not delete it.
            if (auto *processing = qobject_cast<WebRtcCallProcessing *>(screen)) {
                QObject::connect(
                    processing, &WebRtcCallProcessing::closeRequested, processing,
                    [page] { callPathsPopPage(page); }, Qt::QueuedConnection);
            }
            return screen;
        });
}

WebSocketCallPaths::~WebSocketCallPaths() = default;

std::shared_ptr<WebSocketCallPaths> WebSocketCallPaths::install(App *app)
{
    auto &locator = ServiceLocator::instance();
    // The host (or a test) may have registered its own paths first.
    if (locator.isRegistered<SipPaths>())
        return nullptr;
    Dependencies deps;
    deps.app = app;
    deps.controller = std::dynamic_pointer_cast<AppCoreController>(
        locator.isRegistered<CoreController>() ? locator.get<CoreController>() : nullptr);
    deps.window = locator.isRegistered<WindowManager>() ? locator.get<WindowManager>() : nullptr;
    if (!locator.isRegistered<AppStatus>())
        locator.registerSingleton<AppStatus>(std::make_shared<QtAppStatus>());
    deps.status = locator.get<AppStatus>();
    deps.storage = StateStorage::global();
    deps.agents = [] {
        return std::make_unique<SipUserAgent>(
            WebRtcMediaSession::factory(WebRtcMediaSettings::fromDeployment()));
    };
    auto paths = std::make_shared<WebSocketCallPaths>(std::move(deps));
    locator.registerSingleton<SipPaths>(paths);
    if (!locator.isRegistered<DialPort>())
        locator.registerSingleton<DialPort>(paths);
    return paths;
}

QCoro::Task<> WebSocketCallPaths::raiseWindow()
{
    std::shared_ptr<WindowManager> window = m_deps.window;
    std::function<QCoro::Task<>()> host = m_deps.showMainWindow;
    try {
        if (window) {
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

SipWebRTCListenerPorts WebSocketCallPaths::listenerPorts()
{
    SipWebRTCListenerPorts ports;
    std::weak_ptr<AppCoreController> controller = m_deps.controller;
    QPointer<App> app = m_app;
    ports.raiseWindow = [this]() { return raiseWindow(); };
    ports.showCall = [controller](std::shared_ptr<SipUaCall> call) -> QCoro::Task<> {
        if (auto shell = controller.lock()) {
            auto showing = shell->onWebRTCCallIncoming(std::move(call));
            co_await showing;
        }
    };
    ports.isCallShown = [controller](const std::shared_ptr<SipUaCall> &call) {
        auto shell = controller.lock();
        return shell && shell->isCallShown(call);
    };
    ports.closeCall = [controller](const std::shared_ptr<SipUaCall> &call) {
        if (auto shell = controller.lock())
            shell->closeCall(call);
    };
    ports.openRating = [controller, app](const QString &notificationId) {
        auto shell = controller.lock();
        if (shell && app && app->mainNavigator())
            shell->onSipCallRating(app->mainNavigator(), notificationId);
    };
    ports.storedNotificationId = []() -> std::optional<QString> {
        auto auth = callPathsAuth();
        return auth ? auth->currentIdNotification() : std::nullopt;
    };
    ports.saveNotificationId = [](std::optional<QString> id) -> QCoro::Task<> {
        if (auto auth = callPathsAuth()) {
            auto saving = auth->saveCurrentIdNotification(std::move(id));
            co_await saving;
        }
    };
    ports.clearCallState = []() -> QCoro::Task<> {
        if (auto auth = callPathsAuth()) {
            auto saving = auth->saveCallState(std::nullopt);
            co_await saving;
        }
    };
    ports.clearTargetNumber = [] { GlobalVars::currentTargetNumber.reset(); };
    ports.clearTargetName = [] { GlobalVars::currentTargetName.reset(); };
    ports.toast = [this](bool success, const QString &text) {
        if (m_quietToasts)
            return;
        m_toldOnline = success;
        MyToast::show(text, success ? MyToastType::success : MyToastType::fail);
    };
    ports.vietnamese = [app] {
        if (!app)
            return true;
        return app->locale().language() == QLocale::Vietnamese;
    };
    ports.restartPath = [this] {
        spawn(
            [this]() -> QCoro::Task<> {
                m_api->dispose();
                auto starting = m_api->init();
                co_await starting;
            },
            QStringLiteral("SIP path restart"));
    };
    return ports;
}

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
    if (SipUserAgent *agent = m_api->mainAgent()) {
        auto stopping = agent->stop();
        co_await stopping;
    }
    m_api->dispose();
}

void WebSocketCallPaths::dial(const QString &number)
{
    SipUserAgent *agent = m_api->mainAgent();
    if (!agent || !m_api->isRegistered()) {
        qWarning().noquote() << "Dial refused: the SIP WebSocket path is not registered";
        const bool vi = !m_app || m_app->locale().language() == QLocale::Vietnamese;
        MyToast::show(vi ? QStringLiteral("Không được kết nối") : QStringLiteral("Not connected"),
                      MyToastType::fail);
        return;
    }
    try {
        GlobalVars::currentTargetNumber = number;
        agent->call(number);
    } catch (const std::exception &error) {
        qWarning().noquote() << "Dial failed:" << error.what();
    }
}

} // namespace zara
