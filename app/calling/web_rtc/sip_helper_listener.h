#pragma once

#include "platform/sip/sip_states.h"

namespace zara::calling {

// Observer of the native path's SIP helper: its transport and registration states (the native
// states map one to one onto the WebSocket path's values).
class SipHelperListener
{
public:
    virtual ~SipHelperListener() = default;
    virtual void transportStateChanged(SipTransportState state) { Q_UNUSED(state); }
    virtual void registrationStateChanged(SipRegistrationState state) { Q_UNUSED(state); }
};

} // namespace zara::calling
