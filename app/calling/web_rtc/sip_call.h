#pragma once

#include "platform/sip/sip_states.h"

#include <QString>

namespace zara::calling {

// A call of the native ("tls") path as its listener reports it: the other party's number and
// display name ("" for outgoing calls) and the call's state.
struct SipCall
{
    QString number;
    QString name;
    CallSipState state = CallSipState::none;

    bool operator==(const SipCall &) const = default;
};

} // namespace zara::calling
