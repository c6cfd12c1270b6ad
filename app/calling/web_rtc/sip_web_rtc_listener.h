#pragma once

#include "calling/session/stop_watch_timer.h"
#include "calling/web_rtc/sip_path_listener.h"
#include "platform/lifecycle/app_lifecycle.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

namespace zara {
class SipUaCall;
class SipUserAgent;
} // namespace zara

namespace zara::calling {

class CallNotices;
class CallScreens;
class CallSessionBloc;
class CallSessionStore;
class CurrentCallBloc;
struct SipCallFlags;
class SipRestartBackoff;

// What the call listener is handed besides the agent and the current call. A null member does
// nothing (answers false or nothing).
struct SipWebRTCListenerPorts
{
    CallScreens *screens = nullptr;
    CallSessionStore *store = nullptr;
    CallNotices *notices = nullptr;
    // The live call's session, which follows the listener's agent: it answers and hangs up the
    // calls and registers the agent again; the party dialled is forgotten once the call is over.
    CallSessionBloc *session = nullptr;
    // One-shot timers; the default runs them on the event loop.
    std::function<void(std::chrono::milliseconds, QObject *context, std::function<void()>)> delay;
    // The clock of the stop-watches and the call markers.
    StopWatchClock clock;
};

// Registration restarts of the WebSocket path: from the first delay, doubling to the last, each
// with up to a fifth taken off at random; back to the first after a success. It outlives the
// listeners it serves, and tells whether the path is in the failed state.
class SipRestartBackoff final : public QObject
{
    Q_OBJECT

public:
    explicit SipRestartBackoff(std::chrono::milliseconds first = std::chrono::seconds(2),
                               std::chrono::milliseconds max = std::chrono::seconds(60),
                               QObject *parent = nullptr);
    // The delay before the next restart; counts the attempt and enters the failed state.
    std::chrono::milliseconds nextDelay();
    void succeeded();
    bool isFailed() const { return m_failed; }
    bool isPending() const { return m_pending; }
    void setPending(bool pending) { m_pending = pending; }
    // Jitter source in [0, 1); tests fix it.
    std::function<double()> jitter;

Q_SIGNALS:
    void failedChanged(bool failed);

private:
    std::chrono::milliseconds m_first;
    std::chrono::milliseconds m_max;
    int m_attempt = 0;
    bool m_failed = false;
    bool m_pending = false;
};

// The app-wide observer of the WebSocket path (logic layer of the calling feature). It follows
// every call of the main agent from initiation to end: brings the window forward for a new
// call, answers or hangs up a call the user already accepted or rejected from a notification,
// loads the current call with a fresh stop-watch once answered, opens and closes the call
// screen and opens the rating after a call taken from a notification. It keeps the agent
// registered across life-cycle and connectivity changes and restarts the path after a
// registration failure, with a growing delay. Only quitting unregisters on the desktop.
class SipWebRTCListener final : public QObject, public SipPathListener
{
    Q_OBJECT

public:
    // `agent` may be null (no main agent). `backoff` is shared by the listeners of one engine.
    SipWebRTCListener(SipUserAgent *agent, CurrentCallBloc &currentCall, SipCallFlags &flags,
                      std::shared_ptr<SipRestartBackoff> backoff, SipWebRTCListenerPorts ports,
                      AppLifecycle lifecycle = AppLifecycle::resumed, QObject *parent = nullptr);
    ~SipWebRTCListener() override;

    // SipUserAgentListener
    void callStateChanged(const std::shared_ptr<SipUaCall> &call, CallSipState state) override;
    void registrationStateChanged(SipRegistrationState state) override;
    // SipPathListener
    void dispose() override;

    // Connectivity: true when connected.
    void onData(bool connected);
    void lifecycleChanged(AppLifecycle state);

    // The platform call-kit's handlers.
    QCoro::Task<> onDidAcceptIncomingCall(std::optional<QString> notificationId);
    QCoro::Task<> onDidRejectIncomingCall(std::optional<QString> notificationId);
    void endCall() {}
    // Push call-kit events, offered for a source that delivers them (none on the desktop).
    void onCallIncoming(std::optional<QString> notificationId);
    QCoro::Task<> onNotifiedCallAccepted(std::optional<QString> notificationId);
    QCoro::Task<> onCallAccepted(std::optional<QString> notificationId);
    void onCallRejected(std::optional<QString> notificationId);

    bool inCall() const { return m_inCall; }
    bool isDisposed() const { return m_disposed; }
    std::shared_ptr<SipUaCall> currentCall() const { return m_currentCall; }
    AppLifecycle lifecycle() const { return m_lifecycle; }
    // Whether a lost registration is repaired in the current life-cycle state.
    bool keepsRegistration() const;

    // Texts of the connectivity messages.
    static QString connectedText(bool vietnamese);
    static QString disconnectedText(bool vietnamese);

private:
    struct CallReport
    {
        std::shared_ptr<SipUaCall> call;
        CallSipState state;
    };
    QCoro::Task<> handleCallStates();
    QCoro::Task<> handleCallState(std::shared_ptr<SipUaCall> call, CallSipState state);
    void cleanUpAfterRegistration();
    void scheduleRestart();
    void later(std::chrono::milliseconds delay, std::function<void()> f);
    qint64 now() const;
    CallScreens &screens() const;
    CallSessionStore &store() const;
    CallNotices &notices() const;
    void forgetParty(bool name, bool number);
    void answer(const std::shared_ptr<SipUaCall> &call);
    void hangUp(const std::shared_ptr<SipUaCall> &call);
    void registerAgain();
    void clearCallStateLater();
    void hangUpLoadedCall();

    QPointer<SipUserAgent> m_agent;
    CurrentCallBloc &m_currentCallBloc;
    SipCallFlags &m_flags;
    std::shared_ptr<SipRestartBackoff> m_backoff;
    SipWebRTCListenerPorts m_ports;
    QPointer<CallSessionBloc> m_session;
    AppLifecycle m_lifecycle;
    bool m_isResumed = true;
    bool m_inCall = false;
    bool m_online = true;
    bool m_disposed = false;
    std::shared_ptr<SipUaCall> m_currentCall;
    // The calls whose screen this listener has opened (until they end).
    QSet<QByteArray> m_openedCalls;
    std::deque<CallReport> m_reports;
    bool m_handling = false;
};

} // namespace zara::calling
