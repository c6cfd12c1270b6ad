#pragma once

#include "calling/session/stop_watch_timer.h"

#include <QByteArray>
#include <chrono>
#include <optional>

namespace zara::calling {

// A call marker set from a notification or the call-kit ("accept this call", "hang this call
// up"). It belongs to one call: the call known when it was set, or else the first call that
// asks for it afterwards. It lapses after its lifetime, and when its call ends.
class SipCallFlag
{
public:
    static constexpr std::chrono::milliseconds lifetime{60000};

    // Sets the marker for `callId` (empty: the next call that asks).
    void set(const QByteArray &callId, qint64 nowMs);
    void clear();
    // Whether the marker applies to `callId` now; an unbound marker binds to it.
    bool appliesTo(const QByteArray &callId, qint64 nowMs);
    // Whether a live marker exists at all (bound or not).
    bool isSet(qint64 nowMs) const;
    // Clears the marker when it belongs to `callId` (the call ended).
    void callEnded(const QByteArray &callId);

private:
    bool m_set = false;
    QByteArray m_callId;
    qint64 m_setAt = 0;
};

// The call markers of the WebSocket path: the call listener, the call-kit handlers and the call
// session read and write them. The shell's providers own the one set of the app.
struct SipCallFlags
{
    SipCallFlag acceptedFromNotification;
    SipCallFlag rejectedFromNotification;
    // The clock the markers lapse by; tests move it by hand.
    StopWatchClock clock;

    qint64 now() const;
};

} // namespace zara::calling
