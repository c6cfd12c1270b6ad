#pragma once

#include "calling/session/call_session_state.h"

#include <QString>
#include <optional>

namespace zara {
struct HidePhoneNumberOptions;
} // namespace zara

namespace zara::calling {

class CallingTexts;

// What the status label of an in-call screen reads (logic layer): the call time as minutes and
// seconds once the call is accepted, who is being called while it is set up, how it ends.
class MyTimerText final
{
public:
    struct Input
    {
        MyTimerType type = MyTimerType::connecting;
        bool incoming = false;
        // A call is current app-wide, and its stop-watch's elapsed time (none: no stop-watch).
        bool hasCall = false;
        std::optional<qint64> elapsedMs;
        // The number being called, as the outgoing-call procedure recorded it.
        std::optional<QString> targetPhone;
    };

    // "mm:ss": whole minutes of at least two digits (no hour field), then two-digit seconds.
    static QString elapsed(qint64 ms);
    // The target number is masked when longer than 8 characters, whatever `enable` says.
    static QString text(const Input &input, const HidePhoneNumberOptions &masking,
                        const CallingTexts &texts);
};

} // namespace zara::calling
