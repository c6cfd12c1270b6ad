#pragma once

#include "platform/sip/sip_states.h"

#include <memory>

namespace zara {

class SipUaCall;

// Observer of a SIP user agent. Listeners hear every report in the order they were added.
class SipUserAgentListener
{
public:
    virtual ~SipUserAgentListener() = default;
    virtual void callStateChanged(const std::shared_ptr<SipUaCall> &call, CallSipState state)
    {
        Q_UNUSED(call);
        Q_UNUSED(state);
    }
    virtual void registrationStateChanged(SipRegistrationState state) { Q_UNUSED(state); }
    virtual void transportStateChanged(SipTransportState state) { Q_UNUSED(state); }
};

} // namespace zara
