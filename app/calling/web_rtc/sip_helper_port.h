#pragma once

#include "platform/sip/sip_states.h"

#include <QString>

namespace zara::calling {

class SipHelperListener;

// The native path's SIP helper as the badges and the dialling procedure see it (logic layer): its
// current states, its listeners, the bridge's register and unregister requests, and placing and
// ending a call. The native engine fills it in; until then the badges get none and keep their
// initial look, and nothing is dialled on this path.
class SipHelperPort
{
public:
    virtual ~SipHelperPort() = default;

    virtual SipTransportState transportState() const = 0;
    virtual SipRegistrationState registerStatus() const = 0;
    virtual void addListener(SipHelperListener *listener) = 0;
    virtual void removeListener(SipHelperListener *listener) = 0;
    // `server` is "host:port".
    virtual void registerAccount(const QString &server, const QString &username,
                                 const QString &password, const QString &authUsername,
                                 const QString &displayName) = 0;
    virtual void unregisterAccount() = 0;
    // Starts an outgoing call; a failure reaches the listeners as a failed call.
    virtual void call(const QString &number) { Q_UNUSED(number); }
    virtual void hangUp() {}
};

} // namespace zara::calling
