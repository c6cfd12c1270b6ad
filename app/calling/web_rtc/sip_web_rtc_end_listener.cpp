/*
 * Ends a short-lived SIP agent in one of two ways: a reported call is passed to the session for
 * hanging up and the agent is released, or the idle timer releases an agent that registered but
 * got no call. Both ways meet in dispose(), which acts once and leaves the agent before the API
 * releases it.
 */
#include "calling/web_rtc/sip_web_rtc_end_listener.h"

#include "calling/session/call_session_bloc.h"
#include "calling/web_rtc/sip_web_rtc_api.h"
#include "platform/guarded_zone.h"
#include "platform/sip/sip_ua_call.h"
#include "platform/sip/sip_user_agent.h"

namespace zara::calling {

SipWebRTCEndListener::SipWebRTCEndListener(SipWebRTCApi &api, std::chrono::milliseconds idle,
                                           CallSessionBloc *session)
    : m_api(api)
    , m_session(session)
{
    m_idle.setSingleShot(true);
    m_idle.setInterval(idle);
    QObject::connect(&m_idle, &QTimer::timeout, &m_idle, [this] {
        SipUserAgent *agent = m_api.endAgent();
        if (agent && !agent->hasCalls())
            dispose();
    });
}

SipWebRTCEndListener::~SipWebRTCEndListener()
{
    detach();
}

void SipWebRTCEndListener::attach(SipUserAgent *agent)
{
    detach();
    m_agent = agent;
    if (m_agent)
        m_agent->addListener(this);
}

void SipWebRTCEndListener::detach()
{
    m_idle.stop();
    if (m_agent)
        m_agent->removeListener(this);
    m_agent = nullptr;
}

void SipWebRTCEndListener::dispose()
{
    if (m_disposed)
        return;
    // Set before the release, so a report that comes in meanwhile neither hangs up nor releases a
    // second time.
    m_disposed = true;
    detach();
    m_api.releaseEndAgent();
}

void SipWebRTCEndListener::callStateChanged(const std::shared_ptr<SipUaCall> &call, CallSipState)
{
    if (m_disposed)
        return;
    // The end agent stops on the next turn of the event loop, after the session hung up.
    if (call && m_session)
        m_session->add(CallSessionHangUp{call});
    dispose();
}

void SipWebRTCEndListener::registrationStateChanged(SipRegistrationState state)
{
    // Starting a running timer restarts its countdown, so a repeated registered report postpones
    // the idle check.
    if (!m_disposed && state == SipRegistrationState::registered)
        m_idle.start();
}

} // namespace zara::calling
