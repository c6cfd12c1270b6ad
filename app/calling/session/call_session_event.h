#pragma once

#include "calling/web_rtc/sip_call.h"

#include <QString>
#include <memory>
#include <optional>
#include <variant>

namespace zara {
class SipUaCall;
} // namespace zara

namespace zara::calling {

// The user dials a party: its name (or number) and its number.
struct CallSessionDialled
{
    std::optional<QString> name;
    std::optional<QString> number;

    bool operator==(const CallSessionDialled &) const = default;
};

// The call is over: the party's name, number or both are forgotten.
struct CallSessionPartyCleared
{
    bool name = false;
    bool number = false;

    bool operator==(const CallSessionPartyCleared &) const = default;
};

// A call screen opens for the call: follow it and start it up (audio output, an answer the user
// gave elsewhere, the customer look-up).
struct CallSessionOpen
{
    std::shared_ptr<SipUaCall> call;

    bool operator==(const CallSessionOpen &) const = default;
};

struct CallSessionAnswer
{
    bool operator==(const CallSessionAnswer &) const = default;
};

struct CallSessionHangUp
{
    bool operator==(const CallSessionHangUp &) const = default;
};

struct CallSessionToggleMute
{
    bool operator==(const CallSessionToggleMute &) const = default;
};

struct CallSessionToggleHold
{
    bool operator==(const CallSessionToggleHold &) const = default;
};

// Loudspeaker on or off.
struct CallSessionChangeRoute
{
    bool operator==(const CallSessionChangeRoute &) const = default;
};

// One key of the in-call keypad, sent as DTMF.
struct CallSessionDigit
{
    QString digit;

    bool operator==(const CallSessionDigit &) const = default;
};

// A blind transfer to a number on the account's domain.
struct CallSessionTransfer
{
    QString target;

    bool operator==(const CallSessionTransfer &) const = default;
};

// A live "CALL" event of the real-time client: a user's call about a phone number.
struct CallSessionCallLogged
{
    qint64 userId = -1;
    QString phone;

    bool operator==(const CallSessionCallLogged &) const = default;
};

using CallSessionEvent = std::variant<CallSessionDialled, CallSessionPartyCleared, CallSessionOpen,
                                      CallSessionAnswer, CallSessionHangUp, CallSessionToggleMute,
                                      CallSessionToggleHold, CallSessionChangeRoute,
                                      CallSessionDigit, CallSessionTransfer, CallSessionCallLogged>;

} // namespace zara::calling
