#pragma once

#include "platform/sip/sip_dialog.h"
#include "platform/sip/sip_media_session.h"
#include "platform/sip/sip_message.h"
#include "platform/sip/sip_states.h"

#include <QPointer>
#include <QString>
#include <QTimer>
#include <exception>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

namespace zara {

class SipCallHost;

// One call of the SIP user agent (RFC 3261 sections 13-15): the INVITE as caller or callee,
// CANCEL, reject, BYE, hold by re-INVITE (RFC 3264 section 8.4), session timers refreshed by
// UPDATE (RFC 4028), blind transfer by REFER with NOTIFY progress (RFC 3515). Held by shared
// pointer; two handles are the same call when they are the same object. Every state change
// reaches the agent's listeners.
class SipUaCall final : public std::enable_shared_from_this<SipUaCall>
{
public:
    enum class Direction { incoming, outgoing };

    ~SipUaCall();
    SipUaCall(const SipUaCall &) = delete;
    SipUaCall &operator=(const SipUaCall &) = delete;

    QByteArray id() const { return m_callId; }
    Direction direction() const { return m_direction; }
    // "incoming" or "outgoing".
    QString directionText() const;
    CallSipState state() const { return m_state; }
    QByteArray remoteUri() const;
    // The user part of the far end's URI ("" when there is none).
    QString remoteIdentity() const;
    QString remoteDisplayName() const;
    bool isEstablished() const { return m_established && !m_finished; }
    bool isFinished() const { return m_finished; }
    bool isOnLocalHold() const { return m_localHold; }
    bool isOnRemoteHold() const { return m_remoteHold; }
    bool isMuted() const { return m_muted; }
    // The final SIP status that ended set-up (0 when none came).
    int finalStatus() const { return m_finalStatus; }

    // Callee only, before the call is answered.
    QCoro::Task<> answer();
    // Ends the call in whatever way its stage needs: CANCEL, 486 Busy Here or BYE.
    void hangup();
    QCoro::Task<> hold();
    QCoro::Task<> unhold();
    void mute();
    void unmute();
    void sendDtmf(const QString &tones, int durationMs = 100, int gapMs = 500);
    // Blind transfer: a bare number becomes a URI on the account's domain. The call ends once
    // the far end reports the transfer succeeded.
    QCoro::Task<> refer(const QString &target);

private:
    friend class SipUserAgent;
    SipUaCall(SipCallHost *host, Direction direction, std::unique_ptr<SipMediaSession> media);

    static std::shared_ptr<SipUaCall> outgoing(SipCallHost *host, const QByteArray &target,
                                               std::unique_ptr<SipMediaSession> media);
    static std::shared_ptr<SipUaCall> incoming(SipCallHost *host, const SipMessage &invite,
                                               std::unique_ptr<SipMediaSession> media);
    QCoro::Task<> placeInvite();
    void onInviteResponse(const SipMessage &response);
    QCoro::Task<> onInviteAccepted(SipMessage response);
    void sendCancel();
    // Answers the INVITE with a failure when no answer could be made to it.
    void rejectUnanswerable(const std::exception_ptr &failure);
    // Handles a request of this call; answers whether it belonged to it.
    bool handleRequest(const SipMessage &request);
    QCoro::Task<> onReInvite(SipMessage request);
    void onUpdate(const SipMessage &request);
    void onNotify(const SipMessage &request);
    void onBye(const SipMessage &request);
    void onCancel(const SipMessage &request);
    QCoro::Task<SipMessage> transact(SipMessage request);
    QCoro::Task<> changeHold(bool hold);
    void sendBye();
    void setState(CallSipState state);
    // Ends the call: `ended` when it had been established, else `failed`.
    void finish(CallSipState state, int status = 0);
    void detach(); // the agent goes away
    void startSessionTimer(const SipMessage &withSessionExpires, bool weAreUac);
    void sendRefresh();
    void respond(const SipMessage &request, int status, const QByteArray &reason,
                 const QByteArray &body = {});

    SipCallHost *m_host;
    Direction m_direction;
    std::unique_ptr<SipMediaSession> m_media;
    CallSipState m_state = CallSipState::none;
    QByteArray m_callId;
    QByteArray m_localTag;
    QByteArray m_target;
    SipMessage m_invite;
    QByteArray m_inviteBranch;
    std::optional<SipDialog> m_dialog;
    int m_authAttempts = 0;
    bool m_provisional = false;
    bool m_cancelPending = false;
    bool m_established = false;
    bool m_confirmed = false;
    bool m_finished = false;
    bool m_answering = false;
    bool m_localHold = false;
    bool m_remoteHold = false;
    bool m_muted = false;
    bool m_reInviting = false;
    bool m_referPending = false;
    bool m_sessionRefresher = false;
    int m_sessionInterval = 0;
    int m_finalStatus = 0;
    QTimer m_sessionTimer;
    QTimer m_ackTimer;
};

} // namespace zara
