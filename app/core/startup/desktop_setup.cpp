/*
 * Prepares the main window and the tray icon during start-up. prepareWindow initializes the window
 * facility, hands it the start options and queues readyToShow, so the caller goes on before the
 * window is shown. prepareTray sets the icon, then a menu whose keys are the ones
 * TrayActions::onMenuItem compares with.
 */
#include "core/startup/desktop_setup.h"

#include "core/startup/window_handler.h"
#include "platform/guarded_zone.h"
#include "platform/tray/tray_icon.h"
#include "platform/window/window_manager.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <chrono>
#include <qcoro/qcorotimer.h>

// Stands outside namespace zara because Q_INIT_RESOURCE declares a global function, which would be
// looked up in the wrong namespace from inside one.
static void initCoreAssets()
{
    Q_INIT_RESOURCE(core_assets);
}

namespace zara {

namespace {
constexpr const char *trayIconAsset = "assets/trays_icon/tray_windows.ico";
// The asset folder of an installed program, inside "data" beside the executable.
constexpr const char *assetFolder = "data/bundle";
} // namespace

WindowOptions DesktopSetup::windowOptions()
{
    WindowOptions options;
    options.size = windowSize;
    options.center = true;
    options.skipTaskbar = false;
    options.titleBarStyle = TitleBarStyle::Normal;
    options.windowButtonVisibility = true;
    return options;
}

QList<TrayMenuItem> DesktopSetup::trayMenuItems()
{
    return {
        TrayMenuItem{QStringLiteral("show"), TrayMenuItem::Type::Normal,
                     QStringLiteral("Hiển thị cửa sổ"), true},
        TrayMenuItem{QStringLiteral("hide"), TrayMenuItem::Type::Normal,
                     QStringLiteral("Ẩn cửa sổ"), true},
        TrayMenuItem::separator(),
        TrayMenuItem{QStringLiteral("exit"), TrayMenuItem::Type::Normal, QStringLiteral("Thoát"),
                     true},
    };
}

// The same relative path serves both places: "data/bundle/assets/trays_icon/tray_windows.ico"
// beside the executable, else ":/assets/trays_icon/tray_windows.ico" in the built-in resources.
QString DesktopSetup::trayIconPath()
{
    const QString installed = QDir(QCoreApplication::applicationDirPath())
                                  .filePath(QString::fromLatin1(assetFolder) + QLatin1Char('/') +
                                            QString::fromLatin1(trayIconAsset));
    if (QFileInfo::exists(installed))
        return installed;
    // The resources must be registered before the ":/" path is used, so this comes before the
    // return.
    initCoreAssets();
    return QStringLiteral(":/") + QString::fromLatin1(trayIconAsset);
}

QCoro::Task<> DesktopSetup::prepareWindow(std::shared_ptr<WindowManager> window)
{
    co_await window->ensureInitialized();
    co_await window->waitUntilReadyToShow(windowOptions());
    spawn(
        [window]() -> QCoro::Task<> {
            // The rest of start-up goes first, so the window shows with its root screen.
            co_await QCoro::sleepFor(std::chrono::milliseconds(0));
            readyToShow(*window);
        },
        QStringLiteral("window ready"));
}

void DesktopSetup::readyToShow(WindowManager &window)
{
    window.setMinimumSize(windowSize);
    window.setResizable(true);
    // The window becomes the handler's parent and deletes it. A second call of readyToShow would
    // add a second listener.
    new WindowHandler(&window);
    window.show();
    window.focus();
}

QCoro::Task<> DesktopSetup::prepareTray(std::shared_ptr<TrayIcon> tray)
{
    tray->setIcon(trayIconPath());
    tray->setContextMenu(trayMenuItems());
    co_return;
}

} // namespace zara
