/*
 * Checks the size limit on incoming messages over a real loopback WebSocket: a message of exactly
 * the limit is delivered, a larger one closes the connection with an error and is not delivered.
 */
#include "platform/sip/sip_websocket_transport.h"
#include "support/async.h"

#include <QHostAddress>
#include <QWebSocket>
#include <QWebSocketServer>
#include <gtest/gtest.h>

using namespace zara;
using zara::test::waitUntil;

namespace {

// A loopback server that sends each client one message of the size asked for once it connects.
struct OneMessageServer
{
    explicit OneMessageServer(qint64 size)
    {
        // Port 0 lets the system choose a free port, so url() gives a usable address only after
        // this call.
        EXPECT_TRUE(server.listen(QHostAddress::LocalHost, 0));
        QObject::connect(&server, &QWebSocketServer::newConnection, [this, size] {
            QWebSocket *client = server.nextPendingConnection();
            // Ties the socket's life to the server's, so it is deleted with it.
            client->setParent(&server);
            client->sendBinaryMessage(QByteArray(size, 'x'));
        });
    }

    QUrl url() const { return QUrl(QStringLiteral("ws://127.0.0.1:%1").arg(server.serverPort())); }

    QWebSocketServer server{QStringLiteral("sip"), QWebSocketServer::NonSecureMode};
};

} // namespace

TEST(SipWebSocketTransportTest, takesMessagesUpToTheLimitAndClosesOnALargerOne)
{
    struct Case
    {
        qint64 size;
        bool delivered;
    };
    // The first two sizes sit on either side of the limit, one byte apart; the 64 MiB one lies far
    // beyond it.
    for (const Case &c :
         {Case{SipWebSocketTransport::maxMessageSize, true},
          Case{SipWebSocketTransport::maxMessageSize + 1, false}, Case{64 * 1024 * 1024, false}}) {
        SCOPED_TRACE(c.size);
        OneMessageServer server(c.size);
        SipWebSocketTransport transport(server.url(), {});
        // Starts at -1, so that even an empty message could be told from none.
        qint64 received = -1;
        QString closedWith;
        QObject::connect(&transport, &SipTransport::messageReceived,
                         [&](const QByteArray &message) { received = message.size(); });
        QObject::connect(&transport, &SipTransport::closed,
                         [&](const QString &error) { closedWith = error; });
        transport.open();
        // Ends on whichever comes first, message or closing, with ten seconds allowed for the
        // large transfer.
        ASSERT_TRUE(waitUntil([&] { return received >= 0 || !closedWith.isEmpty(); }, 10000));
        if (c.delivered) {
            EXPECT_EQ(received, c.size);
            EXPECT_TRUE(closedWith.isEmpty());
            transport.close();
        } else {
            EXPECT_EQ(received, -1);
            EXPECT_FALSE(closedWith.isEmpty());
            EXPECT_FALSE(transport.isOpen());
        }
    }
}
