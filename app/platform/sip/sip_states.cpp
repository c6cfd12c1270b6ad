/*
 * Turns the state enums into text by using the enumerator's value as an index into a table of
 * names, so each table must list its names in the order in which the enum declares them.
 */
#include "platform/sip/sip_states.h"

namespace zara {

QString toText(CallSipState state)
{
    // CallSipState::hold has the value 11 and reads names[11]. An enumerator added without its
    // name here would shift the texts or read past the end.
    static const char *const names[] = {"none",     "stream", "unMuted", "muted",     "connecting",
                                        "progress", "failed", "ended",   "accepted",  "confirmed",
                                        "refer",    "hold",   "unHold",  "initiation"};
    return QString::fromLatin1(names[static_cast<int>(state)]);
}

QString toText(SipTransportState state)
{
    static const char *const names[] = {"none", "connecting", "connected", "disconnected"};
    return QStringLiteral("TransportState.") + QString::fromLatin1(names[static_cast<int>(state)]);
}

QString toText(SipRegistrationState state)
{
    static const char *const names[] = {"none", "registered", "unregistered", "registrationFailed"};
    return QStringLiteral("RegistrationState.") +
           QString::fromLatin1(names[static_cast<int>(state)]);
}

} // namespace zara
