#pragma once

#include "platform/tray/tray_menu_item.h"
#include "platform/window/window_options.h"

#include <QList>
#include <QSize>
#include <QString>
#include <memory>
#include <qcoro/qcorotask.h>

namespace zara {

class TrayIcon;
class WindowManager;

// The desktop half of start-up: the main window's start geometry and listener, and the tray
// icon with its menu.
class DesktopSetup final
{
public:
    // The size the window starts with and cannot be made smaller than (logical pixels).
    static constexpr QSize windowSize{500, 700};

    static WindowOptions windowOptions();
    // The tray menu: show, hide, a separator and exit, labelled in Vietnamese in every language.
    static QList<TrayMenuItem> trayMenuItems();
    // The tray icon file in the asset folder beside the executable, or the copy built into the
    // program when the program runs without its asset folder.
    static QString trayIconPath();

    // Waits for the window facility and puts the window into its start geometry; then starts,
    // without waiting for it, the step that fixes the minimum size, registers the window
    // listener, shows the window and focuses it.
    static QCoro::Task<> prepareWindow(std::shared_ptr<WindowManager> window);
    // The step started by prepareWindow.
    static void readyToShow(WindowManager &window);
    // Sets the tray icon and then its menu.
    static QCoro::Task<> prepareTray(std::shared_ptr<TrayIcon> tray);
};

} // namespace zara
