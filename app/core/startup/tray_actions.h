#pragma once

#include <QString>
#include <memory>
#include <qcoro/qcorotask.h>

namespace zara {

class TrayIcon;
class WindowManager;

// The application's answers to its tray icon: a click brings the window back in front, in the
// taskbar and focused; the menu's "show" does the same, "hide" hides the window, "exit" ends the
// program (ProgramExit); any other key is only printed.
class TrayActions final
{
public:
    // Follows the tray's clicks and menu choices for as long as both live.
    static void attach(std::shared_ptr<TrayIcon> tray, std::shared_ptr<WindowManager> window);

    static void onMenuItem(const std::shared_ptr<WindowManager> &window, const QString &key);
    // Shows the window, puts it in the taskbar, waits 100 ms, lifts it above the other windows
    // (always-on-top on, then off) and focuses it.
    static QCoro::Task<> focusApp(std::shared_ptr<WindowManager> window);
};

} // namespace zara
