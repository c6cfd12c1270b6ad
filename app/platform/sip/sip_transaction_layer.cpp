/*
 * Matches SIP responses to the requests they answer and recognises repeated incoming requests,
 * between the transport's raw bytes and the user agent. Outgoing requests wait in m_clients and
 * incoming ones in m_servers, both keyed by Via branch and method, with a timer on each entry.
 * Received bytes pass through onMessage(), which parses them and hands them to onResponse() or
 * onRequest(). A client entry ends through finishClient(), whether by a final response, a timeout
 * or failAll(), so its handler gets one final response.
 */
#include "platform/sip/sip_transaction_layer.h"

#include "platform/sip/sip_transport.h"

#include <QRandomGenerator>
#include <QTimer>

namespace zara {

namespace {

// The method is part of the key because a CANCEL carries the same branch as the INVITE it cancels.
QByteArray keyOf(const QByteArray &branch, const QByteArray &method)
{
    return branch + ' ' + method;
}

} // namespace

// The host name in Via is random and made once per layer; the ".invalid" domain never resolves.
// The transport must outlive this object, which sends through it directly.
SipTransactionLayer::SipTransactionLayer(SipTransport &transport, std::chrono::milliseconds timeout,
                                         QObject *parent)
    : QObject(parent)
    , m_transport(transport)
    , m_timeout(timeout)
    , m_viaHost(randomToken(12) + ".invalid")
{
    connect(&m_transport, &SipTransport::messageReceived, this, &SipTransactionLayer::onMessage);
}

SipTransactionLayer::~SipTransactionLayer() = default;

QByteArray SipTransactionLayer::randomToken(int length)
{
    static const char alphabet[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    // sizeof counts the closing NUL, so 1 is taken off and the index runs from 0 to 35.
    QByteArray token(length, '0');
    for (char &c : token)
        c = alphabet[QRandomGenerator::global()->bounded(int(sizeof(alphabet) - 1))];
    return token;
}

QByteArray SipTransactionLayer::newBranch()
{
    return "z9hG4bK" + randomToken(16); // the magic cookie of RFC 3261 section 8.1.1.7
}

QByteArray SipTransactionLayer::via(const QByteArray &branch) const
{
    return "SIP/2.0/" + m_transport.viaTransport() + ' ' + m_viaHost + ";branch=" + branch;
}

// Returns the branch in use, so that the caller can pass it again where a request must share it,
// as a CANCEL does. A Via already in the request is replaced.
QByteArray SipTransactionLayer::sendRequest(SipMessage request, ResponseHandler handler,
                                            QByteArray branch)
{
    if (branch.isEmpty())
        branch = newBranch();
    request.removeHeader("Via");
    request.prependHeader("Via", via(branch));
    const QByteArray key = keyOf(branch, request.method());
    auto *timer = new QTimer(this);
    timer->setSingleShot(true);
    // The lambda keeps the key and not an iterator, since the table may change before the timer
    // fires. The handler then gets a 408 made here, as if the far end had sent it.
    connect(timer, &QTimer::timeout, this, [this, key] {
        const auto it = m_clients.constFind(key);
        if (it != m_clients.cend())
            finishClient(key, responseTo(it->request, 408, "Request Timeout"));
    });
    timer->start(m_timeout);
    // Stored before sending, so that a response or failure that arrives during send() finds its
    // entry. The stored copy holds the new Via, which the ACK for a failure needs.
    m_clients.insert(key, Client{request, std::move(handler), timer});
    m_transport.send(request.serialize());
    return branch;
}

// For the ACK of a 2xx, which is a transaction of its own and so gets a new branch. No entry is
// made, because an ACK is not answered.
void SipTransactionLayer::sendAck(SipMessage ack)
{
    ack.removeHeader("Via");
    ack.prependHeader("Via", via(newBranch()));
    m_transport.send(ack.serialize());
}

void SipTransactionLayer::sendResponse(const SipMessage &request, const SipMessage &response)
{
    const QByteArray key = keyOf(request.viaBranch(), request.method());
    auto it = m_servers.find(key);
    if (it == m_servers.end()) {
        auto *timer = new QTimer(this);
        timer->setSingleShot(true);
        connect(timer, &QTimer::timeout, this, [this, key] { removeServer(key); });
        timer->start(m_timeout);
        it = m_servers.insert(key, Server{std::nullopt, timer});
    }
    // The latest response replaces the one before: after 180 and then 200, a repeated request is
    // answered with the 200.
    it->lastResponse = response;
    m_transport.send(response.serialize());
}

void SipTransactionLayer::failAll(int statusCode, const QByteArray &reason)
{
    // A handler may send or finish other requests, so the loop runs over a copy of the keys and
    // looks each one up again. Requests added meanwhile are not failed.
    const auto keys = m_clients.keys();
    for (const QByteArray &key : keys) {
        const auto it = m_clients.constFind(key);
        if (it != m_clients.cend())
            finishClient(key, responseTo(it->request, statusCode, reason));
    }
}

SipMessage SipTransactionLayer::responseTo(const SipMessage &request, int statusCode,
                                           const QByteArray &reason, const QByteArray &toTag)
{
    SipMessage response = SipMessage::response(statusCode, reason);
    for (const auto &h : request.headers()) {
        const QByteArray name = SipMessage::canonicalName(h.name);
        // Via is copied for every status, in order, so that the response finds its way back.
        // Record-Route is copied from 101 to 299: a 180 carries it, a 100 or a 486 does not.
        if (name == "via" || name == "record-route" && statusCode > 100 && statusCode < 300)
            response.addHeader(h.name, h.value);
    }
    response.addHeader("From", request.header("From"));
    QByteArray to = request.header("To");
    // A tag that the request already carries is kept, since it names an existing dialog. A 100
    // gets none.
    if (!toTag.isEmpty() && request.toTag().isEmpty() && statusCode > 100)
        to += ";tag=" + toTag;
    response.addHeader("To", to);
    response.addHeader("Call-ID", request.callId());
    response.addHeader("CSeq", request.header("CSeq"));
    return response;
}

void SipTransactionLayer::onMessage(const QByteArray &bytes)
{
    if (bytes.trimmed().isEmpty())
        return; // keep-alive (RFC 5626 CRLF)
    QString error;
    const auto message = SipMessage::parse(bytes, &error);
    if (!message) {
        Q_EMIT malformedMessage(error);
        return;
    }
    if (message->isResponse())
        onResponse(*message);
    else
        onRequest(*message);
}

void SipTransactionLayer::onResponse(const SipMessage &response)
{
    const QByteArray key = keyOf(response.viaBranch(), response.cseqMethod());
    const auto it = m_clients.find(key);
    if (it == m_clients.end())
        return; // late or stray response
    if (response.statusCode() < 200) {
        // The handler is copied because it may change m_clients while it runs, which would
        // invalidate `it`. The entry stays, as a final response is still to come.
        const ResponseHandler handler = it->handler;
        handler(response);
        return;
    }
    if (it->request.method() == "INVITE" && response.statusCode() >= 300) {
        // RFC 3261 section 17.1.1.3: the transaction acknowledges a failure itself.
        const SipMessage &invite = it->request;
        // This ACK repeats the Via, and so the branch, of the INVITE, while To comes from the
        // response because the far end added its tag there. A 408 made by the timer does not pass
        // here and sends no ACK.
        SipMessage ack = SipMessage::request("ACK", invite.requestUri());
        ack.addHeader("Via", invite.headerValues("Via").value(0));
        for (const QByteArray &route : invite.headerValues("Route"))
            ack.addHeader("Route", route);
        ack.addHeader("From", invite.header("From"));
        ack.addHeader("To", response.header("To"));
        ack.addHeader("Call-ID", invite.callId());
        ack.addHeader("CSeq", QByteArray::number(invite.cseqNumber()) + " ACK");
        ack.addHeader("Max-Forwards", "70");
        m_transport.send(ack.serialize());
    }
    finishClient(key, response);
}

void SipTransactionLayer::finishClient(const QByteArray &key, const SipMessage &finalResponse)
{
    const auto it = m_clients.find(key);
    if (it == m_clients.end())
        return;
    // The entry is removed before the handler runs, so the handler can start new requests and a
    // second final response finds nothing. The timer is deleted later because this may run inside
    // its own timeout signal.
    Client client = std::move(*it);
    m_clients.erase(it);
    client.timer->deleteLater();
    if (client.handler)
        client.handler(finalResponse);
}

void SipTransactionLayer::removeServer(const QByteArray &key)
{
    const auto it = m_servers.find(key);
    if (it == m_servers.end())
        return;
    // Called from this timer's own timeout, so it must not be deleted at once.
    it->timer->deleteLater();
    m_servers.erase(it);
}

void SipTransactionLayer::onRequest(const SipMessage &request)
{
    const QByteArray branch = request.viaBranch();
    if (request.method() == "ACK") {
        // The ACK of a non-2xx final answer belongs to the INVITE transaction and ends there.
        const auto invite = m_servers.constFind(keyOf(branch, "INVITE"));
        if (invite != m_servers.cend() && invite->lastResponse &&
            invite->lastResponse->statusCode() >= 300)
            return;
        Q_EMIT requestReceived(request);
        return;
    }
    const auto it = m_servers.constFind(keyOf(branch, request.method()));
    if (!branch.isEmpty() && it != m_servers.cend()) {
        // A repeated request gets the last response again and is not reported twice. If there is
        // no answer yet, it is dropped.
        if (it->lastResponse)
            m_transport.send(it->lastResponse->serialize());
        return;
    }
    if (!branch.isEmpty()) {
        // Remember the request so that a repetition is recognised even before an answer.
        auto *timer = new QTimer(this);
        timer->setSingleShot(true);
        const QByteArray key = keyOf(branch, request.method());
        connect(timer, &QTimer::timeout, this, [this, key] { removeServer(key); });
        timer->start(m_timeout);
        m_servers.insert(key, Server{std::nullopt, timer});
    }
    // The entry exists by now, so a listener that answers at once through sendResponse() fills it
    // in. A request without a branch has no entry at this point and is reported on each arrival.
    Q_EMIT requestReceived(request);
}

} // namespace zara
