/*
 * Reads the shared fields from whichever state the variant holds. The returned references point
 * into the state passed in and must not outlive it.
 */
#include "auth/bloc/authentication_state.h"

namespace zara {

const Authentication &informationOf(const AuthenticationState &state)
{
    return std::visit([](const auto &s) -> const Authentication & { return s.information; }, state);
}

const PermissionsChecker &permissionsCheckerOf(const AuthenticationState &state)
{
    return std::visit(
        [](const auto &s) -> const PermissionsChecker & { return s.permissionsChecker; }, state);
}

std::exception_ptr errorOf(const AuthenticationState &state)
{
    return std::visit(
        [](const auto &s) -> std::exception_ptr {
            // Decided at compile time for each state type, so a new state with an error member is
            // covered without a change here.
            if constexpr (requires { s.error; })
                return s.error;
            else
                return nullptr;
        },
        state);
}

} // namespace zara
