#include "core/controllers/core_controller.h"

namespace zara {

CoreController::~CoreController() = default;

} // namespace zara
