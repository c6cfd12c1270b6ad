#pragma once

#include "calling/web_rtc/sip_call.h"
#include "platform/sip/sip_states.h"

namespace zara::calling {

// Observer of the native path's SIP helper: its calls, its transport and registration states
// (the native states map one to one onto the WebSocket path's values) and the network.
class SipHelperListener
{
public:
    virtual ~SipHelperListener() = default;
    virtual void transportStateChanged(SipTransportState state) { Q_UNUSED(state); }
    virtual void registrationStateChanged(SipRegistrationState state) { Q_UNUSED(state); }
    virtual void callStateChanged(const SipCall &call, CallSipState state)
    {
        Q_UNUSED(call);
        Q_UNUSED(state);
    }
    virtual void networkStateChanged(bool up) { Q_UNUSED(up); }
};

} // namespace zara::calling
