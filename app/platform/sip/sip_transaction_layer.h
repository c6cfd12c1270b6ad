#pragma once

#include "platform/sip/sip_message.h"

#include <QHash>
#include <QObject>
#include <chrono>
#include <functional>

class QTimer;

namespace zara {

class SipTransport;

// Client and server transactions over a reliable transport (RFC 3261 section 17; no
// retransmission timers are needed, RFC 3261 section 17.1.1.2): matches responses to the
// requests that caused them, answers a repeated request with the last response, acknowledges
// non-2xx final responses to INVITE, and ends a transaction that gets no final response within
// the timeout (64*T1) with a 408 of its own.
class SipTransactionLayer final : public QObject
{
    Q_OBJECT

public:
    using ResponseHandler = std::function<void(const SipMessage &response)>;

    SipTransactionLayer(SipTransport &transport, std::chrono::milliseconds timeout,
                        QObject *parent = nullptr);
    ~SipTransactionLayer() override;

    // Sends `request` in a new client transaction; puts this agent's Via on top with `branch`
    // (a new one when empty) and answers the branch. The handler sees every response,
    // provisional ones included, until the final one.
    QByteArray sendRequest(SipMessage request, ResponseHandler handler, QByteArray branch = {});
    // Sends an ACK for a 2xx, which is no transaction of its own (RFC 3261 section 17.1.1.1).
    void sendAck(SipMessage ack);
    // Sends a response to a received request and keeps it for retransmissions of the request.
    void sendResponse(const SipMessage &request, const SipMessage &response);
    // Ends every pending client transaction with the given status (the transport went away).
    void failAll(int statusCode, const QByteArray &reason);
    // How long a transaction may take (64*T1); also how long a 2xx waits for its ACK.
    std::chrono::milliseconds timeout() const { return m_timeout; }

    // A response to `request` carrying its Via, From, To, Call-ID and CSeq; `toTag` is added
    // to To when it has none.
    static SipMessage responseTo(const SipMessage &request, int statusCode,
                                 const QByteArray &reason, const QByteArray &toTag = {});
    static QByteArray newBranch();
    static QByteArray randomToken(int length = 10);
    QByteArray viaHost() const { return m_viaHost; }

Q_SIGNALS:
    // A new request (not a retransmission, not the ACK of a non-2xx).
    void requestReceived(const zara::SipMessage &request);
    void malformedMessage(const QString &error);

private:
    struct Client
    {
        SipMessage request;
        ResponseHandler handler;
        QTimer *timer = nullptr;
    };
    struct Server
    {
        std::optional<SipMessage> lastResponse;
        QTimer *timer = nullptr;
    };

    void onMessage(const QByteArray &bytes);
    void onResponse(const SipMessage &response);
    void onRequest(const SipMessage &request);
    void finishClient(const QByteArray &key, const SipMessage &finalResponse);
    void removeServer(const QByteArray &key);
    QByteArray via(const QByteArray &branch) const;

    SipTransport &m_transport;
    std::chrono::milliseconds m_timeout;
    QByteArray m_viaHost;
    QHash<QByteArray, Client> m_clients; // branch + ' ' + method
    QHash<QByteArray, Server> m_servers; // branch + ' ' + method
};

} // namespace zara
