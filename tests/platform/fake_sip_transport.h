#pragma once

#include "platform/sip/sip_message.h"
#include "platform/sip/sip_transport.h"

#include <QList>
#include <QTimer>
#include <optional>

namespace zara::test {

// A transport in memory: opens on the next turn of the event loop, keeps what the agent sent,
// and delivers what the test plays as the server.
class FakeSipTransport final : public SipTransport
{
    Q_OBJECT

public:
    void open() override
    {
        ++opens;
        QTimer::singleShot(0, this, [this] {
            if (refuse) {
                Q_EMIT closed(QStringLiteral("refused"));
                return;
            }
            m_open = true;
            Q_EMIT opened();
        });
    }
    void close() override
    {
        ++explicitCloses;
        if (m_open) {
            m_open = false;
            Q_EMIT closed(QString());
        }
    }
    bool isOpen() const override { return m_open; }
    void send(const QByteArray &message) override
    {
        sent.append(message);
        if (auto parsed = SipMessage::parse(message))
            sentMessages.append(*parsed);
    }
    QByteArray viaTransport() const override { return "WSS"; }

    void deliver(const QByteArray &message) { Q_EMIT messageReceived(message); }
    void deliver(const SipMessage &message) { Q_EMIT messageReceived(message.serialize()); }
    // The server drops the connection.
    void drop()
    {
        m_open = false;
        Q_EMIT closed(QStringLiteral("dropped"));
    }
    // The last message the agent sent that is a request of `method` (or a response when the
    // method is empty and `status` is given).
    std::optional<SipMessage> lastRequest(const QByteArray &method) const
    {
        for (auto it = sentMessages.crbegin(); it != sentMessages.crend(); ++it)
            if (it->isRequest() && it->method() == method)
                return *it;
        return std::nullopt;
    }
    std::optional<SipMessage> lastResponse(int status) const
    {
        for (auto it = sentMessages.crbegin(); it != sentMessages.crend(); ++it)
            if (it->isResponse() && it->statusCode() == status)
                return *it;
        return std::nullopt;
    }

    QList<QByteArray> sent;
    QList<SipMessage> sentMessages;
    int opens = 0;
    int explicitCloses = 0;
    bool refuse = false;

private:
    bool m_open = false;
};

} // namespace zara::test
