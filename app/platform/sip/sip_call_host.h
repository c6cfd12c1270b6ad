#pragma once

#include "platform/sip/sip_states.h"

#include <QByteArray>
#include <memory>

namespace zara {

class SipMessage;
class SipTransactionLayer;
class SipUaCall;

// What a call needs from the user agent that carries it: the transactions, the local identity,
// credentials for challenges, and the place to report its states. Internal to the agent.
class SipCallHost
{
public:
    virtual ~SipCallHost() = default;
    virtual SipTransactionLayer &transactions() = 0;
    virtual QByteArray localAddress() const = 0; // "<sip:user@domain>" with display name
    virtual QByteArray localUri() const = 0;     // "sip:user@domain"
    virtual QByteArray domain() const = 0;
    virtual QByteArray contact() const = 0; // "<sip:..;transport=ws>"
    virtual int sessionExpires() const = 0;
    // Adds common fields (Max-Forwards, User-Agent, Allow, Supported) to an outgoing request.
    virtual void decorate(SipMessage &request) const = 0;
    // Answers a 401/407 by adding credentials to `request`; false when the challenge cannot be
    // answered or was answered already.
    virtual bool addCredentials(SipMessage &request, const SipMessage &challenge) = 0;
    virtual void reportCallState(const std::shared_ptr<SipUaCall> &call, CallSipState state) = 0;
    virtual void forgetCall(const SipUaCall *call) = 0;
};

} // namespace zara
