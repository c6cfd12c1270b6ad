#pragma once

#include <qcoro/qcorotask.h>

class QWidget;

namespace zara {

struct SipAccount;

// What the sign-in screens ask of the application shell once the preloads have answered: go to
// the home shell, and start the SIP path of the user's account. The shell implements it; the
// sign-in module registers it in the service locator under this type.
class AuthController
{
public:
    virtual ~AuthController();

    virtual void onPreloadSuccess(QWidget *context) = 0;
    // cachedAccount may be null (no account cached).
    virtual void onPreloadFail(QWidget *context, const SipAccount *cachedAccount) = 0;
    // account may be null (no account loaded).
    virtual void onGetSipAccountSuccess(const SipAccount *account) = 0;
    // The preloads got no answer at all from the session's server (it is gone, or this device
    // is offline); told before onPreloadSuccess or onPreloadFail, whose home shell then says so.
    virtual void onServerUnreachable() {}
};

} // namespace zara
