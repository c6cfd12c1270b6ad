#pragma once

#include <QString>

namespace zara {

// States of a call as the user agent reports them to its listeners; the native path reports
// the same values (its `SipCall` record carries them).
enum class CallSipState {
    none,
    stream,
    unMuted,
    muted,
    connecting,
    progress,
    failed,
    ended,
    accepted,
    confirmed,
    refer,
    hold,
    unHold,
    initiation,
};

// State of the user agent's WebSocket connection.
enum class SipTransportState { none, connecting, connected, disconnected };

// Registration state of the user agent.
enum class SipRegistrationState { none, registered, unregistered, registrationFailed };

QString toText(CallSipState state);
QString toText(SipTransportState state);
QString toText(SipRegistrationState state);

} // namespace zara
