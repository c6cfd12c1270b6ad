#pragma once

#include "auth/bloc/authentication_type_enum.h"

#include <QString>
#include <variant>

namespace zara {

// Log in with these credentials on the server address (trimmed by the sender).
struct LoginEvent
{
    QString username;
    QString password;
    QString url;
    AuthenticationTypeEnum authenticationType = AuthenticationTypeEnum::account;
};

// Reload the signed-in user's own data.
struct RefreshUserEvent
{
};

// Forget the session (cache), keeping the user in the state.
struct ResetAuthenticationEvent
{
};

// Log out at the backend and forget the session and the user.
struct LogoutEvent
{
};

// Exchange a company code for the provisioning link.
struct ProvisionByCodeEvent
{
    QString code;
};

// Fetch and read the provisioned account behind a link.
struct ProvisionByUrlEvent
{
    QString link;
};

using AuthenticationEvent = std::variant<LoginEvent, RefreshUserEvent, ResetAuthenticationEvent,
                                         LogoutEvent, ProvisionByCodeEvent, ProvisionByUrlEvent>;

} // namespace zara
