#pragma once

#include <qcoro/qcorotask.h>

class QWidget;

namespace zara {

class App;

// The start-up steps after the environment is selected: module registry, service
// registrations, the window's start geometry, the tray icon and menu, then the root screen built
// into mainWindow (when given). The window and tray ports come from the service locator. Fails
// (and shows no root screen) when a step fails.
QCoro::Task<> startApp(QWidget *mainWindow);

// Builds the root screen into mainWindow and returns it.
App *showRootScreen(QWidget *mainWindow);

} // namespace zara
