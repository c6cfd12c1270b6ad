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

// No live call.
struct CurrentCallInitial
{
    bool operator==(const CurrentCallInitial &) const = default;
};

// A live call: on the WebSocket path `webRtcCall` is set, on the native path `sipCall`.
struct CallLoaded
{
    std::shared_ptr<SipUaCall> webRtcCall;
    std::optional<SipCall> sipCall;
    std::shared_ptr<StopWatchTimer> timer;

    bool operator==(const CallLoaded &) const = default;
};

using CurrentCallState = std::variant<CurrentCallInitial, CallLoaded>;

QString toText(const CurrentCallState &state);

} // namespace zara::calling
