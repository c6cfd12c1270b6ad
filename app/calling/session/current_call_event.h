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

class StopWatchTimer;

// A call is live or changed; the calls and the timer are compared by identity.
struct CurrentCallLoad
{
    std::shared_ptr<SipUaCall> webRtcCall;
    std::optional<SipCall> sipCall;
    std::shared_ptr<StopWatchTimer> timer;

    bool operator==(const CurrentCallLoad &) const = default;
};

// No call any more.
struct CurrentCallReset
{
    bool operator==(const CurrentCallReset &) const = default;
};

using CurrentCallEvent = std::variant<CurrentCallLoad, CurrentCallReset>;

QString toText(const CurrentCallEvent &event);

} // namespace zara::calling
