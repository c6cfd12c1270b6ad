#include "core/controllers/core_controller.h"

#include "core/controllers/dial_port.h"
#include "core/controllers/sip_paths.h"

namespace zara {

CoreController::~CoreController() = default;
SipPaths::~SipPaths() = default;

QCoro::Task<> SipPaths::shutdown()
{
    disposeWebSocket();
    disposeTls();
    co_return;
}

DialPort::~DialPort() = default;

} // namespace zara
