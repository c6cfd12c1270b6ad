#pragma once

#include "platform/sip/sip_transport.h"

#include <QList>
#include <QSslCertificate>
#include <QUrl>
#include <memory>

class QWebSocket;

namespace zara {

// SIP over a WebSocket (RFC 7118): offers the subprotocol "sip", sends each message as one text
// frame, and always verifies the server's certificate; extra authorities (a company's own, or a
// test run's) are trusted in addition to the system's, never instead of verification.
class SipWebSocketTransport final : public SipTransport
{
    Q_OBJECT

public:
    SipWebSocketTransport(QUrl url, QList<QSslCertificate> extraAuthorities,
                          QObject *parent = nullptr);
    ~SipWebSocketTransport() override;

    void open() override;
    void close() override;
    bool isOpen() const override;
    void send(const QByteArray &message) override;
    QByteArray viaTransport() const override;

    // What the server agreed to in the handshake (empty before `opened`).
    QString acceptedSubprotocol() const;

    // The largest message taken from the server, as large as a SIP message over UDP can be; a
    // larger one closes the connection.
    static constexpr qint64 maxMessageSize = 65535;

private:
    void retire();

    QUrl m_url;
    QList<QSslCertificate> m_extraAuthorities;
    QWebSocket *m_socket = nullptr;
    QString m_lastError;
};

} // namespace zara
