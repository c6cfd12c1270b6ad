#pragma once

#include "auth/auth_controller.h"

#include <functional>
#include <memory>

namespace zara {

class SipPaths;

// The shell's side of AuthController: after the sign-in preloads it replaces every page of the
// main navigator with the home shell, and starts the SIP path of the user's account (each path
// at most once; the telephony engine knows whether one runs).
class AppAuthController final : public AuthController
{
public:
    // sipPaths: answers the telephony engine's paths when it has registered them (may answer
    // null: no path is started). By default they are looked up in the service locator.
    using SipPathsSource = std::function<std::shared_ptr<SipPaths>()>;
    explicit AppAuthController(SipPathsSource sipPaths = {});

    void onPreloadSuccess(QWidget *context) override;
    void onPreloadFail(QWidget *context, const SipAccount *cachedAccount) override;
    void onGetSipAccountSuccess(const SipAccount *account) override;
    void onServerUnreachable() override;

    // The SIP paths from the service locator, or null when none are registered.
    static std::shared_ptr<SipPaths> registeredSipPaths();

private:
    void goToHome(QWidget *context);
    void initSip(const SipAccount *account);

    SipPathsSource m_sipPaths;
    // The next home shell opens saying that the session's server cannot be reached.
    bool m_serverUnreachable = false;
};

} // namespace zara
