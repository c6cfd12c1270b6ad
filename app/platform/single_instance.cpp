#include "platform/single_instance.h"

#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QStandardPaths>
#include <QTimer>
#include <chrono>
#include <qcoro/qcorolocalsocket.h>
#if defined(Q_OS_UNIX)
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace zara {

namespace {

// The requests a later copy sends ("show", or "link " and the link, one line each) and the
// running copy's answer; anything else is ignored.
constexpr char Knock[] = "show\n";
constexpr char LinkPrefix[] = "link ";
constexpr char Answer[] = "ok\n";

// Whether the peer of a local socket (the connecting copy for the listener, the listener for a
// knocking copy) runs as this process's user. Where the system cannot tell, the private folder
// of the socket file stands alone.
bool singleInstanceSameUser(const QLocalSocket &socket)
{
#if defined(Q_OS_LINUX)
    ucred credentials{};
    socklen_t length = sizeof credentials;
    if (getsockopt(int(socket.socketDescriptor()), SOL_SOCKET, SO_PEERCRED, &credentials,
                   &length) != 0)
        return false;
    return credentials.uid == getuid();
#else
    Q_UNUSED(socket);
    return true;
#endif
}

} // namespace

QString SingleInstance::privateRuntimeFolder()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        return {};
#if defined(Q_OS_UNIX)
    struct stat info
    {
    };
    if (::stat(QFile::encodeName(folder).constData(), &info) != 0 || !S_ISDIR(info.st_mode) ||
        info.st_uid != getuid() || (info.st_mode & (S_IRWXG | S_IRWXO)) != 0)
        return {};
#endif
    return folder;
}

SingleInstance::SingleInstance(const QString &name, QObject *parent)
    : QObject(parent)
{
    const QString folder = privateRuntimeFolder();
    if (folder.isEmpty())
        return;
    m_serverName = folder + QLatin1Char('/') + name;
    m_lock = std::make_unique<QLockFile>(m_serverName + QStringLiteral(".lock"));
    // The lock is held for the whole run: only a dead owner makes it stale, never its age.
    m_lock->setStaleLockTime(0);
}

SingleInstance::~SingleInstance()
{
    release();
}

bool SingleInstance::claim()
{
    if (!m_lock)
        return true; // nowhere private to meet: this copy runs on its own
    if (m_lock->isLocked())
        return true;
    if (!m_lock->tryLock(0))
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
    if (m_lock && m_lock->isLocked())
        m_lock->unlock();
}

bool SingleInstance::isClaimed() const
{
    return m_lock && m_lock->isLocked();
}

void SingleInstance::answer()
{
    while (QLocalSocket *socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        if (!singleInstanceSameUser(*socket)) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { serve(socket); });
        // A connection that keeps quiet (or never ends its line) is not kept open.
        QTimer::singleShot(IdleTimeoutMs, socket, [socket] {
            socket->abort();
            socket->deleteLater();
        });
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
    if (m_serverName.isEmpty())
        co_return false;
    QLocalSocket socket;
    const auto timeout = std::chrono::milliseconds(KnockTimeoutMs);
    if (!co_await qCoro(socket).connectToServer(m_serverName, QIODevice::ReadWrite, timeout))
        co_return false;
    // The link goes only to a copy of this user.
    if (!singleInstanceSameUser(socket))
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
