#pragma once

#include <QStringList>

class QWidget;

namespace zara {

// Entry point of `app`. The host calls it once, after it has made the application object and
// its main window (titled "ZARA App"), with the command-line arguments (of which only launch
// links are read, handled once the root screen is up). It installs the logger of uncaught errors,
// registers the window and tray ports in the service locator (unless the host registered its own
// WindowManager and TrayIcon first: the host finds them there afterwards, to follow tray clicks),
// then starts start-up in the guarded zone and returns; the host then runs the event loop. The root
// screen is built inside mainWindow.
void appMain(QWidget *mainWindow, const QStringList &arguments);

} // namespace zara
