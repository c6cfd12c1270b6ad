#pragma once

#include "campaigns/actions/action_records.h"

#include <variant>

namespace zara::campaigns {

// The states of UserStoreBloc; each carries the agents of a store (none at first, the previous
// ones while loading and after a failure).
struct UserStoreInitial
{
    UserStore store;
    friend bool operator==(const UserStoreInitial &, const UserStoreInitial &) = default;
};
struct UserStoreLoading
{
    UserStore store;
    friend bool operator==(const UserStoreLoading &, const UserStoreLoading &) = default;
};
struct UserStoreLoaded
{
    UserStore store;
    friend bool operator==(const UserStoreLoaded &, const UserStoreLoaded &) = default;
};
struct UserStoreError
{
    UserStore store;
    QString message;
    friend bool operator==(const UserStoreError &, const UserStoreError &) = default;
};
using UserStoreState =
    std::variant<UserStoreInitial, UserStoreLoading, UserStoreLoaded, UserStoreError>;

inline const UserStore &userStoreOf(const UserStoreState &state)
{
    return std::visit([](const auto &s) -> const UserStore & { return s.store; }, state);
}

// Load the agents of one store.
struct FetchUserStore
{
    qint64 idStore = 0;
    friend bool operator==(const FetchUserStore &, const FetchUserStore &) = default;
};
// Back to the empty start state (logout).
struct ResetUserStore
{
};
using UserStoreEvent = std::variant<FetchUserStore, ResetUserStore>;

// TranfersAgentBloc's states: a closed set of three cases.
struct TranfersAgentInitial
{
    friend bool operator==(const TranfersAgentInitial &, const TranfersAgentInitial &) = default;
};
struct TranfersAgentLoading
{
    friend bool operator==(const TranfersAgentLoading &, const TranfersAgentLoading &) = default;
};
struct TranfersAgentFailed
{
    QString errorMessage;
    friend bool operator==(const TranfersAgentFailed &, const TranfersAgentFailed &) = default;
};
using TranfersAgentState =
    std::variant<TranfersAgentInitial, TranfersAgentLoading, TranfersAgentFailed>;

inline QString toText(const TranfersAgentState &state)
{
    if (std::holds_alternative<TranfersAgentInitial>(state))
        return QStringLiteral("TranfersAgentState.initial()");
    if (std::holds_alternative<TranfersAgentLoading>(state))
        return QStringLiteral("TranfersAgentState.loading()");
    return QStringLiteral("TranfersAgentState.error(errorMessage: ") +
           std::get<TranfersAgentFailed>(state).errorMessage + QLatin1Char(')');
}

struct TranfersAgentSubmitEvent
{
};
using TranfersAgentEvent = std::variant<TranfersAgentSubmitEvent>;

} // namespace zara::campaigns
