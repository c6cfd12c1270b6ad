#include "core/screens/startup/start_app.h"

#include "core/desktop_notifications/freedesktop_notifier.h"
#include "core/desktop_notifications/native_notification_service.h"
#include "core/env/environment.h"
#include "core/env/flavor_config.h"
#include "core/modules/base_modules.h"
#include "core/screens/calls/web_socket_call_paths.h"
#include "core/screens/root/app.h"
#include "core/startup/desktop_setup.h"
#include "core/startup/tray_actions.h"
#include "platform/channels/messenger_link.h"
#include "platform/service_locator.h"
#include "platform/tray/tray_icon.h"
#include "platform/window/window_manager.h"

#include <QApplication>
#include <QLayout>
#include <QMainWindow>
#include <QVBoxLayout>
#include <stdexcept>

namespace zara {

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
    if (!locator.isRegistered<NativeNotificationService>()) {
        locator.registerSingleton<NativeNotificationService>(
            std::make_shared<NativeNotificationService>(
                std::make_shared<FreedesktopNotifier>(FreedesktopNotifier::userSessionBus()),
                locator.isRegistered<TrayIcon>() ? locator.get<TrayIcon>() : nullptr,
                &MessengerLink::global().appSide()));
    }
    auto notifications = locator.get<NativeNotificationService>()->initialize();
    co_await notifications;

    co_await DesktopSetup::prepareWindow(locator.get<WindowManager>());
    co_await DesktopSetup::prepareTray(locator.get<TrayIcon>());
    TrayActions::attach(locator.get<TrayIcon>(), locator.get<WindowManager>());

    if (App *app = showRootScreen(mainWindow))
        WebSocketCallPaths::install(app);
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
