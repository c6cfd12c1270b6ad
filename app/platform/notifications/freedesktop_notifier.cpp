/*
 * Shows desktop notifications through D-Bus calls and turns the server's signals into activated()
 * and closed(). Method calls go through one coroutine, which awaits the reply and throws on an
 * error. initialize() belongs before notify(): it stores the application name, learns whether
 * bodies need escaping and subscribes to the signals. The id that notify() answers is what the
 * signals later carry, so a caller can match a click to its notification.
 */
#include "platform/notifications/freedesktop_notifier.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QFileInfo>
#include <QVariantMap>
#include <qcoro/qcorosignal.h>
#include <stdexcept>

namespace zara {

DesktopNotifier::~DesktopNotifier() = default;

const QString FreedesktopNotifier::Service = QStringLiteral("org.freedesktop.Notifications");
const QString FreedesktopNotifier::Path = QStringLiteral("/org/freedesktop/Notifications");
const QString FreedesktopNotifier::Interface = QStringLiteral("org.freedesktop.Notifications");

namespace {

// Sends a call and waits for its answer without blocking the event loop; throws on an error.
QCoro::Task<QDBusMessage> freedesktopCall(QDBusConnection bus, QDBusMessage message)
{
    if (!bus.isConnected())
        throw std::runtime_error("no session bus");
    // Waits at most 5000 ms; a timeout arrives as an error message and throws below like any other
    // error.
    QDBusPendingCall pending = bus.asyncCall(message, 5000);
    QDBusPendingCallWatcher watcher(pending);
    // A call that has already finished is read at once, without suspending. Otherwise the watcher,
    // a local of the coroutine, lives on across the wait.
    if (!watcher.isFinished())
        co_await qCoro(&watcher, &QDBusPendingCallWatcher::finished);
    const QDBusMessage reply = watcher.reply();
    if (reply.type() != QDBusMessage::ReplyMessage)
        throw std::runtime_error(("notification server: " + reply.errorMessage()).toStdString());
    co_return reply;
}

} // namespace

QDBusConnection FreedesktopNotifier::userSessionBus()
{
    // The address variable is tried first, then the socket: a runtime folder of /run/user/1000
    // leads to unix:path=/run/user/1000/bus.
    if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        return QDBusConnection::sessionBus();
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    const QString socket = runtime + QStringLiteral("/bus");
    if (!runtime.isEmpty() && QFileInfo(socket).exists())
        return QDBusConnection::connectToBus(QStringLiteral("unix:path=") + socket,
                                             QStringLiteral("zara-notifications"));
    // Nothing was connected under this name, so the object reports itself as not connected and
    // freedesktopCall() throws on it.
    return QDBusConnection(QStringLiteral("zara-no-session-bus"));
}

FreedesktopNotifier::FreedesktopNotifier(QDBusConnection bus, QObject *parent)
    : DesktopNotifier(parent)
    , m_bus(std::move(bus))
{
}

QCoro::Task<> FreedesktopNotifier::initialize(QString appName)
{
    m_appName = appName;
    auto reply = freedesktopCall(
        m_bus, QDBusMessage::createMethodCall(Service, Path, Interface,
                                              QStringLiteral("GetServerInformation")));
    // The content of the answer is not used; awaiting it matters because it throws when no server
    // replies.
    co_await reply;
    // A server that takes markup in bodies would read chat text as markup; a server that does
    // not tell is taken to show bodies as plain text.
    m_bodyMarkup = false;
    // Unlike the call above, a failure here does not end initialize().
    try {
        auto capabilities = freedesktopCall(
            m_bus, QDBusMessage::createMethodCall(Service, Path, Interface,
                                                  QStringLiteral("GetCapabilities")));
        const QDBusMessage answer = co_await capabilities;
        const QList<QVariant> values = answer.arguments();
        m_bodyMarkup = !values.isEmpty() &&
                       values.first().toStringList().contains(QStringLiteral("body-markup"));
    } catch (const std::exception &) {
        m_bodyMarkup = false;
    }
    // A repeated initialize() keeps the subscriptions it already has. Both signals must be
    // connected for m_listening to become true.
    if (!m_listening) {
        // SLOT() is matched as text at run time, so a change to a slot's name or parameter types
        // must be repeated here; the compiler will not notice a mismatch.
        m_listening = m_bus.connect(Service, Path, Interface, QStringLiteral("ActionInvoked"), this,
                                    SLOT(onActionInvoked(quint32, QString))) &&
                      m_bus.connect(Service, Path, Interface, QStringLiteral("NotificationClosed"),
                                    this, SLOT(onNotificationClosed(quint32, quint32)));
        if (!m_listening)
            throw std::runtime_error("cannot follow the notification server's signals");
    }
}

QCoro::Task<quint32> FreedesktopNotifier::notify(QString title, QString body)
{
    QDBusMessage message =
        QDBusMessage::createMethodCall(Service, Path, Interface, QStringLiteral("Notify"));
    // app name, replaced id, icon, summary, body, actions, hints, expiry (server's default)
    const QString shownBody = m_bodyMarkup ? body.toHtmlEscaped() : body;
    // Order and integer types are part of the D-Bus signature, hence the explicit casts. Replaced
    // id 0 asks for a new notification. Actions are a flat list of key and label pairs, here
    // "default" labelled with the title.
    message << m_appName << quint32(0) << QString() << title << shownBody
            << QStringList{QStringLiteral("default"), title} << QVariantMap() << qint32(-1);
    auto call = freedesktopCall(m_bus, message);
    const QDBusMessage reply = co_await call;
    const QList<QVariant> values = reply.arguments();
    // An answer without a usable id throws, so the caller does not get a default 0 that no signal
    // would match.
    if (values.isEmpty() || !values.first().canConvert<quint32>())
        throw std::runtime_error("notification server gave no id");
    co_return values.first().value<quint32>();
}

// Keys other than "default" are dropped. The id is not compared with those notify() gave out, so
// receivers have to match it themselves.
void FreedesktopNotifier::onActionInvoked(quint32 id, const QString &actionKey)
{
    if (actionKey == QLatin1String("default"))
        Q_EMIT activated(id);
}

// The reason is discarded: expiry and dismissal by the user look the same to receivers.
void FreedesktopNotifier::onNotificationClosed(quint32 id, quint32)
{
    Q_EMIT closed(id);
}

} // namespace zara
