/*
 * Defines the interface's virtual destructor out of line, in one translation unit.
 */
#include "auth/auth_controller.h"

namespace zara {

AuthController::~AuthController() = default;

} // namespace zara
