#include "platform/connectivity/network_connectivity_checker.h"

#include "platform/deployment_settings.h"

#include <QDeadlineTimer>
#include <QTcpSocket>
#include <QUrl>
#include <qcoro/qcorosignal.h>

namespace zara {

NetworkConnectivityChecker::NetworkConnectivityChecker(TargetProvider fallbackTarget,
                                                       std::chrono::milliseconds timeout)
    : m_fallbackTarget(std::move(fallbackTarget))
    , m_timeout(timeout)
{
}

QString NetworkConnectivityChecker::target() const
{
    const QString configured =
        deploymentSetting("ZARA_CONNECTIVITY_HOST", QStringLiteral("connectivity"),
                          QStringLiteral("host"))
            .trimmed();
    if (!configured.isEmpty())
        return configured;
    return m_fallbackTarget ? m_fallbackTarget().trimmed() : QString();
}

bool NetworkConnectivityChecker::parseTarget(const QString &target, QString &host, quint16 &port)
{
    if (target.isEmpty())
        return false;
    // Parse as the authority of a URL so that IPv6 brackets, ports and stray characters are
    // handled by one strict parser.
    QUrl url;
    url.setScheme(QStringLiteral("tcp"));
    url.setAuthority(target, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty() || !url.userInfo().isEmpty())
        return false;
    const int parsedPort = url.port(443);
    if (parsedPort <= 0 || parsedPort > 65535)
        return false;
    host = url.host();
    port = quint16(parsedPort);
    return true;
}

QCoro::Task<bool> NetworkConnectivityChecker::hasConnection()
{
    QString host;
    quint16 port = 0;
    if (!parseTarget(target(), host, port))
        co_return false;

    QTcpSocket socket;
    socket.connectToHost(host, port);
    // Follow the socket's state until it is connected or has given up (a refused connection
    // ends at once instead of running into the time-out).
    QDeadlineTimer deadline(m_timeout);
    while (socket.state() != QAbstractSocket::ConnectedState &&
           socket.state() != QAbstractSocket::UnconnectedState && !deadline.hasExpired()) {
        co_await qCoro(&socket, &QAbstractSocket::stateChanged,
                       std::chrono::milliseconds(deadline.remainingTime()));
    }
    const bool connected = socket.state() == QAbstractSocket::ConnectedState;
    socket.abort();
    co_return connected;
}

} // namespace zara
