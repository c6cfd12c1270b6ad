#pragma once

#include <QObject>
#include <QPointer>
#include <memory>

class QMenu;

namespace zara {

class MainWindow;
class TrayIcon;

// The host's answer to clicks on the tray icon: a left click brings the window back with its
// taskbar entry; a right click opens the host's own menu at the cursor, "Hiện cửa sổ" (bring
// the window to the front) and "Thoát" (end the program with exit code 0).
class HostTrayMenu final : public QObject
{
    Q_OBJECT
public:
    HostTrayMenu(TrayIcon &tray, MainWindow &window, QObject *parent = nullptr);
    ~HostTrayMenu() override;

    // The menu opened by the last right click, while it is open.
    QMenu *openMenu() const;

private:
    void popUp();

    QPointer<MainWindow> m_window;
    std::unique_ptr<QMenu> m_menu;
};

} // namespace zara
