#include "platform/single_instance.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QStandardPaths>
#include <chrono>
#include <qcoro/qcorolocalsocket.h>
#if defined(Q_OS_LINUX)
#include <sys/socket.h>
#include <unistd.h>
#endif

namespace zara {

namespace {

// The requests a later copy sends ("show", or "link " and the link, one line each) and the
// running copy's answer; anything else is ignored.
constexpr char Knock[] = "show\n";
constexpr char LinkPrefix[] = "link ";
constexpr char Answer[] = "ok\n";

// Whether the peer of a local socket runs as this process's user. Where the system cannot tell,
// the socket file's owner-only permissions stand alone.
bool singleInstanceSameUser(QLocalSocket *socket)
{
#if defined(Q_OS_LINUX)
    ucred credentials{};
    socklen_t length = sizeof credentials;
    if (getsockopt(int(socket->socketDescriptor()), SOL_SOCKET, SO_PEERCRED, &credentials,
                   &length) != 0)
        return false;
    return credentials.uid == getuid();
#else
    Q_UNUSED(socket);
    return true;
#endif
}

QString runtimeFolder()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    return folder;
}

} // namespace

SingleInstance::SingleInstance(const QString &name, QObject *parent)
    : QObject(parent)
    , m_serverName(runtimeFolder() + QLatin1Char('/') + name)
    , m_lock(runtimeFolder() + QLatin1Char('/') + name + QStringLiteral(".lock"))
{
    // The lock is held for the whole run: only a dead owner makes it stale, never its age.
    m_lock.setStaleLockTime(0);
}

SingleInstance::~SingleInstance()
{
    release();
}

bool SingleInstance::claim()
{
    if (m_lock.isLocked())
        return true;
    if (!m_lock.tryLock(0))
        return false;
    // The lock is ours, so a socket file left at the address is a dead copy's.
    QLocalServer::removeServer(m_serverName);
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, &SingleInstance::answer);
    // Without a listening socket this copy still runs; later copies then start fully.
    m_server->listen(m_serverName);
    return true;
}

void SingleInstance::release()
{
    if (m_server) {
        m_server->close();
        delete m_server;
        m_server = nullptr;
    }
    if (m_lock.isLocked())
        m_lock.unlock();
}

bool SingleInstance::isClaimed() const
{
    return m_lock.isLocked();
}

void SingleInstance::answer()
{
    while (QLocalSocket *socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        if (!singleInstanceSameUser(socket)) {
            socket->disconnectFromServer();
            continue;
        }
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { serve(socket); });
    }
}

void SingleInstance::serve(QLocalSocket *socket)
{
    // One line per connection; what is longer than a message can be is dropped unread.
    const QByteArray pending = socket->peek(MaxMessageBytes);
    const qsizetype end = pending.indexOf('\n');
    if (end < 0) {
        if (pending.size() >= MaxMessageBytes)
            socket->disconnectFromServer();
        return;
    }
    const QByteArray request = socket->read(end + 1);
    bool understood = false;
    QString link;
    if (request == QByteArray(Knock)) {
        understood = true;
    } else if (request.startsWith(LinkPrefix)) {
        link = QString::fromUtf8(request.mid(qsizetype(sizeof LinkPrefix - 1),
                                             request.size() - qsizetype(sizeof LinkPrefix)));
        understood = !link.isEmpty();
    }
    if (understood) {
        Q_EMIT activationRequested();
        if (!link.isEmpty())
            Q_EMIT linkReceived(link);
        socket->write(Answer);
        socket->flush();
    }
    socket->disconnectFromServer();
}

QCoro::Task<bool> SingleInstance::knock(QString link)
{
    QByteArray request = Knock;
    if (!link.isEmpty()) {
        request = QByteArray(LinkPrefix) + link.toUtf8() + '\n';
        // A link that cannot travel stays behind; the knock still goes.
        if (link.contains(QLatin1Char('\n')) || link.contains(QLatin1Char('\r')) ||
            request.size() > MaxMessageBytes)
            request = Knock;
    }
    QLocalSocket socket;
    const auto timeout = std::chrono::milliseconds(KnockTimeoutMs);
    if (!co_await qCoro(socket).connectToServer(m_serverName, QIODevice::ReadWrite, timeout))
        co_return false;
    socket.write(request);
    QByteArray reply;
    while (reply.size() < qsizetype(sizeof Answer - 1)) {
        if (!socket.bytesAvailable() && !co_await qCoro(socket).waitForReadyRead(timeout))
            break;
        reply += socket.readAll();
    }
    // The running copy was reached; its window is up when it answered.
    co_return reply.startsWith(Answer);
}

} // namespace zara
