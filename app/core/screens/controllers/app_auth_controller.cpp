#include "core/screens/controllers/app_auth_controller.h"

namespace zara {

// The home shell opens directly at start-up and the SIP paths are not part of the program yet;
// until the sign-in screens call these, they do nothing.

void AppAuthController::onPreloadSuccess(QWidget *)
{
}

void AppAuthController::onPreloadFail(QWidget *, const SipAccount *)
{
}

void AppAuthController::onGetSipAccountSuccess(const SipAccount *)
{
}

} // namespace zara
