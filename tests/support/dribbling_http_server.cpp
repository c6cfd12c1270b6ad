/*
 * Accepts plain TCP connections on a free localhost port and answers the first bytes of each with
 * a 200 head, then starts a timer that calls feed until the connection goes. Per-connection
 * progress lives in the socket's dynamic properties, while m_sent adds up all connections.
 */
#include "support/dribbling_http_server.h"

#include <QTcpSocket>
#include <QTimer>
#include <algorithm>

namespace zara::test {

namespace {

// The server keeps at most this much waiting in a socket: it sends as the client reads.
constexpr qint64 dribbleBacklog = 1024 * 1024;

} // namespace

DribblingHttpServer::DribblingHttpServer(Pace pace, QObject *parent)
    : QObject(parent)
    , m_pace(pace)
{
    m_server.listen(QHostAddress::LocalHost);
    connect(&m_server, &QTcpServer::newConnection, this, &DribblingHttpServer::accept);
}

QString DribblingHttpServer::url(const QString &path) const
{
    return QStringLiteral("http://127.0.0.1:%1%2").arg(m_server.serverPort()).arg(path);
}

void DribblingHttpServer::accept()
{
    while (QTcpSocket *socket = m_server.nextPendingConnection()) {
        socket->setParent(this);
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        // The head goes once the request has come; the body follows at the pace.
        connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
            socket->readAll();
            // A request may come in several reads; only the first one sends the head and starts a
            // pacer.
            if (socket->property("answered").toBool())
                return;
            socket->setProperty("answered", true);
            QByteArray head = "HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\n";
            if (m_pace.announcedLength)
                head += "Content-Length: " + QByteArray::number(*m_pace.announcedLength) + "\r\n";
            head += "\r\n";
            socket->write(head);
            // Owned by the socket, so the pacing ends when the connection is deleted.
            auto *pacer = new QTimer(socket);
            pacer->setInterval(m_pace.intervalMs);
            connect(pacer, &QTimer::timeout, socket, [this, socket] { feed(socket); });
            pacer->start();
        });
    }
}

// Queues one chunk per tick, cut to what is left under sendCap: with chunkBytes 65536 and sendCap
// 100000, the second chunk is 34464 bytes. Bytes count as sent once queued, even if the client has
// not read them.
void DribblingHttpServer::feed(QTcpSocket *socket)
{
    const qint64 already = socket->property("sentBytes").toLongLong();
    if (already >= m_pace.sendCap || socket->bytesToWrite() > dribbleBacklog)
        return;
    const qint64 size = std::min(m_pace.chunkBytes, m_pace.sendCap - already);
    socket->write(QByteArray(size, 'x'));
    socket->setProperty("sentBytes", already + size);
    m_sent += size;
}

} // namespace zara::test
