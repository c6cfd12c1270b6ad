#pragma once

#include "calling/session/call_session_event.h"
#include "calling/session/call_session_state.h"
#include "platform/bloc.h"

#include <QMetaObject>
#include <QPointer>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace zara {
class SipUserAgent;
} // namespace zara

namespace zara::calling {

class AudioRouteChannel;
class CallingRepository;
class CurrentCallBloc;

// What the call session needs besides the current call. Empty members answer false or nothing.
struct CallSessionDeps
{
    // A repository for each customer look-up; none: nothing is looked up.
    std::function<std::shared_ptr<CallingRepository>()> repository;
    // Null: the host serves no audio routing.
    std::shared_ptr<AudioRouteChannel> audio;
    // The user accepted this call from a notification.
    std::function<bool(const std::shared_ptr<SipUaCall> &)> acceptedFromNotification;
    // The session cache's "callState".
    std::function<bool()> cachedCallState;
    // The platform call-kit reported that the user accepted the call.
    std::function<bool()> callKitAccepted;
    std::function<std::optional<qint64>()> signedInUserId;
};

// The live call of the WebSocket path (logic layer of the calling feature): the party dialled,
// the call followed and its status, mute, hold, audio output, running time and customer. The
// call screen and the call bubble read its states and send it the user's actions; it listens to
// the main user agent and follows whichever WebSocket call the current call holds.
class CallSessionBloc final : public Bloc<CallSessionEvent, CallSessionState>
{
public:
    CallSessionBloc(CurrentCallBloc &currentCall, CallSessionDeps deps, QObject *parent = nullptr);
    ~CallSessionBloc() override;

    QString typeName() const override { return QStringLiteral("CallSessionBloc"); }

    // The main user agent whose calls are followed (null: none); replaces the one before.
    void follow(SipUserAgent *agent);
    // The followed call's state, when it is `call`.
    const CallSessionLive *liveOf(const std::shared_ptr<SipUaCall> &call) const;
    // Calls `onEnd` with the id of every call of the followed agent that ends or fails, whether
    // this session followed that call or not, while `context` lives.
    void listenCallEnds(QObject *context, std::function<void(const QByteArray &callId)> onEnd);

private:
    // The session's listener on the followed agent.
    class AgentLink;

    QCoro::Task<> onOpen(CallSessionOpen event);
    QCoro::Task<> startUp(std::shared_ptr<SipUaCall> call);
    void onReport(const std::shared_ptr<SipUaCall> &call, CallSipState state);
    void answerCall(const std::shared_ptr<SipUaCall> &call);
    void onHangUp();
    void hangUp(const std::shared_ptr<SipUaCall> &call);
    void onRegister(bool fresh);
    void onPlace(const CallSessionPlace &event);
    void recordParty(const CallParty &party);
    void callEnded(const QByteArray &callId);
    void onToggleMute();
    QCoro::Task<> onToggleHold();
    QCoro::Task<> onChangeRoute();
    void onDigit(const QString &digit);
    QCoro::Task<> onTransfer(QString target);
    QCoro::Task<> onCallLogged(CallSessionCallLogged event);
    QCoro::Task<> lookUp(std::shared_ptr<SipUaCall> call, QString phone);

    // Follows `call` from now on, keeping what is known when it is the call followed already.
    CallSessionLive adopt(const std::shared_ptr<SipUaCall> &call) const;
    void onCurrentCall();
    // Changes the followed call's state while it is still `call`.
    void change(const std::shared_ptr<SipUaCall> &call,
                const std::function<void(CallSessionLive &)> &f);
    void failed(const std::shared_ptr<SipUaCall> &call, const char *what,
                const std::exception &error);
    const CallSessionLive *live() const { return std::get_if<CallSessionLive>(&state()); }

    QPointer<CurrentCallBloc> m_currentCall;
    CallSessionDeps m_deps;
    QPointer<SipUserAgent> m_agent;
    std::unique_ptr<AgentLink> m_link;
    QMetaObject::Connection m_timerConnection;
    std::vector<std::pair<QPointer<QObject>, std::function<void(const QByteArray &)>>> m_callEnds;
};

} // namespace zara::calling
