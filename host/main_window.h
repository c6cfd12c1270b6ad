#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>

namespace zara {

class WindowManager;

// The program's one top-level window, titled "ZARA App"; the application builds its screens
// inside it. The host keeps the desktop's commands for itself: closing hides the window to the
// tray (without a taskbar entry) while the desktop shows a tray; without one there would be no
// way back, so closing ends the program as the tray's exit does; minimising first sets the window
// back to 500 x 700 device pixels; restoring gives the taskbar entry back and raises it. The
// application's own listeners never see the close command. The title bar takes the desktop's
// colour scheme of the moment the window is made.
class MainWindow final : public QWidget
{
    Q_OBJECT
public:
    static constexpr QPoint StartOrigin{10, 10};
    static constexpr QSize StartSize{500, 700};

    MainWindow();
    ~MainWindow() override;

    // The window port over this window, shared with the application.
    std::shared_ptr<WindowManager> windowManager() const { return m_manager; }

    // Shows the window (restoring it when minimised), raises, activates and focuses it. Its
    // taskbar presence is left as it is.
    void bringToFront();
    // The tray's own way back: the taskbar entry returns, then bringToFront().
    void showFromTray();
    void hideToTray();
    // Whether the desktop shows a tray at the moment of a close (by default it does).
    void setTrayShown(std::function<bool()> trayShown) { m_trayShown = std::move(trayShown); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void onStateChange(Qt::WindowStates old);

    std::shared_ptr<WindowManager> m_manager;
    std::function<bool()> m_trayShown;
    bool m_raising = false;
    bool m_darkTitleBar = false;
};

} // namespace zara
