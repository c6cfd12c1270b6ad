#pragma once

#include "platform/sip/sip_user_agent_listener.h"

#include <QPointer>
#include <QTimer>
#include <chrono>

namespace zara {
class SipUserAgent;
} // namespace zara

namespace zara::calling {

class CallSessionBloc;
class SipWebRTCApi;

// Watches the short-lived end agent of the WebSocket path: the first call that reaches it (the
// call the user rejected from a notification) is hung up through the call session and the end
// agent is stopped; a registration without any call within the idle time stops it as well.
class SipWebRTCEndListener final : public SipUserAgentListener
{
public:
    // `session` may be null: the call is then left to the far end.
    SipWebRTCEndListener(SipWebRTCApi &api, std::chrono::milliseconds idle,
                         CallSessionBloc *session);
    ~SipWebRTCEndListener() override;

    // Starts listening to `agent` (none: the listener stays attached to nothing).
    void attach(SipUserAgent *agent);
    // Detaches from the end agent and has the engine stop and forget it.
    void dispose();

    void callStateChanged(const std::shared_ptr<SipUaCall> &call, CallSipState state) override;
    void registrationStateChanged(SipRegistrationState state) override;

private:
    void detach();

    SipWebRTCApi &m_api;
    QPointer<CallSessionBloc> m_session;
    SipUserAgent *m_agent = nullptr;
    QTimer m_idle;
    bool m_disposed = false;
};

} // namespace zara::calling
