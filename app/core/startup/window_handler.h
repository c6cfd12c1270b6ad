#pragma once

#include <QObject>
#include <QPointer>

namespace zara {

class WindowManager;

// The main window's listener: closing the window hides it and takes it off the taskbar; the
// program goes on with its tray icon until the tray's exit.
class WindowHandler final : public QObject
{
    Q_OBJECT
public:
    // Listens to window for as long as window lives (it becomes the handler's parent).
    explicit WindowHandler(WindowManager *window);

    void onWindowClose();

private:
    QPointer<WindowManager> m_window;
};

} // namespace zara
