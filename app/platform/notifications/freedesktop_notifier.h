#pragma once

#include "platform/notifications/desktop_notifier.h"

#include <QDBusConnection>

namespace zara {

// Desktop notifications over the session bus (org.freedesktop.Notifications): every
// notification offers the "default" action, which the notification server invokes when the
// notification is clicked. No process is started for a notification. Bodies are text: a server
// that reads markup in them gets them escaped, so they show as written.
class FreedesktopNotifier final : public DesktopNotifier
{
    Q_OBJECT
public:
    static const QString Service;
    static const QString Path;
    static const QString Interface;

    explicit FreedesktopNotifier(QDBusConnection bus, QObject *parent = nullptr);

    // The user's session bus when the desktop names one (DBUS_SESSION_BUS_ADDRESS, or the bus
    // socket in the runtime folder); otherwise a connection that is not connected. The bus
    // library is never left to start a bus daemon of its own.
    static QDBusConnection userSessionBus();

    // Asks the server for its information: fails when no server answers on the bus.
    QCoro::Task<> initialize(QString appName) override;
    QCoro::Task<quint32> notify(QString title, QString body) override;

private Q_SLOTS:
    void onActionInvoked(quint32 id, const QString &actionKey);
    void onNotificationClosed(quint32 id, quint32 reason);

private:
    QDBusConnection m_bus;
    QString m_appName;
    bool m_listening = false;
    // The server reads markup in bodies ("body-markup"): bodies are sent escaped.
    bool m_bodyMarkup = false;
};

} // namespace zara
