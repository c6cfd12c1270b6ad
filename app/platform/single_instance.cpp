#include "platform/single_instance.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QStandardPaths>
#include <chrono>
#include <qcoro/qcorolocalsocket.h>

namespace zara {

namespace {

// The request a later copy sends and the running copy's answer; anything else is ignored.
constexpr char Knock[] = "show\n";
constexpr char Answer[] = "ok\n";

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
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            if (socket->bytesAvailable() < qint64(sizeof Knock - 1))
                return;
            const QByteArray request = socket->read(sizeof Knock - 1);
            if (request == QByteArray(Knock)) {
                Q_EMIT activationRequested();
                socket->write(Answer);
                socket->flush();
            }
            socket->disconnectFromServer();
        });
    }
}

QCoro::Task<bool> SingleInstance::knock()
{
    QLocalSocket socket;
    const auto timeout = std::chrono::milliseconds(KnockTimeoutMs);
    if (!co_await qCoro(socket).connectToServer(m_serverName, QIODevice::ReadWrite, timeout))
        co_return false;
    socket.write(Knock);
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
