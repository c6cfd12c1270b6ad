#pragma once

#include <qcoro/qcorotask.h>

namespace zara {

// The shell's handle on the two SIP paths of the telephony engine: whether each path runs,
// starting it (not waited for; its failures are the engine's) and stopping it. The telephony
// engine registers its implementation in the service locator; without one no path starts.
class SipPaths
{
public:
    virtual ~SipPaths();

    // The WebSocket path: its user agent exists.
    virtual bool webSocketStarted() const = 0;
    virtual void startWebSocket() = 0;
    virtual void disposeWebSocket() = 0;
    // The TLS path: its SIP facade exists.
    virtual bool tlsStarted() const = 0;
    virtual void startTls() = 0;
    virtual void disposeTls() = 0;
    // The TLS path rings for an incoming call.
    virtual bool tlsIncoming() const { return false; }
    // At the end of the run: unregisters and stops both paths; completes when they are
    // stopped. By default disposes both at once.
    virtual QCoro::Task<> shutdown();
};

} // namespace zara
