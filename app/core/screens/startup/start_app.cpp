#include "core/screens/startup/start_app.h"

#include "auth/auth_controller.h"
#include "auth/interceptor/auth_interceptor.h"
#include "auth/screens/sign_in_dependencies.h"
#include "auth/screens/sign_in_pages.h"
#include "chatting/chat_toast_sink.h"
#include "core/bus/chat_notification_opener.h"
#include "core/env/environment.h"
#include "core/env/flavor_config.h"
#include "core/modules/base_modules.h"
#include "core/screens/features/chatting/chat_screens_wiring.h"
#include "core/screens/home/home_tab_bridge.h"
#include "core/screens/modules/app_modules.h"
#include "core/screens/navigation/navigation_keys.h"
#include "core/screens/navigation/screen_registry.h"
#include "core/screens/root/app.h"
#include "core/screens/startup/shell_sign_in.h"
#include "core/startup/desktop_setup.h"
#include "core/startup/tray_actions.h"
#include "notifications/native_notification_service.h"
#include "platform/channels/messenger_link.h"
#include "platform/connectivity/connectivity_checker.h"
#include "platform/guarded_zone.h"
#include "platform/notifications/freedesktop_notifier.h"
#include "platform/provider_scope.h"
#include "platform/service_locator.h"
#include "platform/tray/tray_icon.h"
#include "platform/window/window_manager.h"
#include "ui/toast/my_toast.h"

#include <QApplication>
#include <QLayout>
#include <QMainWindow>
#include <QVBoxLayout>
#include <stdexcept>

namespace zara {

namespace {

// The sign-in pages over the state machines of `scope`, with the shell's controller and the
// connectivity check from the service locator.
SignInDependencies signInDependenciesFor(ProviderScope *scope)
{
    auto &locator = ServiceLocator::instance();
    SignInDependencies deps;
    deps.scope = scope;
    deps.shell = std::make_shared<ShellSignIn>(scope);
    deps.mainNavigator = &NavigationKeys::mainNavState();
    if (locator.isRegistered<AuthController>())
        deps.controller = locator.get<AuthController>();
    if (locator.isRegistered<ConnectivityChecker>())
        deps.connectivity = locator.get<ConnectivityChecker>();
    return deps;
}

// The sign-in screens serve the shell's "splash" and "login" pages, and the dashboard the Home
// tab (unless something registered its own first); each page takes the providers around the
// widget it is opened from.
void defineShellScreens()
{
    auto &registry = ScreenRegistry::global();
    // The Home tab's root: the dashboard's home screen on its own stack.
    const QString homeTab = QLatin1String(screen_names::tabPrefix) + QStringLiteral("Home");
    if (!registry.isDefined(homeTab)) {
        registry.define(homeTab, [](QWidget *context, const QVariantMap &) {
            return HomeTabBridge::createTab(ProviderScope::of(context));
        });
    }
    ChatScreensWiring::defineScreens();
    for (const char *name : {screen_names::splash, screen_names::login}) {
        if (registry.isDefined(QLatin1String(name)))
            continue;
        const bool splash = name == screen_names::splash;
        registry.define(QLatin1String(name), [splash](QWidget *context, const QVariantMap &) {
            SignInDependencies deps = signInDependenciesFor(ProviderScope::of(context));
            return splash ? createSplashPage(std::move(deps)) : createLoginPage(std::move(deps));
        });
    }
}

} // namespace

QCoro::Task<> startApp(QWidget *mainWindow)
{
    // The widget toolkit must be running before anything uses the window or the channels.
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        throw std::logic_error("start-up needs the application object");

    FlavorConfig::env().modules().initEnv();
    if (!FlavorConfig::isSet())
        throw EnvironmentNotSet();
    co_await FlavorConfig::env().modules().inject();

    auto &locator = ServiceLocator::instance();
    if (!locator.isRegistered<notifications::NativeNotificationService>()) {
        locator.registerSingleton<notifications::NativeNotificationService>(
            std::make_shared<notifications::NativeNotificationService>(
                std::make_shared<FreedesktopNotifier>(FreedesktopNotifier::userSessionBus()),
                locator.isRegistered<TrayIcon>() ? locator.get<TrayIcon>() : nullptr,
                &MessengerLink::global().appSide(), openChatFromNotification));
    }
    // The desktop notifications are set up beside the rest of the start-up: a notification
    // server slow to answer (or to be started by the session bus) never holds the first frame
    // back, and a notification asked for meanwhile waits for the set-up.
    spawn(
        [service = locator.get<notifications::NativeNotificationService>()]() -> QCoro::Task<> {
            auto setUp = service->initialize();
            co_await setUp;
        },
        QStringLiteral("desktop notifications"));

    co_await DesktopSetup::prepareWindow(locator.get<WindowManager>());
    co_await DesktopSetup::prepareTray(locator.get<TrayIcon>());
    TrayActions::attach(locator.get<TrayIcon>(), locator.get<WindowManager>());

    if (!locator.isRegistered<chatting::ChatToastSink>()) {
        locator.registerSingleton<chatting::ChatToastSink>(
            std::make_shared<chatting::ChatToastSink>(
                chatting::ChatToastSink{[](const QString &text, bool success) {
                    MyToast::show(text, success ? MyToastType::success : MyToastType::fail);
                }}));
    }
    defineShellScreens();
    App *app = showRootScreen(mainWindow);
    if (!app)
        co_return;
    // An expired session brings the login page back once, with its toast.
    if (locator.isRegistered<AuthInterceptor>())
        installSessionExpiredHandler(*locator.get<AuthInterceptor>(),
                                     signInDependenciesFor(&app->providers()));
    AppModules::installScreens(app);
}

App *showRootScreen(QWidget *mainWindow)
{
    if (!mainWindow)
        return nullptr;
    auto *app = new App(FlavorConfig::env().modules());
    if (auto *frame = qobject_cast<QMainWindow *>(mainWindow)) {
        frame->setCentralWidget(app);
        return app;
    }
    QLayout *layout = mainWindow->layout();
    if (!layout) {
        layout = new QVBoxLayout(mainWindow);
        layout->setContentsMargins(0, 0, 0, 0);
    }
    app->setParent(mainWindow);
    layout->addWidget(app);
    app->show();
    return app;
}

} // namespace zara
