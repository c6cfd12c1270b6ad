/*
 * Turns the SIP agent's reports, call-kit events, connectivity and life-cycle changes into session
 * commands, screen changes and stored state. Call reports enter a queue that a single coroutine
 * drains, so the waits of one report end before the next begins. Markers in the shared flags carry
 * an accept or reject over to a call that is reported later. A coroutine that uses members after a
 * wait first tests a QPointer to the listener, which may be gone by then. Restarts and store
 * writes may finish after the listener, so they hold the backoff, notices or store instead of it.
 */
#include "calling/web_rtc/sip_web_rtc_listener.h"

#include "calling/localization/calling_texts.h"
#include "calling/session/call_notices.h"
#include "calling/session/call_screens.h"
#include "calling/session/call_session_bloc.h"
#include "calling/session/call_session_store.h"
#include "calling/session/current_call_bloc.h"
#include "calling/web_rtc/sip_call_flags.h"
#include "platform/guarded_zone.h"
#include "platform/sip/sip_ua_call.h"
#include "platform/sip/sip_user_agent.h"

#include <QDebug>
#include <QRandomGenerator>
#include <QTimer>

namespace zara::calling {

using namespace std::chrono_literals;

namespace {

// After a call the party's number is forgotten at once, the name only after this delay.
constexpr auto listenerTargetNameDelay = 800ms;
// Time between a registration and the clearing of leftovers; a call the agent has by then prevents
// the clearing.
constexpr auto listenerCleanUpDelay = 4s;

bool listenerAnswered(CallSipState state)
{
    return state == CallSipState::accepted || state == CallSipState::confirmed;
}

bool listenerFinished(CallSipState state)
{
    return state == CallSipState::ended || state == CallSipState::failed;
}

} // namespace

SipRestartBackoff::SipRestartBackoff(std::chrono::milliseconds first, std::chrono::milliseconds max,
                                     QObject *parent)
    : QObject(parent)
    , m_first(first)
    , m_max(max)
{
}

// Doubles the first delay once per earlier attempt. With the default limits, successive calls
// start from 2, 4, 8, 16, 32 and then 60 s, before the random part is taken off.
std::chrono::milliseconds SipRestartBackoff::nextDelay()
{
    const double j = jitter ? jitter() : QRandomGenerator::global()->generateDouble();
    qint64 delay = m_first.count();
    // Stops doubling once the maximum is reached, so a long row of failures does not keep growing
    // the number.
    for (int i = 0; i < m_attempt && delay < m_max.count(); ++i)
        delay *= 2;
    // The last doubling can overshoot: 32 s becomes 64 s and is cut to 60 s here.
    delay = std::min<qint64>(delay, m_max.count());
    ++m_attempt;
    // The signal marks the change into the failed state, so further failures before a success stay
    // silent.
    if (!m_failed) {
        m_failed = true;
        Q_EMIT failedChanged(true);
    }
    // The random part only shortens the wait: 8000 ms with j = 0.5 loses 800 ms and gives 7200 ms.
    // Clamping j keeps the result between 80 and 100 percent of the delay whatever the jitter
    // source returns.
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

// A starting state other than resumed is taken as inactive, so keepsRegistration() holds until
// lifecycleChanged() says otherwise. Without a shared backoff the listener makes its own, so
// m_backoff is never null.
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
    , m_session(m_ports.session)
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

// Markers are set and tested against this one clock, so their times stay comparable.
qint64 SipWebRTCListener::now() const
{
    return m_ports.clock ? m_ports.clock() : m_flags.now();
}

// With the default timer `this` is the context object: a callback that captures the listener is
// dropped if the listener is destroyed first. dispose() alone cancels nothing, so callbacks must
// cope with a disposed listener.
void SipWebRTCListener::later(std::chrono::milliseconds delay, std::function<void()> f)
{
    if (m_ports.delay) {
        m_ports.delay(delay, this, std::move(f));
        return;
    }
    QTimer::singleShot(delay, this, std::move(f));
}

// The fallback object lets callers go without a null test. It is static, as in the two methods
// below, so a pointer taken from one of them stays valid after the listener is gone.
CallScreens &SipWebRTCListener::screens() const
{
    static CallScreens none;
    return m_ports.screens ? *m_ports.screens : none;
}

CallSessionStore &SipWebRTCListener::store() const
{
    static CallSessionStore none;
    return m_ports.store ? *m_ports.store : none;
}

CallNotices &SipWebRTCListener::notices() const
{
    static CallNotices none;
    return m_ports.notices ? *m_ports.notices : none;
}

void SipWebRTCListener::forgetParty(bool name, bool number)
{
    if (m_session)
        m_session->add(CallSessionPartyCleared{name, number});
}

// The agent's calls and registration are the session's to command.
void SipWebRTCListener::answer(const std::shared_ptr<SipUaCall> &call)
{
    if (m_session && call)
        m_session->add(CallSessionAnswer{call});
}

void SipWebRTCListener::hangUp(const std::shared_ptr<SipUaCall> &call)
{
    if (m_session && call)
        m_session->add(CallSessionHangUp{call});
}

void SipWebRTCListener::registerAgain()
{
    if (m_session)
        m_session->add(CallSessionRegister{});
}

QString SipWebRTCListener::connectedText(bool vietnamese)
{
    return CallingTexts::of(vietnamese).text(CallingText::internetConnected);
}

QString SipWebRTCListener::disconnectedText(bool vietnamese)
{
    return CallingTexts::of(vietnamese).text(CallingText::internetDisconnected);
}

void SipWebRTCListener::callStateChanged(const std::shared_ptr<SipUaCall> &call, CallSipState state)
{
    if (m_disposed || !call)
        return;
    // Reports are handled one after the other, each to its end, in the order they came.
    m_reports.push_back({call, state});
    // The running drain will reach the new report; a second drain would interleave with it at the
    // waits.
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

// No wait lies between finding the queue empty and clearing m_handling, so a report arriving on
// the same thread cannot stay queued without a drain.
QCoro::Task<> SipWebRTCListener::handleCallStates()
{
    QPointer<SipWebRTCListener> self(this);
    while (self && !m_reports.empty()) {
        CallReport report = m_reports.front();
        m_reports.pop_front();
        // A report that throws is passed to the guarded zone and dropped, so the reports behind it
        // are still handled and m_handling is cleared in the end.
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

QCoro::Task<> SipWebRTCListener::handleCallState(std::shared_ptr<SipUaCall> call,
                                                 CallSipState state)
{
    QPointer<SipWebRTCListener> self(this);
    const QByteArray id = call->id();
    // Only a new call raises the window, and the wait comes before any marker is read, so the
    // decisions below use the markers as they stand afterwards.
    if (state == CallSipState::initiation) {
        auto raising = screens().raiseWindow();
        co_await raising;
        if (!self)
            co_return;
    }
    // Not reset when the call ends, so users of this member must test whether the call is
    // finished.
    m_currentCall = call;
    m_inCall = !listenerFinished(state);

    // A call the user already rejected is hung up and gets no screen.
    const bool rejected = m_flags.rejectedFromNotification.appliesTo(id, now());
    // The marker is used up by this report; the local flag keeps the screen closed for the rest of
    // it.
    if (rejected) {
        hangUp(call);
        m_flags.rejectedFromNotification.clear();
    }
    // Only a marker set for this call answers it; nothing stored from an earlier run does.
    if (!listenerFinished(state) && m_flags.acceptedFromNotification.appliesTo(id, now()) &&
        !listenerAnswered(call->state()))
        answer(call);

    // Read before this report's own load, so that a first report that is already an answered one
    // can still open the screen.
    const bool wasLoaded = m_currentCallBloc.hasCall();
    if (listenerAnswered(state)) {
        m_currentCallBloc.add(
            CurrentCallLoad{call, std::nullopt, std::make_shared<StopWatchTimer>(m_ports.clock)});
        m_flags.acceptedFromNotification.clear();
        m_flags.rejectedFromNotification.clear();
        auto clearing = store().clearCallState();
        co_await clearing;
        if (!self)
            co_return;
    }

    if (!listenerFinished(state)) {
        // The listener opens a call's screen once. After it was shown only the user brings it
        // back (the call bubble): a later report of the call, perhaps handled after the user
        // left the screen, must not push it again.
        const bool shown = screens().isCallShown(call);
        // A screen that was opened by other means counts too, so it is not pushed again once the
        // user leaves it.
        if (shown)
            m_openedCalls.insert(id);
        if (!shown && !m_openedCalls.contains(id) && !rejected &&
            !m_flags.rejectedFromNotification.isSet(now()) && !wasLoaded) {
            auto showing = screens().showCall(call);
            co_await showing;
            if (!self)
                co_return;
            // A screen the shell could not open yet (the window in the background) may open
            // at the next report.
            if (screens().isCallShown(call))
                m_openedCalls.insert(id);
        }
        co_return;
    }

    // The call ended or failed.
    m_openedCalls.remove(id);
    screens().closeCall(call);
    m_currentCallBloc.add(CurrentCallReset{});
    // Read before the id is wiped below. A failed call opens no rating, nor does an ended one
    // without a stored id.
    const std::optional<QString> notificationId = store().storedNotificationId();
    if (state == CallSipState::ended && notificationId && !notificationId->isEmpty())
        screens().openRating(*notificationId);
    m_flags.acceptedFromNotification.clear();
    m_flags.rejectedFromNotification.callEnded(id);
    forgetParty(false, true);
    auto clearing = store().clearCallState();
    co_await clearing;
    if (!self)
        co_return;
    // Wiped so that a later call without a notification does not open a rating under this id.
    auto saving = store().saveNotificationId(std::nullopt);
    co_await saving;
    if (!self)
        co_return;
    later(listenerTargetNameDelay, [this] {
        forgetParty(true, false);
        m_flags.rejectedFromNotification.clear();
    });
}

// Repairs the registration only if the life cycle allows it, the network is up and no call is
// loaded. A failure goes through the backoff, while a lost registration on a live connection is
// renewed at once. A success resets the backoff whatever those conditions are.
void SipWebRTCListener::registrationStateChanged(SipRegistrationState state)
{
    if (m_disposed)
        return;
    const bool callLoaded = m_currentCallBloc.hasCall();
    if (keepsRegistration() && m_online && !callLoaded) {
        if (state == SipRegistrationState::registrationFailed) {
            scheduleRestart();
        } else if (state == SipRegistrationState::unregistered && m_agent &&
                   m_agent->isConnected() && !m_agent->isRegistered()) {
            registerAgain();
        }
    }
    if (state == SipRegistrationState::registered) {
        m_backoff->succeeded();
        if (!callLoaded)
            later(listenerCleanUpDelay, [this] { cleanUpAfterRegistration(); });
    }
}

// A failed registration restarts the path after the backoff's delay; one restart is pending at
// a time, and the restart itself disposes this listener.
void SipWebRTCListener::scheduleRestart()
{
    // The flag sits in the shared backoff, so further failures neither add a restart nor raise the
    // attempt count while one is waiting.
    if (m_backoff->isPending())
        return;
    m_backoff->setPending(true);
    const auto delay = m_backoff->nextDelay();
    qWarning().noquote() << "SIP: registration failed; the path restarts in" << delay.count()
                         << "ms";
    std::shared_ptr<SipRestartBackoff> backoff = m_backoff;
    // The restart disposes this listener: the shell's notices, which outlive it, run it.
    CallNotices *notices = &this->notices();
    // Pending is cleared before the restart, so a failure on the new path can schedule the next
    // one.
    later(delay, [backoff, notices] {
        backoff->setPending(false);
        notices->restartPath();
    });
}

// Runs some seconds after the registration, so it tests again for disposal and for calls that came
// meanwhile. Without a call, markers still set are leftovers and must not act on a later one.
void SipWebRTCListener::cleanUpAfterRegistration()
{
    if (m_disposed || !m_agent || m_agent->hasCalls())
        return;
    m_flags.acceptedFromNotification.clear();
    m_flags.rejectedFromNotification.clear();
    forgetParty(true, true);
    clearCallStateLater();
    if (m_currentCall && listenerFinished(m_currentCall->state()))
        notices().callKitEnd();
    // The desktop keeps its registration while the window is in the background.
}

void SipWebRTCListener::onData(bool connected)
{
    // Only a change counts. m_online starts as true, so a first report of a working connection
    // shows no message, while a first loss does.
    if (m_disposed || connected == m_online)
        return;
    const bool vi = notices().language() == LanguageType::vi;
    if (connected) {
        if (keepsRegistration() && m_agent && !m_agent->isRegistered())
            registerAgain();
        notices().toast(true, connectedText(vi));
    } else {
        notices().toast(false, disconnectedText(vi));
    }
    m_online = connected;
}

void SipWebRTCListener::hangUpLoadedCall()
{
    if (const auto *loaded = std::get_if<CallLoaded>(&m_currentCallBloc.state()))
        hangUp(loaded->webRtcCall);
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
    // Stored even without an agent, so lifecycle() and keepsRegistration() stay current.
    m_lifecycle = state;
    if (!m_agent)
        return;
    // m_isResumed makes the re-registration happen on crossings only: resumed, inactive, paused,
    // resumed registers twice, on inactive and on the return. Hidden leaves the flag alone, so
    // going from resumed to hidden and back registers nothing.
    switch (state) {
    case AppLifecycle::detached:
        if (m_inCall) {
            // The followed call comes first; if it is missing or finished, the call held by the
            // current-call state is hung up instead.
            if (m_currentCall && !m_currentCall->isFinished())
                hangUp(m_currentCall);
            else
                hangUpLoadedCall();
        }
        break;
    case AppLifecycle::resumed:
        if (!m_isResumed) {
            m_isResumed = true;
            registerAgain();
        }
        break;
    case AppLifecycle::inactive:
    case AppLifecycle::paused:
        if (m_isResumed) {
            m_isResumed = false;
            registerAgain();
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
    // The accept may come before the SIP call is reported. The marker then has no call id, and
    // handleCallState() tests it when a call appears.
    m_flags.acceptedFromNotification.set(live ? m_currentCall->id() : QByteArray(), now());
    m_flags.rejectedFromNotification.clear();
    auto accepting = notices().callKitAccepted();
    co_await accepting;
    if (!self)
        co_return;
    if (live && !listenerAnswered(m_currentCall->state()))
        answer(m_currentCall);
    // Reported after the answer, so a slow store does not delay the call.
    if (notificationId) {
        auto reporting = store().notificationCallback(*notificationId, QStringLiteral("answered"));
        co_await reporting;
    }
}

QCoro::Task<> SipWebRTCListener::onDidRejectIncomingCall(std::optional<QString>)
{
    // Accept and reject markers exclude each other: each handler that sets one clears the other.
    m_flags.acceptedFromNotification.clear();
    if (m_currentCall && !m_currentCall->isFinished()) {
        hangUp(m_currentCall);
        co_return;
    }
    if (const auto *loaded = std::get_if<CallLoaded>(&m_currentCallBloc.state());
        loaded && loaded->webRtcCall) {
        hangUp(loaded->webRtcCall);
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
    // The id saved here is read back when the call ends and decides whether the rating opens.
    if (notificationId) {
        auto saving = store().saveNotificationId(notificationId);
        co_await saving;
    }
}

QCoro::Task<> SipWebRTCListener::onCallAccepted(std::optional<QString> notificationId)
{
    // Set before the wait below, so a call reported while the id is being saved already finds the
    // marker.
    m_flags.acceptedFromNotification.set(QByteArray(), now());
    m_flags.rejectedFromNotification.clear();
    if (notificationId) {
        auto saving = store().saveNotificationId(notificationId);
        co_await saving;
    }
}

// Hangs up nothing itself: it renews a missing registration and leaves the marker for
// handleCallState() to test at a later report.
void SipWebRTCListener::onCallRejected(std::optional<QString>)
{
    if (m_agent && !m_agent->isRegistered())
        registerAgain();
    m_flags.acceptedFromNotification.clear();
    m_flags.rejectedFromNotification.set(QByteArray(), now());
}

// The store outlives this listener: the clearing may end after it.
void SipWebRTCListener::clearCallStateLater()
{
    CallSessionStore *store = &this->store();
    spawn(
        [store]() -> QCoro::Task<> {
            auto clearing = store->clearCallState();
            co_await clearing;
        },
        QStringLiteral("SipWebRTCListener"));
}

void SipWebRTCListener::dispose()
{
    if (m_disposed)
        return;
    // From here on call, registration, connectivity and life-cycle events are ignored; reports
    // already queued are still worked off while the object lives.
    m_disposed = true;
    if (m_agent)
        m_agent->removeListener(this);
    // Cleared so that the destructor does not remove the listener a second time.
    m_agent = nullptr;
    clearCallStateLater();
    CallSessionStore *store = &this->store();
    // Runs as a task of its own beside the clearing above; neither waits for the other.
    spawn([store]() -> QCoro::Task<> {
        auto saving = store->saveNotificationId(std::nullopt);
        co_await saving;
    });
}

} // namespace zara::calling
