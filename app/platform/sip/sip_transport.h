#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

namespace zara {

// The connection that carries SIP messages for the user agent: one message per frame, reliable
// and ordered (RFC 7118). The WebSocket transport serves the product; tests plug in their own.
class SipTransport : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    ~SipTransport() override;

    // Starts connecting; `opened` or `closed` follows.
    virtual void open() = 0;
    // Closes explicitly (a WebSocket close frame); `closed` follows unless already closed.
    virtual void close() = 0;
    virtual bool isOpen() const = 0;
    virtual void send(const QByteArray &message) = 0;
    // The Via transport token of this connection ("WS" or "WSS").
    virtual QByteArray viaTransport() const = 0;

Q_SIGNALS:
    void opened();
    // The connection ended or could not be made; `error` is empty after an explicit close.
    void closed(const QString &error);
    void messageReceived(const QByteArray &message);
};

} // namespace zara
