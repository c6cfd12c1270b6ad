#pragma once

#include <QObject>
#include <QString>
#include <QTcpServer>
#include <optional>

class QTcpSocket;

namespace zara::test {

// A plain HTTP server on 127.0.0.1 whose answer to every GET is a 200 with a body that does not
// end: chunks of chunkBytes every intervalMs (0: as fast as the client reads), optionally under
// a Content-Length header that it never reaches. It stops sending after sendCap bytes per
// connection (so that a client without limits is not fed for ever) and keeps the connection
// open. For the size limits and overall deadlines of downloads.
class DribblingHttpServer final : public QObject
{
public:
    struct Pace
    {
        qint64 chunkBytes = 64 * 1024;
        int intervalMs = 0;
        std::optional<qint64> announcedLength;
        qint64 sendCap = qint64(64) * 1024 * 1024;
    };

    explicit DribblingHttpServer(Pace pace, QObject *parent = nullptr);

    // "http://127.0.0.1:<port>" followed by path.
    QString url(const QString &path) const;
    // The body bytes sent so far over all connections.
    qint64 bytesSent() const { return m_sent; }

private:
    void accept();
    void feed(QTcpSocket *socket);

    Pace m_pace;
    QTcpServer m_server;
    qint64 m_sent = 0;
};

} // namespace zara::test
