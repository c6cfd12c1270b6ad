#pragma once

#include "calling/customer/models/customer_detail_model1.h"
#include "calling/session/audio_route.h"
#include "calling/web_rtc/sip_call.h"

#include <QString>
#include <memory>
#include <optional>
#include <variant>

namespace zara {
class SipUaCall;
} // namespace zara

namespace zara::calling {

// What the status label of a call shows.
enum class MyTimerType { connecting, progress, accepted, ending, end, failed };

// The other party of the call, as the user dialled it: its name (or number) and its number
// (absent when the number is the name itself).
struct CallParty
{
    std::optional<QString> name;
    std::optional<QString> number;

    bool operator==(const CallParty &) const = default;
};

// No call followed yet; the party of a call being dialled may be known.
struct CallSessionIdle
{
    CallParty party;

    bool operator==(const CallSessionIdle &) const = default;
};

// The call followed, with what was last heard of it and what the user did to it.
struct CallSessionLive
{
    std::shared_ptr<SipUaCall> call;
    CallParty party;
    // The call's own facts, read at its last report.
    CallSipState callState = CallSipState::none;
    bool incoming = false;
    QString remoteName;
    QString remoteNumber;

    MyTimerType phase = MyTimerType::connecting;
    bool answered = false;
    bool ending = false;
    bool muted = false;
    bool held = false;
    AudioRoute route = AudioRoute::receiver;

    // The customer of the call's number and the number it was looked up for.
    CustomerDetailModel1 customer;
    QString loadedPhone;

    // Whether a call is current app-wide, and the running time of its stop-watch (-1: none).
    bool current = false;
    qint64 elapsedMs = -1;

    // How many of the user's actions on this call failed so far.
    int failures = 0;

    bool operator==(const CallSessionLive &) const = default;
};

using CallSessionState = std::variant<CallSessionIdle, CallSessionLive>;

const CallParty &partyOf(const CallSessionState &state);

} // namespace zara::calling
