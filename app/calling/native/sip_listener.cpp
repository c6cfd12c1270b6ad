/*
 * Carries the helper's call states into the current-call bloc, the call screen and the stored
 * session, and ties the registration to the app's lifecycle. Each call state is loaded into the
 * bloc first; an ended or failed one then goes on to callOver(), which undoes the call's traces.
 * m_inCall, set from the last call state, decides whether the registration may be dropped or
 * renewed.
 */
#include "calling/native/sip_listener.h"

#include "calling/native/mic_service.h"
#include "calling/native/sip_helper.h"
#include "calling/session/call_screens.h"
#include "calling/session/call_session_bloc.h"
#include "calling/session/call_session_store.h"
#include "calling/session/current_call_bloc.h"
#include "calling/session/stop_watch_timer.h"
#include "platform/guarded_zone.h"

#include <QDebug>

namespace zara::calling {

SipListener::SipListener(SipHelper &helper, CurrentCallBloc &currentCall, Ports ports)
    : m_helper(helper)
    , m_currentCall(&currentCall)
    , m_ports(ports)
{
    // Asked for before joining, so whatever the request reports synchronously does not reach this
    // listener. The helper is held by reference and must outlive it.
    if (!m_helper.isRegistered())
        m_helper.registerStored();
    m_helper.addListener(this);
}

SipListener::~SipListener()
{
    m_helper.removeListener(this);
}

void SipListener::callStateChanged(const SipCall &call, CallSipState state)
{
    if (!m_currentCall)
        return;
    m_inCall = state != CallSipState::ended && state != CallSipState::failed &&
               state != CallSipState::none && state != CallSipState::refer;
    // Points into the bloc's state, so the timer is copied out before the add() below can replace
    // that state.
    const auto *previous = std::get_if<CallLoaded>(&m_currentCall->state());
    std::shared_ptr<StopWatchTimer> timer;
    if (state == CallSipState::accepted || state == CallSipState::confirmed) {
        timer = std::make_shared<StopWatchTimer>();
        timer->start();
    } else if ((state == CallSipState::muted || state == CallSipState::unMuted ||
                state == CallSipState::hold || state == CallSipState::unHold) &&
               previous) {
        // Sharing the stop-watch lets the call time run on: a call muted after 65 seconds still
        // counts from its connection.
        timer = previous->timer;
    }
    m_currentCall->add(CurrentCallLoad{nullptr, call, timer});
    if (state == CallSipState::ended || state == CallSipState::failed) {
        callOver(state);
        return;
    }
    if (m_ports.screens && !m_ports.screens->isNativeCallShown())
        m_ports.screens->showNativeCall(call);
}

void SipListener::callOver(CallSipState state)
{
    if (m_ports.screens)
        m_ports.screens->closeNativeCall();
    m_currentCall->add(CurrentCallReset{});
    if (m_ports.session)
        m_ports.session->add(CallSessionPartyCleared{true, true});
    CallSessionStore *store = m_ports.store;
    CallScreens *screens = m_ports.screens;
    if (!store)
        return;
    // Read before the task below erases the stored id, which would leave no call to rate.
    const std::optional<QString> notified = store->storedNotificationId();
    // Captures the pointers and values instead of this object, because the task suspends and may
    // end after the listener is gone.
    spawn(
        [store, screens, notified, ended = state == CallSipState::ended]() -> QCoro::Task<> {
            if (ended && notified && screens)
                screens->openRating(*notified);
            auto clearing = store->clearCallState();
            co_await clearing;
            auto forgetting = store->saveNotificationId(std::nullopt);
            co_await forgetting;
        },
        QStringLiteral("native call end"));
}

void SipListener::registrationStateChanged(SipRegistrationState state)
{
    // The helper records the new state before it tells anyone, so isRegistered() is current here.
    // A failed registration is not retried by this method.
    if (state == SipRegistrationState::unregistered &&
        m_helper.transportState() == SipTransportState::connected && !m_helper.isRegistered() &&
        !m_inCall)
        m_helper.registerStored();
}

} // namespace zara::calling

namespace zara::calling {

void SipListener::lifecycleChanged(AppLifecycle state)
{
    if (state == AppLifecycle::resumed) {
        if (!m_helper.isRegistered())
            m_helper.registerStored();
    } else if (state == AppLifecycle::inactive || state == AppLifecycle::paused) {
        if (!m_inCall && m_helper.isRegistered()) {
            m_helper.unregisterAccount();
        } else if (m_inCall && m_ports.mic) {
            // A failure to start the service is only logged, so the call goes on and the lifecycle
            // change completes.
            try {
                m_ports.mic->startMicService();
            } catch (const std::exception &error) {
                qWarning().noquote() << "SipListener: the mic service is" << error.what();
            }
        }
    }
}

} // namespace zara::calling
