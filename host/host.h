#pragma once

#include <QObject>
#include <QStringList>
#include <memory>
#include <optional>

namespace zara {

class QtTrayIcon;
class HostTrayMenu;
class MainWindow;
class SingleInstance;

// The program `zara`: keeps to one running copy, makes the main window and the tray icon, starts
// the application inside the window with the command-line arguments, and offers the host's
// channels ("zara.channel", "clipboard_plugin") to it. The caller runs the event loop; the
// program ends only through the tray menu's "Thoát".
class Host final : public QObject
{
    Q_OBJECT
public:
    Host();
    ~Host() override;

    // arguments: the command line without the program path. Answers the exit code when the
    // program must end at once (0 after raising the copy that already runs, 1 when the
    // application could not be started), nothing when the event loop is to run.
    std::optional<int> start(const QStringList &arguments);

    MainWindow *window() const { return m_window.get(); }

private:
    std::unique_ptr<SingleInstance> m_instance;
    std::unique_ptr<MainWindow> m_window;
    std::shared_ptr<QtTrayIcon> m_tray;
    std::unique_ptr<HostTrayMenu> m_trayMenu;
};

} // namespace zara
