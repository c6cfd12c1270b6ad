#pragma once

#include "calling/web_rtc/sip_call.h"

#include <QString>
#include <functional>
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

// Answers the followed call, or `call` when one is given (a call the user accepted elsewhere).
struct CallSessionAnswer
{
    std::shared_ptr<SipUaCall> call;

    bool operator==(const CallSessionAnswer &) const = default;
};

// Hangs up the followed call, or `call` when one is given (a call rejected elsewhere, a call of
// another agent); a call that is gone already is left alone.
struct CallSessionHangUp
{
    std::shared_ptr<SipUaCall> call;

    bool operator==(const CallSessionHangUp &) const = default;
};

// The followed agent registers again; `fresh` unregisters it first (a reconnect).
struct CallSessionRegister
{
    bool fresh = false;

    bool operator==(const CallSessionRegister &) const = default;
};

// Places a call to `number` (digits, '+', '*' and '#') on the followed agent's own domain. Once
// the agent took it, `party` (when given) becomes the party dialled; `refused` runs when the
// agent is absent or refuses the call.
struct CallSessionPlace
{
    QString number;
    std::optional<CallSessionDialled> party;
    std::function<void()> refused;

    bool operator==(const CallSessionPlace &other) const
    {
        return number == other.number && party == other.party;
    }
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

using CallSessionEvent =
    std::variant<CallSessionDialled, CallSessionPartyCleared, CallSessionOpen, CallSessionAnswer,
                 CallSessionHangUp, CallSessionRegister, CallSessionPlace, CallSessionToggleMute,
                 CallSessionToggleHold, CallSessionChangeRoute, CallSessionDigit,
                 CallSessionTransfer, CallSessionCallLogged>;

} // namespace zara::calling
