#pragma once

#include <QStringList>

class QWidget;

namespace zara {

// Entry point of `app`. The host calls it once, after it has made the application object and
// its main window (titled "ZARA App"), with the command-line arguments. It schedules start-up
// on the event loop and returns at once; the host then runs the event loop. The root screen is
// built inside mainWindow.
void appMain(QWidget *mainWindow, const QStringList &arguments);

} // namespace zara
