#pragma once

#include "platform/sip/sip_user_agent_listener.h"

namespace zara::calling {

// The observer that drives the call flow of the WebSocket path, as the engine sees it: made by
// the engine's listener factory right after the main agent has started (it attaches itself to
// that agent), disposed when the path stops or restarts.
class SipPathListener : public SipUserAgentListener
{
public:
    // Detaches from the main agent and lets go of what the listener observes; the engine keeps
    // the disposed listener until the next start replaces it.
    virtual void dispose() = 0;
};

} // namespace zara::calling
