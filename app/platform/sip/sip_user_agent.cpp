/*
 * Drives one SIP account over a replaceable transport. Opening the connection queues a
 * registration, and pumpRegistration sends the queued REGISTER requests one by one, each answer
 * starting the next. Incoming requests are offered to the existing calls first, and what no call
 * claims is answered here or becomes a new call. A lost connection fails the open transactions,
 * drops the calls and starts the reconnect timer, which opens the same transport object again. The
 * m_stopping flag keeps this cycle from restarting while stop waits for the unregistration. State
 * changes reach the listeners through notify.
 */
#include "platform/sip/sip_user_agent.h"

#include "platform/guarded_zone.h"
#include "platform/sip/sip_address.h"
#include "platform/sip/sip_digest.h"
#include "platform/sip/sip_error.h"
#include "platform/sip/sip_message.h"
#include "platform/sip/sip_transaction_layer.h"
#include "platform/sip/sip_ua_call.h"
#include "platform/sip/sip_user_agent_listener.h"
#include "platform/sip/sip_websocket_transport.h"

#include <QDebug>
#include <QRandomGenerator>
#include <qcoro/qcorosignal.h>

namespace zara {

namespace {

// Shared by the OPTIONS answer, the 405 refusal and decorate, so all of them announce the same
// methods.
const QByteArray allowedMethods = "INVITE, ACK, CANCEL, BYE, UPDATE, NOTIFY, OPTIONS, INFO";

} // namespace

SipUserAgent::SipUserAgent(SipMediaSessionFactory media, TransportFactory transports,
                           QObject *parent)
    : QObject(parent)
    , m_mediaFactory(std::move(media))
    , m_transportFactory(std::move(transports))
{
    // An empty factory would throw when start calls it, so the WebSocket transport fills the gap.
    if (!m_transportFactory) {
        m_transportFactory = [](const SipUserAgentSettings &s) -> std::unique_ptr<SipTransport> {
            return std::make_unique<SipWebSocketTransport>(s.webSocketUrl, s.extraAuthorities);
        };
    }
    // Both timers fire once and are armed again by the event that needs them: a granted
    // registration or a lost connection.
    m_refreshTimer.setSingleShot(true);
    m_refreshTimer.setTimerType(Qt::PreciseTimer);
    connect(&m_refreshTimer, &QTimer::timeout, this, &SipUserAgent::registerAccount);
    m_reconnectTimer.setSingleShot(true);
    connect(&m_reconnectTimer, &QTimer::timeout, this, &SipUserAgent::openTransport);
}

SipUserAgent::~SipUserAgent()
{
    m_stopping = true;
    // Loops over calls run on a copy, because forgetCall may shrink m_calls while a call is being
    // handled.
    const auto calls = m_calls;
    for (const auto &call : calls)
        call->detach();
    m_calls.clear();
    if (m_transport) {
        // Closing can emit closed at once, so the agent stops listening before it closes.
        m_transport->disconnect(this);
        m_transport->close();
    }
    // The transaction layer was built on a reference to the transport, so it has to go first.
    m_transactions.reset();
}

std::chrono::milliseconds SipUserAgent::reconnectDelay(int attempt, std::chrono::milliseconds first,
                                                       std::chrono::milliseconds max, double jitter)
{
    qint64 delay = first.count();
    // Doubling stops once the maximum is reached, so a high attempt count cannot overflow the
    // delay. With 2000 and 60000 ms, attempt 3 gives 16000, and attempt 5 reaches 64000 and is cut
    // to 60000.
    for (int i = 0; i < attempt && delay < max.count(); ++i)
        delay *= 2;
    delay = std::min<qint64>(delay, max.count());
    // Jitter only shortens the delay: 0.5 takes off a tenth, turning 60000 ms into 54000.
    return std::chrono::milliseconds(qint64(double(delay) * (1.0 - 0.2 * jitter)));
}

QCoro::Task<> SipUserAgent::start(SipUserAgentSettings settings)
{
    // The old settings must stay in place until stop has finished, since it still needs their
    // domain and unregisterWait.
    if (m_transport) {
        auto stopping = stop();
        co_await stopping;
    }
    m_settings = std::move(settings);
    m_stopping = false;
    m_reconnectAttempt = 0;
    m_registerQueue.clear();
    // These three values stay the same for the whole run, across refreshes and reconnects. The
    // contact user also lets onRegisterResponse find this agent's own binding among the contacts
    // the server lists.
    m_contactUser = SipTransactionLayer::randomToken(8);
    m_registerCallId = SipTransactionLayer::randomToken(20);
    m_registerTag = SipTransactionLayer::randomToken(10);
    const QUrl &url = m_settings.webSocketUrl;
    // On a refusal no transport exists yet, so isRunning stays false and the other methods see a
    // stopped agent. A "sips:" account is refused too, as only the "sip:" prefix passes.
    if (!url.isValid() ||
        (url.scheme() != QLatin1String("ws") && url.scheme() != QLatin1String("wss")) ||
        !m_settings.sipUri.startsWith(QLatin1String("sip:")) || domain().isEmpty()) {
        qWarning().noquote() << "SIP user agent: unusable settings, not connecting:"
                             << url.toString(QUrl::RemoveUserInfo);
        co_return;
    }
    m_transport = m_transportFactory(m_settings);
    m_transactions =
        std::make_unique<SipTransactionLayer>(*m_transport, m_settings.transactionTimeout);
    connect(m_transport.get(), &SipTransport::opened, this, &SipUserAgent::onTransportOpened);
    connect(m_transport.get(), &SipTransport::closed, this, &SipUserAgent::onTransportClosed);
    connect(m_transactions.get(), &SipTransactionLayer::requestReceived, this,
            &SipUserAgent::onRequest);
    connect(m_transactions.get(), &SipTransactionLayer::malformedMessage, this,
            [](const QString &error) {
                qWarning().noquote() << "SIP user agent: malformed message dropped:" << error;
            });
    // Only begins the attempt; success or failure arrives later through opened or closed.
    openTransport();
}

QCoro::Task<> SipUserAgent::stop()
{
    if (!m_transport)
        co_return;
    // Set before anything else, so that a drop during the wait below neither reconnects nor
    // registers.
    m_stopping = true;
    m_reconnectTimer.stop();
    m_refreshTimer.stop();
    const auto calls = m_calls;
    for (const auto &call : calls)
        call->hangup();
    // A REGISTER still in flight may yet succeed, so it needs an unregistration as much as a
    // finished one does.
    if (m_transport->isOpen() &&
        (m_registration == SipRegistrationState::registered || m_registerInFlight)) {
        // Replaces whatever was queued. If a REGISTER is in flight, its answer pumps the queue and
        // sends this one; the answer to this one finds the queue empty and emits registrationIdle.
        m_registerQueue = {false};
        QTimer guard;
        guard.setSingleShot(true);
        // The guard emits the same signal, so a server that never answers holds up the stop for
        // unregisterWait at most.
        connect(&guard, &QTimer::timeout, this, &SipUserAgent::registrationIdle);
        guard.start(m_settings.unregisterWait);
        pumpRegistration();
        auto idle = qCoro(this, &SipUserAgent::registrationIdle);
        co_await idle;
    }
    if (!m_transport)
        co_return; // stopped meanwhile
    // Emptying the member first makes isRunning false and turns registerAccount and
    // pumpRegistration into no-ops for anything called during the teardown. The local pointer
    // keeps the transport alive until the transaction layer that refers to it is gone.
    std::unique_ptr<SipTransport> transport = std::move(m_transport);
    transport->disconnect(this);
    transport->close(); // an explicit close frame
    m_transactions->failAll(503, "Service Unavailable");
    m_transactions.reset();
    m_registerQueue.clear();
    m_registerInFlight = false;
    setTransportState(SipTransportState::disconnected);
    // Covers an agent whose unregistration was not answered; after an answered one the state has
    // already changed.
    if (m_registration == SipRegistrationState::registered)
        setRegistrationState(SipRegistrationState::unregistered);
    // Deletion waits for the event loop, in case one of the transport's own signals is still on
    // the call stack.
    transport.release()->deleteLater();
}

void SipUserAgent::openTransport()
{
    if (!m_transport || m_stopping)
        return;
    setTransportState(SipTransportState::connecting);
    m_transport->open();
}

bool SipUserAgent::isConnected() const
{
    return m_transport && m_transport->isOpen();
}

void SipUserAgent::onTransportOpened()
{
    // The next drop starts again from the first delay.
    m_reconnectAttempt = 0;
    setTransportState(SipTransportState::connected);
    registerAccount();
}

void SipUserAgent::onTransportClosed(const QString &error)
{
    // A requested stop does its own cleanup and must not arm the reconnect timer.
    if (m_stopping || !m_transport)
        return;
    qWarning().noquote() << "SIP user agent: connection lost:" << error;
    m_refreshTimer.stop();
    // Old wishes are void, because onTransportOpened queues a fresh registration.
    m_registerQueue.clear();
    m_transactions->failAll(503, "Service Unavailable");
    // Left set, this flag would make pumpRegistration return early after the reconnect and nothing
    // would register.
    m_registerInFlight = false;
    dropCalls();
    setTransportState(SipTransportState::disconnected);
    if (m_registration == SipRegistrationState::registered)
        setRegistrationState(SipRegistrationState::unregistered);
    const double jitter = QRandomGenerator::global()->generateDouble();
    // The counter rises after use, so the first drop waits for attempt 0: between 1600 and 2000 ms
    // with the default settings.
    m_reconnectTimer.start(reconnectDelay(m_reconnectAttempt++, m_settings.reconnectFirstDelay,
                                          m_settings.reconnectMaxDelay, jitter));
}

void SipUserAgent::dropCalls()
{
    const auto calls = m_calls;
    // Calls that were already established count as ended, those still being set up as failed.
    for (const auto &call : calls)
        call->finish(call->isEstablished() ? CallSipState::ended : CallSipState::failed, 0);
}

// ---- registration (RFC 3261 section 10) ----

void SipUserAgent::registerAccount()
{
    // A stopping agent only unregisters: a REGISTER asked meanwhile (a listener answering the
    // unregistration) would be cut off by the close and reported as a failed registration.
    if (!m_transport || m_stopping)
        return;
    // Only the last wish is compared, so repeats collapse while a change of mind is kept: [true]
    // stays [true], but [false] becomes [false, true]. The request in flight has left the queue
    // and does not count.
    if (m_registerQueue.isEmpty() || !m_registerQueue.last())
        m_registerQueue.append(true);
    pumpRegistration();
}

void SipUserAgent::unregisterAccount()
{
    if (!m_transport)
        return;
    // Otherwise a refresh falling due would register the account again.
    m_refreshTimer.stop();
    if (m_registerQueue.isEmpty() || m_registerQueue.last())
        m_registerQueue.append(false);
    pumpRegistration();
}

void SipUserAgent::pumpRegistration()
{
    // While connecting, the wish stays queued and goes out once onTransportOpened pumps the queue.
    if (m_registerInFlight || !m_transport || !m_transport->isOpen())
        return;
    if (m_registerQueue.isEmpty()) {
        // Signals that nothing is queued or in flight, which is what stop waits for.
        Q_EMIT registrationIdle();
        return;
    }
    const bool registering = m_registerQueue.takeFirst();
    m_registerInFlight = true;
    m_registerAuthAttempts = 0;
    SipMessage request = SipMessage::request("REGISTER", "sip:" + domain());
    request.addHeader("From", localAddress() + ";tag=" + m_registerTag);
    request.addHeader("To", localAddress());
    request.addHeader("Call-ID", m_registerCallId);
    // The number rises with each REGISTER, authenticated repeats included, and start does not
    // reset it.
    request.addHeader("CSeq", QByteArray::number(++m_registerSeq) + " REGISTER");
    request.addHeader("Contact", contact());
    // Zero asks the server to remove the binding for this contact.
    request.addHeader("Expires",
                      registering ? QByteArray::number(m_settings.registerExpires) : "0");
    decorate(request);
    sendRegister(request, registering);
}

void SipUserAgent::sendRegister(SipMessage request, bool registering)
{
    // The callback owns a copy of the request, which it can complete with credentials and send
    // again. m_registerInFlight stays set through such repeats, so no other REGISTER slips in
    // between.
    m_transactions->sendRequest(request, [this, request, registering](const SipMessage &r) mutable {
        // Provisional answers settle nothing; the final one is still to come.
        if (r.statusCode() < 200)
            return;
        if (r.statusCode() == 401 || r.statusCode() == 407) {
            // One answer per challenge; a second challenge only counts when it says the nonce
            // went stale, else the credentials were refused.
            const QByteArray challenge =
                r.header(r.statusCode() == 407 ? "Proxy-Authenticate" : "WWW-Authenticate");
            const bool stale = challenge.contains("stale=true") || challenge.contains("stale=TRUE");
            // At most three answers in all: the first challenge takes the counter to 1, two stale
            // ones take it to 3, and a further one is handled as a failure. addCredentials stands
            // last because it changes the request.
            if ((m_registerAuthAttempts == 0 || stale) && m_registerAuthAttempts < 3 &&
                addCredentials(request, r)) {
                ++m_registerAuthAttempts;
                // The repeat is a new request and needs a higher number; the digest does not cover
                // CSeq, so changing it afterwards is fine.
                request.setHeader("CSeq", QByteArray::number(++m_registerSeq) + " REGISTER");
                sendRegister(request, registering);
                return;
            }
        }
        onRegisterResponse(r, registering);
    });
}

void SipUserAgent::onRegisterResponse(const SipMessage &response, bool registering)
{
    // Cleared before listeners are told, so a registration they ask for can go out at once; the
    // pump at the end then finds it in flight and returns.
    m_registerInFlight = false;
    const int status = response.statusCode();
    if (status >= 200 && status < 300) {
        if (registering) {
            // The lifetime comes from the agent's own Contact entry, then from the Expires header,
            // and last from the value that was requested. A missing or unreadable number becomes 0
            // and falls through to the next source.
            int granted = m_settings.registerExpires;
            for (const QByteArray &c : response.headerValues("Contact")) {
                if (SipAddress::parse(c).uri.contains(m_contactUser)) {
                    granted = SipMessage::parameter(c, "expires").value_or(QByteArray()).toInt();
                    break;
                }
            }
            if (granted <= 0 && response.hasHeader("Expires"))
                granted = response.header("Expires").toInt();
            if (granted <= 0)
                granted = m_settings.registerExpires;
            // Refresh before it lapses: half a minute early, or half way for short ones.
            const int refreshIn = granted > 60 ? granted - 30 : std::max(1, granted / 2);
            m_refreshTimer.start(refreshIn * m_settings.registrationSecond);
            // Reported even when unchanged, so listeners also hear of each successful refresh.
            setRegistrationState(SipRegistrationState::registered, true);
        } else {
            m_refreshTimer.stop();
            setRegistrationState(SipRegistrationState::unregistered, true);
        }
    } else if (registering) {
        qWarning().noquote() << "SIP user agent: registration failed:" << status
                             << response.reasonPhrase();
        // No refresh follows a refusal; the next attempt comes from a registerAccount call or a
        // new connection.
        m_refreshTimer.stop();
        setRegistrationState(SipRegistrationState::registrationFailed, true);
    } else {
        // A refused unregistration is still reported as unregistered.
        setRegistrationState(SipRegistrationState::unregistered, true);
    }
    // Sends the next queued wish or announces that registration is idle.
    pumpRegistration();
}

// ---- calls ----

std::shared_ptr<SipUaCall> SipUserAgent::call(const QString &target)
{
    if (!isConnected())
        throw SipError("the SIP connection is not up");
    const QByteArray text = target.trimmed().toUtf8();
    // These characters would break the URI or the header lines it is written into.
    if (text.isEmpty() || text.contains(' ') || text.contains('<') || text.contains('>') ||
        text.contains('"') || text.contains('\r') || text.contains('\n'))
        throw SipError("not a call target: " + target.toStdString());
    const QByteArray uri =
        text.startsWith("sip:") || text.startsWith("sips:") ? text : "sip:" + text + '@' + domain();
    auto call = SipUaCall::outgoing(this, uri, m_mediaFactory());
    // Listed before its first state is set, so code that runs on that change already finds it in
    // calls().
    m_calls.append(call);
    call->setState(CallSipState::initiation);
    spawn([call]() { return call->placeInvite(); }, QStringLiteral("SIP call"));
    return call;
}

void SipUserAgent::onRequest(const SipMessage &request)
{
    const auto calls = m_calls;
    for (const auto &call : calls) {
        // The first call that claims the request ends the search.
        if (call->handleRequest(request))
            return;
    }
    const QByteArray &method = request.method();
    // An ACK is never answered in SIP, not even when it matches no call.
    if (method == "ACK")
        return;
    if (method == "OPTIONS") {
        SipMessage ok = SipTransactionLayer::responseTo(request, 200, "OK",
                                                        SipTransactionLayer::randomToken(10));
        ok.addHeader("Allow", allowedMethods);
        ok.addHeader("Accept", "application/sdp");
        ok.addHeader("Supported", "timer");
        m_transactions->sendResponse(request, ok);
        return;
    }
    const QByteArray tag = SipTransactionLayer::randomToken(10);
    // A To tag means the request belongs to a dialog, and no call claimed it; a CANCEL here has no
    // INVITE to cancel. Testing this before the method gives a late BYE a 481 rather than a 405.
    if (!request.toTag().isEmpty() || method == "CANCEL") {
        m_transactions->sendResponse(
            request,
            SipTransactionLayer::responseTo(request, 481, "Call/Transaction Does Not Exist", tag));
        return;
    }
    if (method != "INVITE") {
        SipMessage refused =
            SipTransactionLayer::responseTo(request, 405, "Method Not Allowed", tag);
        refused.addHeader("Allow", allowedMethods);
        m_transactions->sendResponse(request, refused);
        return;
    }
    // Reliable provisional responses are not offered (RFC 3262 section 4).
    for (const QByteArray &required : request.headerValues("Require")) {
        if (required.trimmed().compare("100rel", Qt::CaseInsensitive) == 0) {
            SipMessage refused =
                SipTransactionLayer::responseTo(request, 420, "Bad Extension", tag);
            refused.addHeader("Unsupported", "100rel");
            m_transactions->sendResponse(request, refused);
            return;
        }
    }
    // From here on the call sees later requests first, through the loop at the top.
    auto call = SipUaCall::incoming(this, request, m_mediaFactory());
    m_calls.append(call);
    call->setState(CallSipState::initiation);
}

// ---- SipCallHost ----

QByteArray SipUserAgent::localUri() const
{
    return m_settings.sipUri.toUtf8();
}

QByteArray SipUserAgent::localAddress() const
{
    SipAddress address;
    address.displayName = m_settings.displayName.toUtf8();
    address.uri = localUri();
    return address.toString();
}

QByteArray SipUserAgent::domain() const
{
    return SipAddress::hostOf(localUri());
}

QByteArray SipUserAgent::contact() const
{
    // Without a transaction layer there is no Via host to use.
    const QByteArray host = m_transactions ? m_transactions->viaHost() : QByteArray("invalid");
    return "<sip:" + m_contactUser + '@' + host + ";transport=ws>";
}

void SipUserAgent::decorate(SipMessage &request) const
{
    // The other headers are added without a check, so a request should pass through here once;
    // sendRegister repeats the decorated request without calling this again.
    if (!request.hasHeader("Max-Forwards"))
        request.addHeader("Max-Forwards", "70");
    request.addHeader("User-Agent", m_settings.userAgent.toUtf8());
    request.addHeader("Allow", allowedMethods);
    request.addHeader("Supported", "timer, outbound");
}

bool SipUserAgent::addCredentials(SipMessage &request, const SipMessage &challenge)
{
    // A proxy and a server use different header pairs: 407 goes with the Proxy- names, 401 with
    // the plain ones.
    const bool proxy = challenge.statusCode() == 407;
    const auto parsed = SipDigest::parseChallenge(
        challenge.header(proxy ? "Proxy-Authenticate" : "WWW-Authenticate"));
    // An unusable challenge leaves the request untouched, and the caller treats the answer as
    // final.
    if (!parsed)
        return false;
    SipDigest::Answer answer;
    answer.username = m_settings.authorizationUser.toUtf8();
    answer.password = m_settings.password.toUtf8();
    answer.method = request.method();
    answer.uri = request.requestUri();
    answer.body = request.body();
    // Replaces earlier credentials, so a repeat after a stale nonce carries only the new answer.
    request.setHeader(proxy ? "Proxy-Authorization" : "Authorization",
                      SipDigest::authorization(*parsed, answer));
    return true;
}

template <typename F> void SipUserAgent::notify(F &&f)
{
    // Listeners may add or remove listeners while being told. The copy keeps the loop valid, and
    // the check below skips one removed meanwhile; one added meanwhile hears from the next report
    // on.
    const auto listeners = m_listeners;
    for (SipUserAgentListener *listener : listeners) {
        if (m_listeners.contains(listener))
            f(listener);
    }
}

void SipUserAgent::reportCallState(const std::shared_ptr<SipUaCall> &call, CallSipState state)
{
    notify([&](SipUserAgentListener *l) { l->callStateChanged(call, state); });
}

void SipUserAgent::forgetCall(const SipUaCall *call)
{
    // Drops the agent's share of the call, which destroys it if nobody else holds one.
    m_calls.removeIf([call](const std::shared_ptr<SipUaCall> &c) { return c.get() == call; });
}

void SipUserAgent::setTransportState(SipTransportState state)
{
    if (m_transportState == state)
        return;
    // Stored before the report, so a listener asking the agent reads the new state.
    m_transportState = state;
    notify([&](SipUserAgentListener *l) { l->transportStateChanged(state); });
}

void SipUserAgent::setRegistrationState(SipRegistrationState state, bool always)
{
    // Callers pass always to report the outcome of a REGISTER even if the state stays the same.
    if (m_registration == state && !always)
        return;
    m_registration = state;
    notify([&](SipUserAgentListener *l) { l->registrationStateChanged(state); });
}

void SipUserAgent::addListener(SipUserAgentListener *listener)
{
    // The list holds plain pointers and owns nothing, so a listener must be removed before it is
    // destroyed.
    if (listener && !m_listeners.contains(listener))
        m_listeners.append(listener);
}

void SipUserAgent::removeListener(SipUserAgentListener *listener)
{
    m_listeners.removeAll(listener);
}

} // namespace zara
