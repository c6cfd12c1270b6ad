#pragma once

#include "campaigns/exceptions/confirm_user_list.h"

#include <variant>

namespace zara::campaigns {

// The states of GetConfirmUserBloc; each carries the request list (empty at first and after a
// failure, the previous one while loading).
struct GetConfirmUserInitial
{
    ConfirmUserList list;
    friend bool operator==(const GetConfirmUserInitial &, const GetConfirmUserInitial &) = default;
};
struct GetConfirmUserLoading
{
    ConfirmUserList list;
    friend bool operator==(const GetConfirmUserLoading &, const GetConfirmUserLoading &) = default;
};
struct GetConfirmUserLoaded
{
    ConfirmUserList list;
    friend bool operator==(const GetConfirmUserLoaded &, const GetConfirmUserLoaded &) = default;
};
struct GetConfirmUserError
{
    ConfirmUserList list;
    QString message;
    friend bool operator==(const GetConfirmUserError &, const GetConfirmUserError &) = default;
};
using GetConfirmUserState = std::variant<GetConfirmUserInitial, GetConfirmUserLoading,
                                         GetConfirmUserLoaded, GetConfirmUserError>;

inline const ConfirmUserList &confirmUserListOf(const GetConfirmUserState &state)
{
    return std::visit([](const auto &s) -> const ConfirmUserList & { return s.list; }, state);
}

// Load the pending exception requests.
struct FetchConfirmUserList
{
};
// Back to the empty start state (logout).
struct ResetConfirmUserList
{
};
using GetConfirmUserEvent = std::variant<FetchConfirmUserList, ResetConfirmUserList>;

} // namespace zara::campaigns
