/*
 * Holds the interfaces' out-of-line destructors and the default shutdown, which disposes the
 * WebSocket path, then the TLS path, without awaiting anything.
 */
#include "core/controllers/core_controller.h"

#include "core/controllers/sip_paths.h"
#include "platform/sip/dial_port.h"

namespace zara {

CoreController::~CoreController() = default;
SipPaths::~SipPaths() = default;

QCoro::Task<> SipPaths::shutdown()
{
    disposeWebSocket();
    disposeTls();
    co_return;
}

} // namespace zara
