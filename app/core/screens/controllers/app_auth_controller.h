#pragma once

#include "auth/auth_controller.h"

namespace zara {

// The shell's side of AuthController: after the sign-in preloads it opens the home shell and
// starts the SIP path of the user's account.
class AppAuthController final : public AuthController
{
public:
    void onPreloadSuccess(QWidget *context) override;
    void onPreloadFail(QWidget *context, const SipAccount *cachedAccount) override;
    void onGetSipAccountSuccess(const SipAccount *account) override;
};

} // namespace zara
