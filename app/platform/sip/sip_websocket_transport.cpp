/*
 * Carries SIP messages over a QWebSocket, one message per WebSocket message. Each open builds a
 * new socket, and its signals are turned into opened, messageReceived and closed. m_socket names
 * the current socket only: it is cleared before a socket is given up, so late signals from an old
 * one are not taken for the new one's. A requested close reports an empty error, a lost connection
 * a text.
 */
#include "platform/sip/sip_websocket_transport.h"

#include "platform/tls_trust.h"

#include <QSslConfiguration>
#include <QTimer>
#include <QWebSocket>
#include <QWebSocketHandshakeOptions>

namespace zara {

SipTransport::~SipTransport() = default;

SipWebSocketTransport::SipWebSocketTransport(QUrl url, QList<QSslCertificate> extraAuthorities,
                                             QObject *parent)
    : SipTransport(parent)
    , m_url(std::move(url))
    , m_extraAuthorities(std::move(extraAuthorities))
{
}

SipWebSocketTransport::~SipWebSocketTransport()
{
    retire();
}

void SipWebSocketTransport::retire()
{
    if (!m_socket)
        return;
    // The member is cleared and the signals cut before the abort, which could otherwise report a
    // closed connection. Deletion is deferred because the disconnected handler calls this from
    // within the socket's own signal.
    QWebSocket *socket = m_socket;
    m_socket = nullptr;
    socket->disconnect(this);
    if (socket->state() != QAbstractSocket::UnconnectedState)
        socket->abort();
    socket->deleteLater();
}

void SipWebSocketTransport::open()
{
    // A reconnect starts from a fresh socket, and errors of the last attempt must not colour this
    // one.
    retire();
    m_lastError.clear();
    m_socket = new QWebSocket(QString(), QWebSocketProtocol::VersionLatest, this);
    m_socket->setMaxAllowedIncomingMessageSize(maxMessageSize);
    m_socket->setMaxAllowedIncomingFrameSize(maxMessageSize);
    if (m_url.scheme() == QLatin1String("wss")) {
        QSslConfiguration ssl = trustedTlsConfiguration();
        ssl.setPeerVerifyMode(QSslSocket::VerifyPeer);
        // Added to the configured authorities, not put in their place.
        if (!m_extraAuthorities.isEmpty())
            ssl.addCaCertificates(m_extraAuthorities);
        m_socket->setSslConfiguration(ssl);
    }
    QWebSocket *socket = m_socket;
    connect(socket, &QWebSocket::connected, this, [this] { Q_EMIT opened(); });
    connect(socket, &QWebSocket::textMessageReceived, this,
            [this](const QString &text) { Q_EMIT messageReceived(text.toUtf8()); });
    connect(socket, &QWebSocket::binaryMessageReceived, this,
            [this](const QByteArray &bytes) { Q_EMIT messageReceived(bytes); });
    // The errors are only recorded, not ignored, so Qt still ends the handshake.
    connect(socket, &QWebSocket::sslErrors, this, [this](const QList<QSslError> &errors) {
        QStringList texts;
        for (const QSslError &e : errors)
            texts += e.errorString();
        m_lastError = texts.join(QStringLiteral("; "));
    });
    connect(socket, QOverload<QAbstractSocket::SocketError>::of(&QWebSocket::error), this,
            [this, socket](QAbstractSocket::SocketError) {
                // Keeps the first cause: a certificate error noted above says more than the
                // general failure that follows it.
                if (m_lastError.isEmpty())
                    m_lastError = socket->errorString();
            });
    connect(socket, &QWebSocket::disconnected, this, [this, socket] {
        if (socket != m_socket)
            return;
        // Everything needed from the socket is read before it is retired. By the time closed is
        // emitted m_socket is null, so a receiver may call open again at once.
        QString error = m_lastError;
        if (error.isEmpty() && socket->closeCode() != QWebSocketProtocol::CloseCodeNormal)
            error = socket->closeReason().isEmpty() ? QStringLiteral("connection closed")
                                                    : socket->closeReason();
        retire();
        Q_EMIT closed(error.isEmpty() ? QStringLiteral("connection closed") : error);
    });

    QWebSocketHandshakeOptions options;
    // RFC 7118 names this subprotocol for SIP over WebSocket.
    options.setSubprotocols({QStringLiteral("sip")});
    socket->open(QNetworkRequest(m_url), options);
}

void SipWebSocketTransport::close()
{
    if (!m_socket)
        return;
    QWebSocket *socket = m_socket;
    m_socket = nullptr;
    // Without this the handler set in open could still run on a socket already given up.
    socket->disconnect(this);
    if (socket->state() == QAbstractSocket::ConnectedState) {
        // Close frame first; the socket goes once the server has answered it.
        connect(socket, &QWebSocket::disconnected, socket, &QObject::deleteLater);
        socket->close(QWebSocketProtocol::CloseCodeNormal);
        // Bounds the wait for a server that never answers the close. The socket is the timer's
        // context, so nothing runs if it has been deleted before.
        QTimer::singleShot(3000, socket, [socket] {
            socket->abort();
            socket->deleteLater();
        });
    } else {
        socket->abort();
        socket->deleteLater();
    }
    // Emitted at once, before the closing handshake is over.
    Q_EMIT closed(QString());
}

bool SipWebSocketTransport::isOpen() const
{
    return m_socket && m_socket->state() == QAbstractSocket::ConnectedState;
}

void SipWebSocketTransport::send(const QByteArray &message)
{
    // A message sent while not connected is dropped without a report.
    if (isOpen())
        m_socket->sendTextMessage(QString::fromUtf8(message));
}

QByteArray SipWebSocketTransport::viaTransport() const
{
    return m_url.scheme() == QLatin1String("wss") ? "WSS" : "WS";
}

QString SipWebSocketTransport::acceptedSubprotocol() const
{
    // Empty as long as there is no socket.
    return m_socket ? m_socket->subprotocol() : QString();
}

} // namespace zara
