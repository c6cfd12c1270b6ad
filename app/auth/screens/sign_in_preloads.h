#pragma once

#include "data/models/sip_account.h"

#include <exception>
#include <optional>

namespace zara {

// The shell's preloads as the sign-in screens read them: where they stand, the user's SIP account
// as far as it is known, and the failure when they failed.
struct SignInPreloads
{
    enum class Stage {
        other,             // not started, running, or busy with something else
        sipAccountLoaded,  // the SIP account has arrived; the rest goes on
        informationLoaded, // everything has arrived
        informationFailed, // the preload failed with `error`
    };

    Stage stage = Stage::other;
    std::optional<SipAccount> sip;
    std::exception_ptr error;

    // Whether the failure is the backend saying that the session's token has expired.
    bool sessionExpired() const;
    // Whether the failure is that no exchange with the session's server came about at all.
    bool serverUnreachable() const;
};

} // namespace zara
