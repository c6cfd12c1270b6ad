/*
 * Prepares process-wide services and then hands start-up to a spawned coroutine, so the call
 * returns without waiting for the root screen. Diagnostics, the error logger and the desktop ports
 * are set up before that coroutine is spawned, and the launch links are handled at its end.
 */
#include "core/screens/app_main.h"

#include "core/env/flavor_config.h"
#include "core/logging/app_logger.h"
#include "core/logging/zone_logging.h"
#include "core/screens/env/app_env.h"
#include "core/screens/startup/start_app.h"
#include "core/startup/launch_links.h"
#include "platform/diagnostics/null_connect_watch.h"
#include "platform/guarded_zone.h"
#include "platform/service_locator.h"
#include "platform/tray/recording_tray_icon.h"
#include "platform/widgets/qt_tray_icon.h"
#include "platform/widgets/qt_window_manager.h"
#include "platform/window/recording_window_manager.h"

#include <QPointer>
#include <QWidget>

namespace zara {

namespace {

// The host may register its own ports first; otherwise the main window and the system tray
// serve (or stand-ins when there is no window).
void registerDesktopPorts(QWidget *mainWindow)
{
    // Each port is checked separately, so a host can supply its own window manager and still get
    // the default tray icon, or the reverse.
    auto &locator = ServiceLocator::instance();
    if (!locator.isRegistered<WindowManager>()) {
        if (mainWindow)
            locator.registerSingleton<WindowManager>(std::make_shared<QtWindowManager>(mainWindow));
        else
            locator.registerSingleton<WindowManager>(std::make_shared<RecordingWindowManager>());
    }
    if (!locator.isRegistered<TrayIcon>()) {
        if (mainWindow)
            locator.registerSingleton<TrayIcon>(std::make_shared<QtTrayIcon>());
        else
            locator.registerSingleton<TrayIcon>(std::make_shared<RecordingTrayIcon>());
    }
}

} // namespace

void appMain(QWidget *mainWindow, const QStringList &arguments)
{
    NullConnectWatch::install();
    logUncaughtErrorsTo(makeAppLogger());
    registerDesktopPorts(mainWindow);
    QPointer<QWidget> window(mainWindow);
    // The links are extracted while the capture is built, so the coroutine keeps no reference to
    // arguments. hadWindow separates two null cases: started without a window, where start-up goes
    // on, and a window destroyed before the coroutine ran, where it stops.
    spawn(
        [window, hadWindow = mainWindow != nullptr,
         links = LaunchLinks::fromArguments(arguments)]() -> QCoro::Task<> {
            AppEnv::uat();
            FlavorConfig::setEnv(AppEnv::dev());
            if (hadWindow && !window)
                co_return;
            auto started = startApp(window.data());
            // Links wait for startApp to finish; if it throws, they are not handled.
            co_await started;
            // The links the program was started with, once the root screen is up.
            for (const QString &link : links)
                LaunchLinks::handle(link);
        },
        QStringLiteral("start-up"));
}

} // namespace zara
