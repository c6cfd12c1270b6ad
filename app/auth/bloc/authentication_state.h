#pragma once

#include "auth/bloc/authentication_type_enum.h"
#include "auth/models/authentication.h"
#include "auth/models/permissions_checker.h"

#include <exception>
#include <optional>
#include <variant>

namespace zara {

// States of AuthenticationBloc. Every state carries the user (`information`) and the checker
// built from the user's permissions; error states carry the failure as it was thrown (the
// mapped application error, or a plain std::exception without a message). Equality is over all
// fields (failures by identity).
#define ZARA_AUTH_STATE(Name)                                                                      \
    struct Name                                                                                    \
    {                                                                                              \
        Authentication information;                                                                \
        PermissionsChecker permissionsChecker;                                                     \
        bool operator==(const Name &) const = default;                                             \
    }
#define ZARA_AUTH_STATE_WITH(Name, Type, member)                                                   \
    struct Name                                                                                    \
    {                                                                                              \
        Authentication information;                                                                \
        PermissionsChecker permissionsChecker;                                                     \
        Type member{};                                                                             \
        bool operator==(const Name &) const = default;                                             \
    }

ZARA_AUTH_STATE(AuthenticationInitial); // no user (start, after logout) or session reset
ZARA_AUTH_STATE(AuthenticationLoading); // login under way
ZARA_AUTH_STATE_WITH(AuthenticationLoaded, std::optional<AuthenticationTypeEnum>,
                     authenticationType); // signed in (none when restored)
ZARA_AUTH_STATE_WITH(AuthenticationError, std::exception_ptr, error);  // login failed
ZARA_AUTH_STATE(UserLoading);                                          // reload under way
ZARA_AUTH_STATE(UserLoaded);                                           // user reloaded
ZARA_AUTH_STATE_WITH(UserError, std::exception_ptr, error);            // reload failed
ZARA_AUTH_STATE(LoggingOut);                                           // logout under way
ZARA_AUTH_STATE_WITH(LogOutError, std::exception_ptr, error);          // logout failed
ZARA_AUTH_STATE(ProvisionByCodeLoading);                               // code sent
ZARA_AUTH_STATE_WITH(ProvisionByCodeLoaded, QString, link);            // the payload link
ZARA_AUTH_STATE_WITH(ProvisionByCodeError, std::exception_ptr, error); // code refused
ZARA_AUTH_STATE(ProvisionByUrlLoading);                                // payload being fetched
ZARA_AUTH_STATE_WITH(GetDomainLoaded, QString, domain); // the payload named the server
ZARA_AUTH_STATE(ProvisionByUrlLoaded);                  // information is the provisioned account
ZARA_AUTH_STATE_WITH(ProvisionByUrlError, std::exception_ptr, error); // payload unusable

#undef ZARA_AUTH_STATE
#undef ZARA_AUTH_STATE_WITH

using AuthenticationState =
    std::variant<AuthenticationInitial, AuthenticationLoading, AuthenticationLoaded,
                 AuthenticationError, UserLoading, UserLoaded, UserError, LoggingOut, LogOutError,
                 ProvisionByCodeLoading, ProvisionByCodeLoaded, ProvisionByCodeError,
                 ProvisionByUrlLoading, GetDomainLoaded, ProvisionByUrlLoaded, ProvisionByUrlError>;

// The user and the checker of any state.
const Authentication &informationOf(const AuthenticationState &state);
const PermissionsChecker &permissionsCheckerOf(const AuthenticationState &state);
// The failure of an error state; null for the others.
std::exception_ptr errorOf(const AuthenticationState &state);

} // namespace zara
