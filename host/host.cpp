#include "host/host.h"

#include "core/screens/app_main.h"
#include "core/startup/launch_links.h"
#include "host/host_channel.h"
#include "host/host_trace.h"
#include "host/host_tray_menu.h"
#include "host/main_window.h"
#include "host/paste_clipboard_plugin.h"
#include "platform/channels/messenger_link.h"
#include "platform/service_locator.h"
#include "platform/single_instance.h"
#include "platform/tray/tray_icon.h"
#include "platform/widgets/qt_tray_icon.h"
#include "platform/window/window_manager.h"

#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>

namespace zara {

Host::Host() = default;

Host::~Host()
{
    // The name is given up first, then the window goes, and with it the application's screens.
    m_instance.reset();
    m_trayMenu.reset();
    m_window.reset();
}

std::optional<int> Host::start(const QStringList &arguments)
{
    m_instance = std::make_unique<SingleInstance>(QStringLiteral("ZARAAppSingleInstance"));
    if (!m_instance->claim()) {
        // Another copy runs: bring its window forward and leave; nothing of ours goes with it.
        if (QCoro::waitFor(m_instance->knock(LaunchLinks::fromArguments(arguments).value(0)))) {
            HostTrace::print(QStringLiteral("knocked"));
            return 0;
        }
        // The other copy has no window to raise (yet): this one runs fully.
    }

    m_window = std::make_unique<MainWindow>();
    connect(m_instance.get(), &SingleInstance::activationRequested, m_window.get(),
            &MainWindow::bringToFront);
    connect(m_instance.get(), &SingleInstance::linkReceived, m_window.get(),
            [](const QString &link) { LaunchLinks::handle(link); });
    m_tray = std::make_shared<QtTrayIcon>(QtTrayIcon::MenuOwner::Caller);
    m_trayMenu = std::make_unique<HostTrayMenu>(*m_tray, *m_window);
    m_window->setTrayShown([] { return QtTrayIcon::isSystemTrayAvailable(); });
    // The application sets up the window and tray through these ports.
    ServiceLocator &locator = ServiceLocator::instance();
    locator.registerSingleton<WindowManager>(m_window->windowManager());
    locator.registerSingleton<TrayIcon>(std::static_pointer_cast<TrayIcon>(m_tray));

    try {
        appMain(m_window.get(), arguments);
    } catch (...) {
        return 1;
    }

    BinaryMessenger &hostSide = MessengerLink::global().hostSide();
    HostChannel::registerOn(hostSide, *m_window);
    HostChannel::sendNotificationClick(hostSide, HostChannel::openChatArgument(arguments));
    PasteClipboardPlugin::registerOn(hostSide);

    m_window->show();
    // Closing the window hides it to the tray; then only "Thoát" ends the program.
    QGuiApplication::setQuitOnLastWindowClosed(false);

    if (HostTrace::enabled()) {
        const QJsonArray list = QJsonArray::fromStringList(arguments);
        HostTrace::print(QStringLiteral("started ") +
                         QString::fromUtf8(QJsonDocument(list).toJson(QJsonDocument::Compact)));
        HostTrace::print(QStringLiteral("window ") + QString::number(m_window->winId()));
    }
    return std::nullopt;
}

} // namespace zara
