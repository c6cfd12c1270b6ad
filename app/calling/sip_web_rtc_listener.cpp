/*
 * Follows the calls and the registration of one SIP user agent and turns them into app actions
 * through the ports: raising the window, opening and closing the call screen, loading or resetting
 * the current call. Call reports are queued and drained by one coroutine, while answers and
 * rejections given in a notification can leave markers in m_flags for a later report to act on.
 * Registration, network and lifecycle changes decide when the account registers again or the path
 * restarts. The listener can be destroyed during an await, so report handling checks a QPointer
 * before it touches members again.
 */
#include "calling/sip_web_rtc_listener.h"

#include "calling/current_call_bloc.h"
#include "calling/sip_call_flags.h"
#include "platform/guarded_zone.h"
#include "platform/sip/sip_ua_call.h"
#include "platform/sip/sip_user_agent.h"

#include <QDebug>
#include <QRandomGenerator>
#include <QTimer>

namespace zara {

using namespace std::chrono_literals;

namespace {

// Time between the end of a call and the moment its target name and any rejection marker are
// forgotten.
constexpr auto listenerTargetNameDelay = 800ms;
// Time a new registration gets before leftovers of earlier calls are cleared;
// cleanUpAfterRegistration() then checks again that no call has come in.
constexpr auto listenerCleanUpDelay = 4s;

bool listenerAnswered(CallSipState state)
{
    return state == CallSipState::accepted || state == CallSipState::confirmed;
}

bool listenerFinished(CallSipState state)
{
    return state == CallSipState::ended || state == CallSipState::failed;
}

// Takes the shared pointer by value so that the call stays alive in the coroutine frame until
// answering is done.
QCoro::Task<> listenerAnswer(std::shared_ptr<SipUaCall> call)
{
    try {
        auto answering = call->answer();
        co_await answering;
    } catch (...) {
        // Answering errors are ignored: the call may be gone or answered already.
    }
}

// Accepts a null call and lets no exception out, so callers can go on with their own clean-up.
void listenerHangUp(const std::shared_ptr<SipUaCall> &call)
{
    try {
        if (call)
            call->hangup();
    } catch (...) {
    }
}

} // namespace

SipRestartBackoff::SipRestartBackoff(std::chrono::milliseconds first, std::chrono::milliseconds max,
                                     QObject *parent)
    : QObject(parent)
    , m_first(first)
    , m_max(max)
{
}

// Doubles the first delay once per earlier attempt, caps it, then takes off up to a fifth as
// jitter. With a first delay of 1000 ms and a cap of 5000 ms the bases are 1000, 2000, 4000 and
// 5000; a jitter of 0.5 turns 4000 into 3600. Jitter only shortens, so the cap holds.
std::chrono::milliseconds SipRestartBackoff::nextDelay()
{
    const double j = jitter ? jitter() : QRandomGenerator::global()->generateDouble();
    qint64 delay = m_first.count();
    for (int i = 0; i < m_attempt && delay < m_max.count(); ++i)
        delay *= 2;
    delay = std::min<qint64>(delay, m_max.count());
    ++m_attempt;
    // failedChanged(true) goes out on the first failure of a series only; succeeded() ends the
    // series.
    if (!m_failed) {
        m_failed = true;
        Q_EMIT failedChanged(true);
    }
    return std::chrono::milliseconds(delay - qint64(delay * 0.2 * std::clamp(j, 0.0, 1.0)));
}

void SipRestartBackoff::succeeded()
{
    m_attempt = 0;
    if (m_failed) {
        m_failed = false;
        Q_EMIT failedChanged(false);
    }
}

// A backoff passed in keeps its attempt count and pending flag, so they can carry over from one
// listener to the next. Any starting lifecycle other than resumed is taken as inactive, under
// which keepsRegistration() is true.
SipWebRTCListener::SipWebRTCListener(SipUserAgent *agent, CurrentCallBloc &currentCall,
                                     SipCallFlags &flags,
                                     std::shared_ptr<SipRestartBackoff> backoff,
                                     SipWebRTCListenerPorts ports, AppLifecycle lifecycle,
                                     QObject *parent)
    : QObject(parent)
    , m_agent(agent)
    , m_currentCallBloc(currentCall)
    , m_flags(flags)
    , m_backoff(backoff ? std::move(backoff) : std::make_shared<SipRestartBackoff>())
    , m_ports(std::move(ports))
    , m_lifecycle(lifecycle == AppLifecycle::resumed ? AppLifecycle::resumed
                                                     : AppLifecycle::inactive)
{
    if (m_agent)
        m_agent->addListener(this);
}

SipWebRTCListener::~SipWebRTCListener()
{
    if (m_agent)
        m_agent->removeListener(this);
}

qint64 SipWebRTCListener::now() const
{
    return m_ports.clock ? m_ports.clock() : m_flags.now();
}

// The listener is the timer's context, so destroying it drops the callback. dispose() alone does
// not, which is why a delayed callback may need its own m_disposed check.
void SipWebRTCListener::later(std::chrono::milliseconds delay, std::function<void()> f)
{
    if (m_ports.delay) {
        m_ports.delay(delay, this, std::move(f));
        return;
    }
    QTimer::singleShot(delay, this, std::move(f));
}

// An empty port counts as done at once, so callers need not test for it.
QCoro::Task<> SipWebRTCListener::awaitPort(const std::function<QCoro::Task<>()> &port)
{
    if (!port)
        co_return;
    auto task = port();
    co_await task;
}

QString SipWebRTCListener::connectedText(bool vietnamese)
{
    return vietnamese ? QStringLiteral("Đã kết nối mạng.") : QStringLiteral("Internet connected.");
}

QString SipWebRTCListener::disconnectedText(bool vietnamese)
{
    return vietnamese ? QStringLiteral("Không có kết nối mạng!")
                      : QStringLiteral("No internet connection!");
}

void SipWebRTCListener::callStateChanged(const std::shared_ptr<SipUaCall> &call, CallSipState state)
{
    if (m_disposed || !call)
        return;
    // Reports are handled one after the other, each to its end, in the order they came.
    m_reports.push_back({call, state});
    // The coroutine already running takes the new report from the queue; a second one would let
    // two reports overlap at their awaits.
    if (m_handling)
        return;
    m_handling = true;
    QPointer<SipWebRTCListener> self(this);
    spawn(
        [self]() -> QCoro::Task<> {
            if (self) {
                auto handling = self->handleCallStates();
                co_await handling;
            }
        },
        QStringLiteral("SipWebRTCListener"));
}

QCoro::Task<> SipWebRTCListener::handleCallStates()
{
    QPointer<SipWebRTCListener> self(this);
    while (self && !m_reports.empty()) {
        CallReport report = m_reports.front();
        // Removed before it is handled, so a report whose handling throws is logged once and the
        // loop goes on with the next.
        m_reports.pop_front();
        try {
            auto handled = handleCallState(report.call, report.state);
            co_await handled;
        } catch (...) {
            GuardedZone::report(std::current_exception(), QStringLiteral("SipWebRTCListener"));
        }
    }
    if (self)
        m_handling = false;
}

// Handles one report from start to end: window, markers, answer, loaded call, screen, and for a
// finished call the clean-up. The order matters because later steps use values read before earlier
// ones change them.
QCoro::Task<> SipWebRTCListener::handleCallState(std::shared_ptr<SipUaCall> call,
                                                 CallSipState state)
{
    QPointer<SipWebRTCListener> self(this);
    const QByteArray id = call->id();
    if (state == CallSipState::initiation) {
        co_await awaitPort(m_ports.raiseWindow);
        if (!self)
            co_return;
    }
    // m_currentCall stays set after the call has finished, so its other readers check whether it
    // is over before acting on it; m_inCall is what turns false here.
    m_currentCall = call;
    m_inCall = !listenerFinished(state);

    // A call the user already rejected is hung up and gets no screen.
    const bool rejected = m_flags.rejectedFromNotification.appliesTo(id, now());
    if (rejected) {
        listenerHangUp(call);
        // The marker is used up here; the local `rejected` still keeps this report from opening a
        // screen further down.
        m_flags.rejectedFromNotification.clear();
    }
    // Only a marker set for this call answers it; nothing stored from an earlier run does.
    if (!listenerFinished(state) && m_flags.acceptedFromNotification.appliesTo(id, now()) &&
        !listenerAnswered(call->state())) {
        // The report may have waited in the queue, so the condition above looks at the call's
        // present state as well and does not answer a call that is already answered.
        co_await listenerAnswer(call);
        if (!self)
            co_return;
    }

    // Read before the load below: otherwise the load of this very report could count as a call
    // already there and keep its screen from opening.
    const bool wasLoaded = m_currentCallBloc.hasCall();
    const auto *previous = std::get_if<CallLoaded>(&m_currentCallBloc.state());
    // Copied out of the old state before it is replaced, so a mute set at "accepted" survives the
    // load made at "confirmed".
    const bool previousMuted = previous && previous->isMuted;
    if (listenerAnswered(state)) {
        m_currentCallBloc.add(CurrentCallLoad{
            call, std::nullopt, std::make_shared<StopWatchTimer>(m_ports.clock), previousMuted});
        // An answered call has used up both markers; left in place they could act on a later one.
        m_flags.acceptedFromNotification.clear();
        m_flags.rejectedFromNotification.clear();
        co_await awaitPort(m_ports.clearCallState);
        if (!self)
            co_return;
    }

    if (!listenerFinished(state)) {
        // The listener opens a call's screen once. After it was shown only the user brings it
        // back (the call bubble): a later report of the call, perhaps handled after the user
        // left the screen, must not push it again.
        const bool shown = m_ports.isCallShown && m_ports.isCallShown(call);
        if (shown)
            m_openedCalls.insert(id);
        // Opens the screen only when no call was loaded before this report, so a second call
        // arriving during a loaded one gets none from here. If the first report of a call opens
        // it, the id is remembered and the next report skips this step. Without an isCallShown
        // port, showCall is taken to have worked.
        if (!shown && !m_openedCalls.contains(id) && !rejected &&
            !m_flags.rejectedFromNotification.isSet(now()) && !wasLoaded && m_ports.showCall) {
            auto showing = m_ports.showCall(call);
            co_await showing;
            if (!self)
                co_return;
            // A screen the shell could not open yet (the window in the background) may open
            // at the next report.
            if (!m_ports.isCallShown || m_ports.isCallShown(call))
                m_openedCalls.insert(id);
        }
        co_return;
    }

    // The call ended or failed.
    m_openedCalls.remove(id);
    if (m_ports.closeCall)
        m_ports.closeCall(call);
    m_currentCallBloc.add(CurrentCallReset{});
    // Must be read before saveNotificationId(std::nullopt) below erases it. The rating opens for a
    // call that ended, not for one that failed.
    const std::optional<QString> notificationId =
        m_ports.storedNotificationId ? m_ports.storedNotificationId() : std::nullopt;
    if (state == CallSipState::ended && notificationId && !notificationId->isEmpty() &&
        m_ports.openRating)
        m_ports.openRating(*notificationId);
    m_flags.acceptedFromNotification.clear();
    m_flags.rejectedFromNotification.callEnded(id);
    if (m_ports.clearTargetNumber)
        m_ports.clearTargetNumber();
    co_await awaitPort(m_ports.clearCallState);
    if (!self)
        co_return;
    if (m_ports.saveNotificationId) {
        auto saving = m_ports.saveNotificationId(std::nullopt);
        co_await saving;
    }
    if (!self)
        co_return;
    later(listenerTargetNameDelay, [this] {
        if (m_ports.clearTargetName)
            m_ports.clearTargetName();
        m_flags.rejectedFromNotification.clear();
    });
}

void SipWebRTCListener::registrationStateChanged(SipRegistrationState state)
{
    if (m_disposed)
        return;
    const bool callLoaded = m_currentCallBloc.hasCall();
    // Registration is left alone while offline, suspended or with a call loaded. A failure goes
    // through the backoff; a plain unregistration on a live connection is repaired directly, after
    // asking the agent whether it is still unregistered.
    if (keepsRegistration() && m_online && !callLoaded) {
        if (state == SipRegistrationState::registrationFailed) {
            scheduleRestart();
        } else if (state == SipRegistrationState::unregistered && m_agent &&
                   m_agent->isConnected() && !m_agent->isRegistered()) {
            m_agent->registerAccount();
        }
    }
    if (state == SipRegistrationState::registered) {
        // The failure count is reset even while a call is loaded; only the delayed clean-up is
        // withheld then.
        m_backoff->succeeded();
        if (!callLoaded)
            later(listenerCleanUpDelay, [this] { cleanUpAfterRegistration(); });
    }
}

// A failed registration restarts the path after the backoff's delay; one restart is pending at
// a time, and the restart itself disposes this listener.
void SipWebRTCListener::scheduleRestart()
{
    if (m_backoff->isPending())
        return;
    m_backoff->setPending(true);
    const auto delay = m_backoff->nextDelay();
    qWarning().noquote() << "SIP: registration failed; the path restarts in" << delay.count()
                         << "ms";
    // The backoff and the port are copied so that the callback needs nothing from the listener,
    // which the restart itself disposes.
    std::shared_ptr<SipRestartBackoff> backoff = m_backoff;
    std::function<void()> restart = m_ports.restartPath;
    later(delay, [backoff, restart] {
        // Cleared before the restart, so that a failure of the new path can schedule the next one.
        backoff->setPending(false);
        if (restart)
            restart();
    });
}

void SipWebRTCListener::cleanUpAfterRegistration()
{
    // Calls may have begun since this was scheduled, and their markers and target must not be
    // wiped.
    if (m_disposed || !m_agent || m_agent->hasCalls())
        return;
    m_flags.acceptedFromNotification.clear();
    m_flags.rejectedFromNotification.clear();
    if (m_ports.clearTargetNumber)
        m_ports.clearTargetNumber();
    if (m_ports.clearTargetName)
        m_ports.clearTargetName();
    if (m_ports.clearCallState)
        spawn(m_ports.clearCallState, QStringLiteral("SipWebRTCListener"));
    if (m_currentCall && listenerFinished(m_currentCall->state()) && m_ports.callKitEnd)
        m_ports.callKitEnd();
    // The desktop keeps its registration while the window is in the background.
}

void SipWebRTCListener::onData(bool connected)
{
    // An unchanged state is ignored, so each loss or return of the network gives one toast and at
    // most one registration.
    if (m_disposed || connected == m_online)
        return;
    const bool vi = m_ports.vietnamese && m_ports.vietnamese();
    if (connected) {
        if (keepsRegistration() && m_agent && !m_agent->isRegistered())
            m_agent->registerAccount();
        if (m_ports.toast)
            m_ports.toast(true, connectedText(vi));
    } else if (m_ports.toast) {
        m_ports.toast(false, disconnectedText(vi));
    }
    m_online = connected;
}

void SipWebRTCListener::hangUpLoadedCall()
{
    // webRtcCall may be null in a loaded state; listenerHangUp() lets that pass.
    if (const auto *loaded = std::get_if<CallLoaded>(&m_currentCallBloc.state()))
        listenerHangUp(loaded->webRtcCall);
}

// A desktop program takes calls with its window in the background or in the tray, so its
// registration is repaired there too; only a suspended or ending program leaves it alone.
bool SipWebRTCListener::keepsRegistration() const
{
    return m_lifecycle != AppLifecycle::paused && m_lifecycle != AppLifecycle::detached;
}

void SipWebRTCListener::lifecycleChanged(AppLifecycle state)
{
    if (m_disposed)
        return;
    m_lifecycle = state;
    if (!m_agent)
        return;
    // m_isResumed makes the agent register once per crossing between foreground and background:
    // resumed, inactive, paused, resumed registers at "inactive" and again at the last "resumed",
    // but not at "paused".
    switch (state) {
    case AppLifecycle::detached:
        if (m_inCall) {
            // The call last reported comes first; the loaded call is the fallback when that one is
            // absent or already over.
            if (m_currentCall && !m_currentCall->isFinished())
                listenerHangUp(m_currentCall);
            else
                hangUpLoadedCall();
        }
        break;
    case AppLifecycle::resumed:
        if (!m_isResumed) {
            m_isResumed = true;
            m_agent->registerAccount();
        }
        break;
    case AppLifecycle::inactive:
    case AppLifecycle::paused:
        if (m_isResumed) {
            m_isResumed = false;
            m_agent->registerAccount();
        }
        break;
    case AppLifecycle::hidden:
        break;
    }
}

QCoro::Task<> SipWebRTCListener::onDidAcceptIncomingCall(std::optional<QString> notificationId)
{
    QPointer<SipWebRTCListener> self(this);
    const bool live = m_currentCall && !m_currentCall->isFinished();
    // Set before the await below, so that a report handled meanwhile already finds the acceptance.
    // It is tied to the live call's id when there is one.
    m_flags.acceptedFromNotification.set(live ? m_currentCall->id() : QByteArray(), now());
    m_flags.rejectedFromNotification.clear();
    co_await awaitPort(m_ports.callKitAccepted);
    if (!self)
        co_return;
    // The call's state is asked again after the await, since the report handler may have answered
    // it in the meantime.
    if (live && !listenerAnswered(m_currentCall->state())) {
        co_await listenerAnswer(m_currentCall);
        if (!self)
            co_return;
    }
    if (notificationId && m_ports.notificationCallback) {
        auto reporting = m_ports.notificationCallback(*notificationId, QStringLiteral("answered"));
        co_await reporting;
    }
}

QCoro::Task<> SipWebRTCListener::onDidRejectIncomingCall(std::optional<QString>)
{
    m_flags.acceptedFromNotification.clear();
    // A call that can be hung up now leaves no rejection marker behind, so the call after it is
    // not hit.
    if (m_currentCall && !m_currentCall->isFinished()) {
        listenerHangUp(m_currentCall);
        co_return;
    }
    if (const auto *loaded = std::get_if<CallLoaded>(&m_currentCallBloc.state());
        loaded && loaded->webRtcCall) {
        listenerHangUp(loaded->webRtcCall);
        co_return;
    }
    // No call known yet: the next call to report is hung up.
    m_flags.rejectedFromNotification.set(QByteArray(), now());
}

void SipWebRTCListener::onCallIncoming(std::optional<QString> notificationId)
{
    qInfo().noquote() << "SIP: call-kit incoming call" << notificationId.value_or(QString());
}

QCoro::Task<> SipWebRTCListener::onNotifiedCallAccepted(std::optional<QString> notificationId)
{
    // Without an id nothing is saved, and the stored one stays; passing on an empty optional would
    // erase it.
    if (notificationId && m_ports.saveNotificationId) {
        auto saving = m_ports.saveNotificationId(notificationId);
        co_await saving;
    }
}

QCoro::Task<> SipWebRTCListener::onCallAccepted(std::optional<QString> notificationId)
{
    // Does not answer by itself: handleCallState() does so at the next unfinished report the
    // marker applies to.
    m_flags.acceptedFromNotification.set(QByteArray(), now());
    m_flags.rejectedFromNotification.clear();
    if (notificationId && m_ports.saveNotificationId) {
        auto saving = m_ports.saveNotificationId(notificationId);
        co_await saving;
    }
}

void SipWebRTCListener::onCallRejected(std::optional<QString>)
{
    if (m_agent && !m_agent->isRegistered())
        m_agent->registerAccount();
    m_flags.acceptedFromNotification.clear();
    // Only leaves the marker; handleCallState() hangs up when a report matches it.
    m_flags.rejectedFromNotification.set(QByteArray(), now());
}

void SipWebRTCListener::dispose()
{
    if (m_disposed)
        return;
    // Set first, so that reports, network and lifecycle changes arriving from here on are ignored.
    // With m_agent null as well, the destructor does not remove the listener a second time.
    m_disposed = true;
    if (m_agent)
        m_agent->removeListener(this);
    m_agent = nullptr;
    if (m_ports.clearCallState)
        spawn(m_ports.clearCallState, QStringLiteral("SipWebRTCListener"));
    if (m_ports.saveNotificationId) {
        // The spawned task may outlast the listener, so it works on its own copy of the port
        // instead of reading m_ports.
        auto save = m_ports.saveNotificationId;
        spawn([save]() -> QCoro::Task<> {
            auto saving = save(std::nullopt);
            co_await saving;
        });
    }
}

} // namespace zara
