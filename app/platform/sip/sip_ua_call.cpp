/*
 * Runs one SIP call from its INVITE to its end, as a state machine driven by three inputs: the
 * user's methods, responses coming back through transaction handlers, and far-end requests passed
 * to handleRequest. The flags m_established, m_confirmed and m_finished decide what is allowed,
 * and finish() is the common end point that closes the media and has the host forget the call. A
 * caller goes from outgoing() through placeInvite() to onInviteAccepted(), a callee from
 * incoming() through answer() to the ACK. A call can end while a coroutine is suspended, so
 * coroutines hold a shared pointer to it and look at m_finished or m_host again on resuming.
 */
#include "platform/sip/sip_ua_call.h"

#include "platform/guarded_zone.h"
#include "platform/sip/sip_address.h"
#include "platform/sip/sip_call_host.h"
#include "platform/sip/sip_error.h"
#include "platform/sip/sip_response_waiter.h"
#include "platform/sip/sip_transaction_layer.h"

#include <QDebug>
#include <QPointer>
#include <qcoro/qcorosignal.h>

namespace zara {

namespace {

const QByteArray sdpType = "application/sdp";

} // namespace

// Private, so the factories use new instead of make_shared. No shared pointer owns the object yet,
// so nothing here may call setState() or finish(), which need shared_from_this().
SipUaCall::SipUaCall(SipCallHost *host, Direction direction, std::unique_ptr<SipMediaSession> media)
    : m_host(host)
    , m_direction(direction)
    , m_media(std::move(media))
{
    // Single shot, so each session period has to be started again by a refresh or by its response.
    m_sessionTimer.setSingleShot(true);
    m_ackTimer.setSingleShot(true);
    // Without an ACK for our 2xx within 64*T1 the call is over (RFC 3261 section 13.3.1.4).
    QObject::connect(&m_ackTimer, &QTimer::timeout, &m_ackTimer, [this] { hangup(); });
}

// A call that went through finish() has closed its media already, so SipMediaSession::close() has
// to accept a second call.
SipUaCall::~SipUaCall()
{
    if (m_media)
        m_media->close();
}

QString SipUaCall::directionText() const
{
    return m_direction == Direction::incoming ? QStringLiteral("incoming")
                                              : QStringLiteral("outgoing");
}

// Reads the stored INVITE and not the dialog, so it also works for an outgoing call that nobody
// has answered yet. The far end is in From when it called us and in To when we called it.
QByteArray SipUaCall::remoteUri() const
{
    const QByteArray remote =
        m_direction == Direction::incoming ? m_invite.header("From") : m_invite.header("To");
    return SipAddress::parse(remote).uri;
}

QString SipUaCall::remoteIdentity() const
{
    return QString::fromUtf8(SipAddress::userOf(remoteUri()));
}

QString SipUaCall::remoteDisplayName() const
{
    const QByteArray remote =
        m_direction == Direction::incoming ? m_invite.header("From") : m_invite.header("To");
    return QString::fromUtf8(SipAddress::parse(remote).displayName);
}

// Only builds the call and the fixed part of its INVITE; nothing is sent until placeInvite(). To
// carries no tag because the far end adds its own, and CSeq starts at 1, which onInviteResponse()
// raises for each retry with credentials.
std::shared_ptr<SipUaCall> SipUaCall::outgoing(SipCallHost *host, const QByteArray &target,
                                               std::unique_ptr<SipMediaSession> media)
{
    std::shared_ptr<SipUaCall> call(new SipUaCall(host, Direction::outgoing, std::move(media)));
    call->m_target = target;
    call->m_callId = SipTransactionLayer::randomToken(20);
    call->m_localTag = SipTransactionLayer::randomToken(10);
    SipMessage invite = SipMessage::request("INVITE", target);
    invite.addHeader("From", host->localAddress() + ";tag=" + call->m_localTag);
    invite.addHeader("To", '<' + target + '>');
    invite.addHeader("Call-ID", call->m_callId);
    invite.addHeader("CSeq", "1 INVITE");
    call->m_invite = invite;
    return call;
}

// Leaves m_state at none and reports nothing to the host; the caller gets a call that is already
// ringing at the far end.
std::shared_ptr<SipUaCall> SipUaCall::incoming(SipCallHost *host, const SipMessage &invite,
                                               std::unique_ptr<SipMediaSession> media)
{
    std::shared_ptr<SipUaCall> call(new SipUaCall(host, Direction::incoming, std::move(media)));
    call->m_callId = invite.callId();
    call->m_localTag = SipTransactionLayer::randomToken(10);
    call->m_invite = invite;
    // The dialog exists from the first ringing response on, with our tag in it, so that later
    // requests can be matched to the call. The branch is kept apart because a CANCEL is matched by
    // it and not by the dialog.
    call->m_dialog = SipDialog::asCallee(invite, call->m_localTag);
    call->m_inviteBranch = invite.viaBranch();
    // Ringing at once (RFC 3261 section 13.3.1.1); the user answers later.
    SipMessage ringing = SipTransactionLayer::responseTo(invite, 180, "Ringing", call->m_localTag);
    ringing.addHeader("Contact", host->contact());
    host->transactions().sendResponse(invite, ringing);
    return call;
}

// m_state is the last event reported, not the stage of the call: after mute() it reads muted
// although the call is still streaming. Decisions therefore rest on the flags. Needs a shared
// pointer to own the call.
void SipUaCall::setState(CallSipState state)
{
    m_state = state;
    if (m_host)
        m_host->reportCallState(shared_from_this(), state);
}

// Only the first call has an effect. A status of 0 leaves m_finalStatus as it was, so a BYE after
// a 200 keeps the 200.
void SipUaCall::finish(CallSipState state, int status)
{
    if (m_finished)
        return;
    // Set before anything is reported, so a listener that calls hangup() from the state change
    // comes back at once instead of ending the call twice.
    m_finished = true;
    if (status)
        m_finalStatus = status;
    m_sessionTimer.stop();
    m_ackTimer.stop();
    if (m_media)
        m_media->close();
    // forgetCall() may drop the last other reference, so this one keeps the object alive until the
    // function returns. The state is reported first, while the host still knows the call.
    auto self = shared_from_this();
    setState(state);
    if (m_host)
        m_host->forgetCall(this);
}

// The host is cleared last because finish() needs it to report the final state. The caller must
// hold its own shared pointer across this call, since the one inside finish() is gone by the time
// m_host is written. Coroutines that resume later find m_host null and stop.
void SipUaCall::detach()
{
    finish(m_established ? CallSipState::ended : CallSipState::failed);
    m_host = nullptr;
}

// Does nothing once the agent is gone. The local tag is passed every time, and responseTo() adds
// it only where To has none. A 2xx to an INVITE needs a Contact, as it tells the far end where to
// send its later requests.
void SipUaCall::respond(const SipMessage &request, int status, const QByteArray &reason,
                        const QByteArray &body)
{
    if (!m_host)
        return;
    SipMessage response = SipTransactionLayer::responseTo(request, status, reason, m_localTag);
    if (status >= 200 && status < 300 && request.method() == "INVITE")
        response.addHeader("Contact", m_host->contact());
    if (!body.isEmpty())
        response.setBody(body, sdpType);
    m_host->transactions().sendResponse(request, response);
}

// ---- caller side ----

QCoro::Task<> SipUaCall::placeInvite()
{
    auto self = shared_from_this();
    QByteArray offer;
    try {
        offer = co_await m_media->createOffer(SipMediaDirection::sendrecv);
    } catch (...) {
        GuardedZone::report(std::current_exception(), QStringLiteral("SIP call offer"));
        finish(CallSipState::failed);
        co_return;
    }
    // A hangup during the offer has already finished the call; no INVITE went out, so there is
    // nothing to cancel.
    if (m_finished || !m_host)
        co_return;
    m_invite.addHeader("Contact", m_host->contact());
    m_host->decorate(m_invite);
    m_invite.addHeader("Session-Expires", QByteArray::number(m_host->sessionExpires()));
    m_invite.addHeader("Min-SE", "90");
    m_invite.setBody(offer, sdpType);
    // A weak pointer keeps the pending transaction from prolonging the life of the call.
    std::weak_ptr<SipUaCall> weak = self;
    m_inviteBranch = m_host->transactions().sendRequest(m_invite, [weak](const SipMessage &r) {
        if (auto call = weak.lock())
            call->onInviteResponse(r);
    });
    setState(CallSipState::connecting);
}

// Takes the responses of the current INVITE transaction. Provisional ones move the state, a 2xx
// goes on to onInviteAccepted(), a 401 or 407 may be retried, and the rest end the call with their
// status. On a call already hung up, such as the 487 that follows our CANCEL, finish() does
// nothing.
void SipUaCall::onInviteResponse(const SipMessage &response)
{
    const int status = response.statusCode();
    if (status < 200) {
        // 100 changes neither the state nor m_provisional, so a waiting CANCEL is not released by
        // it.
        if (status == 100)
            return;
        m_provisional = true;
        if (m_cancelPending) {
            sendCancel();
            return;
        }
        if (!m_finished)
            setState(CallSipState::progress);
        return;
    }
    if (status < 300) {
        // The lambda owns the call, so it lives until the coroutine has started and taken its own
        // reference.
        spawn([self = shared_from_this(), response]() { return self->onInviteAccepted(response); },
              QStringLiteral("SIP call accepted"));
        return;
    }
    // Two retries at most: the INVITE goes out with CSeq 1, then 2, then 3, and a third challenge
    // fails the call with its status. No retry is made after a hangup, which would ring the far
    // end again.
    if ((status == 401 || status == 407) && m_host && !m_finished && !m_cancelPending &&
        m_authAttempts < 2) {
        // Works on a copy, so m_invite stays intact when the host has no credentials for the
        // challenge.
        SipMessage retry = m_invite;
        if (m_host->addCredentials(retry, response)) {
            ++m_authAttempts;
            retry.setHeader("CSeq", QByteArray::number(m_invite.cseqNumber() + 1) + " INVITE");
            // The retry is a new transaction. CANCEL and ACK must carry its CSeq number and CANCEL
            // its branch, so both are stored, and m_provisional is cleared because the new INVITE
            // has not had a provisional response yet.
            m_invite = retry;
            m_provisional = false;
            std::weak_ptr<SipUaCall> weak = shared_from_this();
            m_inviteBranch =
                m_host->transactions().sendRequest(m_invite, [weak](const SipMessage &r) {
                    if (auto call = weak.lock())
                        call->onInviteResponse(r);
                });
            return;
        }
    }
    finish(CallSipState::failed, status);
}

// Takes the response by value, because a reference would not outlive the first co_await.
QCoro::Task<> SipUaCall::onInviteAccepted(SipMessage response)
{
    auto self = shared_from_this();
    if (!m_host)
        co_return;
    SipDialog dialog = SipDialog::asCaller(m_invite, response);
    // The ACK goes out before any decision, because the far end repeats its 2xx until it gets one,
    // even if the call is about to be ended.
    m_host->transactions().sendAck(dialog.ack(m_invite.cseqNumber()));
    if (m_dialog) // a second 2xx from another fork: acknowledged, then ended
    {
        SipMessage bye = dialog.request("BYE");
        m_host->decorate(bye);
        m_host->transactions().sendRequest(bye, {});
        co_return;
    }
    m_dialog = dialog;
    m_finalStatus = response.statusCode();
    // The hangup crossed with the 2xx: the far end has answered, so a CANCEL no longer helps and
    // only a BYE ends its side.
    if (m_finished || m_cancelPending) {
        sendBye();
        finish(CallSipState::failed);
        co_return;
    }
    m_established = true;
    m_confirmed = true;
    // For the caller both states come together, since its ACK has already been sent. Stream
    // follows only when the media has taken the answer.
    setState(CallSipState::accepted);
    setState(CallSipState::confirmed);
    startSessionTimer(response, true);
    try {
        co_await m_media->setRemoteDescription(response.body());
    } catch (...) {
        GuardedZone::report(std::current_exception(), QStringLiteral("SIP call answer"));
        hangup();
        co_return;
    }
    if (!m_finished)
        setState(CallSipState::stream);
}

// Must run only after a provisional response and uses m_invite as last sent, so after a retry it
// cancels the retried INVITE. The INVITE's branch is passed on because the far end finds the
// transaction to cancel by it. The CANCEL's own response is ignored.
void SipUaCall::sendCancel()
{
    if (!m_host)
        return;
    // RFC 3261 section 9.1: same Request-URI, Call-ID, From, To, CSeq number and branch.
    SipMessage cancel = SipMessage::request("CANCEL", m_invite.requestUri());
    for (const QByteArray &route : m_invite.headerValues("Route"))
        cancel.addHeader("Route", route);
    cancel.addHeader("From", m_invite.header("From"));
    cancel.addHeader("To", m_invite.header("To"));
    cancel.addHeader("Call-ID", m_invite.callId());
    cancel.addHeader("CSeq", QByteArray::number(m_invite.cseqNumber()) + " CANCEL");
    cancel.addHeader("Max-Forwards", "70");
    m_host->transactions().sendRequest(cancel, {}, m_inviteBranch);
    m_cancelPending = false;
}

// ---- callee side ----

QCoro::Task<> SipUaCall::answer()
{
    auto self = shared_from_this();
    // m_answering turns away a second answer() while the first still waits for the media;
    // m_established is set only after the 200 has gone out.
    if (m_direction != Direction::incoming || m_established || m_finished || m_answering || !m_host)
        throw SipError("the call cannot be answered in its state");
    m_answering = true;
    QByteArray sdp;
    // An INVITE without a body leaves the offer to us: it travels in the 200, and the far end's
    // answer comes in the ACK, where handleRequest() applies it.
    const bool offered = !m_invite.body().isEmpty();
    std::exception_ptr failure;
    try {
        if (offered) {
            const auto direction = SipSdp::answerDirection(SipSdp::direction(m_invite.body()),
                                                           SipMediaDirection::sendrecv);
            auto answering = m_media->createAnswer(m_invite.body(), direction);
            sdp = co_await answering;
        } else {
            auto offering = m_media->createOffer(SipMediaDirection::sendrecv);
            sdp = co_await offering;
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        // The INVITE still needs its final response: 488 for an offer the media cannot serve.
        rejectUnanswerable(failure);
        std::rethrow_exception(failure);
    }
    // A CANCEL or a hangup during the await has already given the INVITE its final response, so a
    // 200 must not follow.
    if (m_finished || !m_host)
        co_return;
    SipMessage ok = SipTransactionLayer::responseTo(m_invite, 200, "OK", m_localTag);
    ok.addHeader("Contact", m_host->contact());
    const QByteArray sessionExpires = m_invite.header("Session-Expires");
    if (!sessionExpires.isEmpty()) {
        // The caller's interval is taken over unchanged, and uac is the refresher unless the
        // INVITE names uas. For example, 1800 becomes 1800;refresher=uac, while 1800;refresher=uas
        // stays as it is.
        const QByteArray refresher =
            SipMessage::parameter(sessionExpires, "refresher").value_or("uac");
        const QByteArray interval = sessionExpires.split(';').value(0).trimmed();
        ok.addHeader("Session-Expires",
                     interval + ";refresher=" + (refresher == "uas" ? QByteArray("uas") : "uac"));
        if (m_invite.headerValues("Supported").contains("timer"))
            ok.addHeader("Require", "timer");
    }
    // decorate() works on requests, so a throwaway request collects the host's headers for copying
    // into the response. Max-Forwards belongs to requests only and is taken out again.
    SipMessage decorated = SipMessage::request("X", "x");
    m_host->decorate(decorated);
    for (const auto &h : decorated.headers())
        ok.addHeader(h.name, h.value);
    ok.removeHeader("Max-Forwards");
    ok.setBody(sdp, sdpType);
    m_host->transactions().sendResponse(m_invite, ok);
    m_established = true;
    m_finalStatus = 200;
    setState(CallSipState::accepted);
    startSessionTimer(ok, false);
    // Runs until an ACK reaches handleRequest(); when it fires, the call is hung up with a BYE.
    m_ackTimer.start(m_host->transactions().timeout());
    // Without an offer in the INVITE the media still lacks the far end's answer, so stream is not
    // reported here.
    if (offered && !m_finished)
        setState(CallSipState::stream);
}

// Only a SipError carrying 488 is passed on as 488; other failures become 500. If the call ended
// in the meantime, the INVITE has no need of another response and only the log line remains.
void SipUaCall::rejectUnanswerable(const std::exception_ptr &failure)
{
    m_answering = false;
    int status = 500;
    QByteArray reason = "Server Internal Error";
    try {
        std::rethrow_exception(failure);
    } catch (const SipError &error) {
        qWarning().noquote() << "SIP: the call cannot be answered:" << error.what();
        if (error.statusCode() == 488) {
            status = 488;
            reason = "Not Acceptable Here";
        }
    } catch (const std::exception &error) {
        qWarning().noquote() << "SIP: the call cannot be answered:" << error.what();
    } catch (...) {
        qWarning().noquote() << "SIP: the call cannot be answered";
    }
    if (m_finished || !m_host)
        return;
    respond(m_invite, status, reason);
    finish(CallSipState::failed, status);
}

// ---- both sides ----

void SipUaCall::hangup()
{
    if (m_finished)
        return;
    if (m_direction == Direction::outgoing && !m_established) {
        // RFC 3261 section 9.1 forbids a CANCEL before the first provisional response, so until
        // then only the wish is recorded.
        if (m_provisional)
            sendCancel();
        else
            m_cancelPending = true; // sent once a provisional answer arrives
        finish(CallSipState::failed, 487);
        return;
    }
    if (m_direction == Direction::incoming && !m_established) {
        respond(m_invite, 486, "Busy Here");
        finish(CallSipState::failed, 486);
        return;
    }
    sendBye();
    finish(CallSipState::ended);
}

void SipUaCall::sendBye()
{
    if (!m_host || !m_dialog)
        return;
    SipMessage bye = m_dialog->request("BYE");
    m_host->decorate(bye);
    m_host->transactions().sendRequest(bye, {});
}

// Sends a request within the dialog and resumes with its final response. It also ends when the far
// end stays silent, because the transaction layer then supplies a 408. One challenge is answered
// with credentials; a second 401 or 407 goes back to the caller as the result.
QCoro::Task<SipMessage> SipUaCall::transact(SipMessage request)
{
    auto self = shared_from_this();
    for (int attempt = 0;; ++attempt) {
        if (!m_host)
            throw SipError("the user agent is gone");
        auto *waiter = new SipResponseWaiter();
        // The handler may outlive the waiter, and the guarded pointer turns null when the waiter
        // is deleted. Provisional responses are dropped so that the await ends on the final one.
        QPointer<SipResponseWaiter> guard = waiter;
        m_host->transactions().sendRequest(request, [guard](const SipMessage &response) {
            if (guard && response.statusCode() >= 200)
                Q_EMIT guard->finished(response);
        });
        const SipMessage response = co_await qCoro(waiter, &SipResponseWaiter::finished);
        waiter->deleteLater();
        const int status = response.statusCode();
        if ((status == 401 || status == 407) && attempt == 0 && m_host && m_dialog &&
            m_host->addCredentials(request, response)) {
            // The retry needs a higher number, and raising it in the dialog keeps later requests
            // above it: with localSeq at 5, the retry goes out as 6 and localSeq stays at 6.
            request.setHeader("CSeq",
                              QByteArray::number(++m_dialog->localSeq) + ' ' + request.method());
            continue;
        }
        co_return response;
    }
}

QCoro::Task<> SipUaCall::hold()
{
    auto task = changeHold(true);
    co_await task;
}

QCoro::Task<> SipUaCall::unhold()
{
    auto task = changeHold(false);
    co_await task;
}

// Sends a re-INVITE with a new direction and changes m_localHold only when the far end has
// accepted it. Throws when the call is not established, when another offer is under way (491) or
// when the far end refuses; asking for the state already in force returns without sending
// anything.
QCoro::Task<> SipUaCall::changeHold(bool hold)
{
    auto self = shared_from_this();
    if (!isEstablished() || !m_dialog || !m_host)
        throw SipError("the call is not established");
    if (m_reInviting)
        throw SipError("another offer is under way", 491);
    if (m_localHold == hold)
        co_return;
    m_reInviting = true;
    const SipMediaDirection wanted =
        hold ? SipMediaDirection::sendonly : SipMediaDirection::sendrecv;
    QByteArray offer;
    try {
        offer = co_await m_media->createOffer(wanted);
    } catch (...) {
        m_reInviting = false;
        throw;
    }
    if (!isEstablished() || !m_host) {
        m_reInviting = false;
        throw SipError("the call ended");
    }
    SipMessage reInvite = m_dialog->request("INVITE");
    reInvite.addHeader("Contact", m_host->contact());
    m_host->decorate(reInvite);
    reInvite.setBody(offer, sdpType);
    const SipMessage response = co_await transact(reInvite);
    // Cleared before the result is looked at, so a refusal leaves the call ready for another
    // attempt.
    m_reInviting = false;
    if (response.statusCode() >= 300)
        throw SipError("the far end refused the offer", response.statusCode());
    if (m_host && m_dialog) {
        m_dialog->refreshTarget(response);
        // The number comes from the response because transact() may have raised the CSeq for a
        // retry, and the ACK has to match the INVITE that was accepted.
        m_host->transactions().sendAck(m_dialog->ack(response.cseqNumber()));
    }
    co_await m_media->setRemoteDescription(response.body());
    if (m_finished)
        co_return;
    // RFC 3264 section 8.2: a refused (port 0) or inactive stream in the answer means no
    // audio either way; the call stays as it was and the caller hears of it.
    if (SipSdp::isAudioRejected(response.body())) {
        qWarning().noquote() << "SIP:" << (hold ? "hold" : "resume")
                             << "refused by the far end's answer:"
                             << SipSdp::describeAudio(response.body());
        throw SipError(hold ? "the far end refused the hold" : "the far end refused the resume",
                       488);
    }
    m_localHold = hold;
    setState(hold ? CallSipState::hold : CallSipState::unHold);
}

void SipUaCall::mute()
{
    if (m_media)
        m_media->setMuted(true);
    m_muted = true;
    setState(CallSipState::muted);
}

void SipUaCall::unmute()
{
    if (m_media)
        m_media->setMuted(false);
    m_muted = false;
    setState(CallSipState::unMuted);
}

void SipUaCall::sendDtmf(const QString &tones, int durationMs, int gapMs)
{
    static const QString allowed = QStringLiteral("0123456789*#ABCDabcd,");
    // The whole string is checked before anything is sent, so one bad tone means that none are
    // played.
    for (const QChar c : tones) {
        if (!allowed.contains(c))
            throw SipError("not a DTMF tone: " + QString(c).toStdString());
    }
    if (!isEstablished())
        throw SipError("the call is not established");
    m_media->sendDtmf(tones, durationMs, gapMs);
}

QCoro::Task<> SipUaCall::refer(const QString &target)
{
    auto self = shared_from_this();
    if (!isEstablished() || !m_dialog || !m_host)
        throw SipError("the call is not established");
    const QByteArray text = target.trimmed().toUtf8();
    // The target is placed between angle brackets in a header, so spaces, quotes, brackets and
    // line breaks are refused: they would end the URI or start another header.
    if (text.isEmpty() || text.contains(' ') || text.contains('<') || text.contains('>') ||
        text.contains('"') || text.contains('\r') || text.contains('\n'))
        throw SipError("not a transfer target: " + target.toStdString());
    const QByteArray uri = text.startsWith("sip:") || text.startsWith("sips:")
                               ? text
                               : "sip:" + text + '@' + m_host->domain();
    SipMessage refer = m_dialog->request("REFER");
    refer.addHeader("Refer-To", '<' + uri + '>');
    refer.addHeader("Referred-By", '<' + m_host->localUri() + '>');
    refer.addHeader("Contact", m_host->contact());
    m_host->decorate(refer);
    // Set before sending, because the first NOTIFY may arrive ahead of the response to the REFER.
    // Success here only means that the request was taken; the call stays up until onNotify() sees
    // a final status.
    m_referPending = true;
    const SipMessage response = co_await transact(refer);
    if (response.statusCode() >= 300) {
        m_referPending = false;
        throw SipError("the far end refused the transfer", response.statusCode());
    }
}

// ---- requests from the far end ----

bool SipUaCall::handleRequest(const SipMessage &request)
{
    const QByteArray &method = request.method();
    // A CANCEL carries the branch of the INVITE it cancels and may lack our tag, so it is matched
    // by branch ahead of the dialog check. Returning false tells the caller that the request
    // belongs to some other call.
    if (method == "CANCEL") {
        if (m_direction != Direction::incoming || request.viaBranch() != m_inviteBranch)
            return false;
        onCancel(request);
        return true;
    }
    if (!m_dialog || !m_dialog->matches(request))
        return false;
    // Handled before the order check because an ACK repeats the CSeq number of its INVITE and
    // would be refused as old. ACKs of later re-INVITEs have another number and change no state
    // here.
    if (method == "ACK") {
        m_ackTimer.stop();
        if (request.cseqNumber() == m_invite.cseqNumber() && m_established && !m_confirmed &&
            !m_finished) {
            m_confirmed = true;
            // Our 200 carried the offer, so this body is the answer. The task is not awaited;
            // confirmed is reported without waiting for the media.
            if (m_invite.body().isEmpty() && !request.body().isEmpty()) {
                auto task = m_media->setRemoteDescription(request.body());
                Q_UNUSED(task);
            }
            setState(CallSipState::confirmed);
        }
        return true;
    }
    // Numbers must rise: after 5, another 5 or a 4 gets a 500 and a 6 is taken. A remoteSeq of 0
    // means that no number is known yet, so the first request passes.
    if (request.cseqNumber() <= m_dialog->remoteSeq && m_dialog->remoteSeq != 0) {
        respond(request, 500, "Server Internal Error"); // out of order (RFC 3261 12.2.2)
        return true;
    }
    m_dialog->remoteSeq = request.cseqNumber();
    if (method == "BYE")
        onBye(request);
    else if (method == "INVITE")
        spawn([self = shared_from_this(), request]() { return self->onReInvite(request); },
              QStringLiteral("SIP re-INVITE"));
    else if (method == "UPDATE")
        onUpdate(request);
    else if (method == "NOTIFY")
        onNotify(request);
    else if (method == "OPTIONS" || method == "INFO")
        respond(request, 200, "OK");
    else
        respond(request, 405, "Method Not Allowed");
    return true;
}

// Two transactions need a response: the CANCEL gets its 200 in any case, and the INVITE gets 487
// only while it is still unanswered.
void SipUaCall::onCancel(const SipMessage &request)
{
    respond(request, 200, "OK");
    if (m_established || m_finished)
        return;
    respond(m_invite, 487, "Request Terminated");
    finish(CallSipState::failed, 487);
}

void SipUaCall::onBye(const SipMessage &request)
{
    respond(request, 200, "OK");
    finish(m_established ? CallSipState::ended : CallSipState::failed);
}

// Answers an offer of the far end, or makes one when the request has no body. Our own hold stays
// in force, since the wanted direction is sendonly while m_localHold is set. The request is taken
// by value as it is needed after the await.
QCoro::Task<> SipUaCall::onReInvite(SipMessage request)
{
    auto self = shared_from_this();
    // Two crossing offers cannot both be answered, so 491 asks the far end to try again later.
    if (m_reInviting || !m_established) {
        respond(request, 491, "Request Pending");
        co_return;
    }
    m_dialog->refreshTarget(request);
    const SipMediaDirection offered = SipSdp::direction(request.body());
    const SipMediaDirection wanted =
        m_localHold ? SipMediaDirection::sendonly : SipMediaDirection::sendrecv;
    QByteArray answerSdp;
    try {
        // One awaited task per branch: GCC 12 destroys the result of a co_await inside a
        // conditional expression twice.
        if (request.body().isEmpty()) {
            auto offering = m_media->createOffer(wanted);
            answerSdp = co_await offering;
        } else {
            auto answering =
                m_media->createAnswer(request.body(), SipSdp::answerDirection(offered, wanted));
            answerSdp = co_await answering;
        }
    } catch (...) {
        respond(request, 488, "Not Acceptable Here");
        co_return;
    }
    // Also covers a null m_host, since detach() finishes the call before clearing it.
    if (m_finished)
        co_return;
    SipMessage ok = SipTransactionLayer::responseTo(request, 200, "OK", m_localTag);
    ok.addHeader("Contact", m_host->contact());
    if (request.hasHeader("Session-Expires"))
        ok.addHeader("Session-Expires", request.header("Session-Expires"));
    ok.setBody(answerSdp, sdpType);
    m_host->transactions().sendResponse(request, ok);
    // For this request we are the server side whoever placed the call, hence false.
    startSessionTimer(ok, false);
    const bool remoteHold =
        offered == SipMediaDirection::sendonly || offered == SipMediaDirection::inactive;
    // Only a change is reported; a re-INVITE that merely refreshes the session leaves the state
    // alone.
    if (remoteHold != m_remoteHold) {
        m_remoteHold = remoteHold;
        setState(remoteHold ? CallSipState::hold : CallSipState::unHold);
    }
}

void SipUaCall::onUpdate(const SipMessage &request)
{
    if (!request.body().isEmpty()) {
        respond(request, 488, "Not Acceptable Here"); // offers come by re-INVITE here
        return;
    }
    SipMessage ok = SipTransactionLayer::responseTo(request, 200, "OK", m_localTag);
    ok.addHeader("Contact", m_host->contact());
    const QByteArray sessionExpires = request.header("Session-Expires");
    if (!sessionExpires.isEmpty()) {
        // The sender of the UPDATE is the uac of this exchange, so naming uac leaves the
        // refreshing with the far end.
        ok.addHeader("Session-Expires",
                     sessionExpires.split(';').value(0).trimmed() + ";refresher=uac");
        ok.addHeader("Require", "timer");
    }
    m_host->transactions().sendResponse(request, ok);
    startSessionTimer(ok, false);
}

void SipUaCall::onNotify(const SipMessage &request)
{
    respond(request, 200, "OK");
    if (!m_referPending || !request.header("Event").startsWith("refer"))
        return;
    // message/sipfrag (RFC 3420): the status line of the transferred call.
    const QList<QByteArray> statusLine = request.body().split('\n').value(0).trimmed().split(' ');
    const int status = statusLine.value(1).toInt();
    if (status >= 200 && status < 300) {
        m_referPending = false;
        hangup();
    } else if (status >= 300) {
        m_referPending = false; // the transfer failed; the call goes on
    }
}

// ---- session timer (RFC 4028) ----

void SipUaCall::startSessionTimer(const SipMessage &withSessionExpires, bool weAreUac)
{
    m_sessionTimer.stop();
    const QByteArray header = withSessionExpires.header("Session-Expires");
    const int interval = header.split(';').value(0).trimmed().toInt();
    if (interval <= 0)
        return;
    const QByteArray refresher = SipMessage::parameter(header, "refresher").value_or("uac");
    m_sessionInterval = interval;
    // The roles belong to the exchange, not to the call: refresher uas with weAreUac false means
    // that we refresh, while uac with false leaves it to the far end.
    m_sessionRefresher = (refresher == "uac") == weAreUac;
    // The timer is reused and the role may have changed; an old connection left in place would
    // hang up or refresh alongside the new one.
    QObject::disconnect(&m_sessionTimer, nullptr, nullptr, nullptr);
    if (m_sessionRefresher) {
        QObject::connect(&m_sessionTimer, &QTimer::timeout, &m_sessionTimer,
                         [this] { sendRefresh(); });
        // Refreshes at half the interval: 1800 gives 900000 ms, leaving the other half for a
        // retry.
        m_sessionTimer.start(interval * 1000 / 2);
    } else {
        // The far end should refresh; end the call when it does not (RFC 4028 section 10).
        QObject::connect(&m_sessionTimer, &QTimer::timeout, &m_sessionTimer, [this] { hangup(); });
        // Ends the call shortly before expiry: 1800 gives 1800 - 32 = 1768 seconds, and 90 gives
        // 90 - 30 = 60.
        m_sessionTimer.start((interval - std::min(32, interval / 3)) * 1000);
    }
}

// The single-shot timer has fired, so the next round depends on the response: a 2xx starts a new
// period, and another refusal tries again after half the interval. We send this UPDATE, so we name
// ourselves uac even if we were called.
void SipUaCall::sendRefresh()
{
    if (!isEstablished() || !m_dialog || !m_host)
        return;
    SipMessage update = m_dialog->request("UPDATE");
    update.addHeader("Contact", m_host->contact());
    m_host->decorate(update);
    update.addHeader("Session-Expires", QByteArray::number(m_sessionInterval) + ";refresher=uac");
    std::weak_ptr<SipUaCall> weak = shared_from_this();
    m_host->transactions().sendRequest(update, [weak](const SipMessage &response) {
        auto call = weak.lock();
        // A finished call must not have its timer started again, and provisional responses decide
        // nothing.
        if (!call || call->m_finished || response.statusCode() < 200)
            return;
        if (response.statusCode() == 408 || response.statusCode() == 481) {
            call->hangup(); // the dialog is gone (RFC 4028 section 10)
            return;
        }
        if (response.statusCode() < 300)
            call->startSessionTimer(response, true);
        else
            call->m_sessionTimer.start(call->m_sessionInterval * 1000 / 2);
    });
}

} // namespace zara
