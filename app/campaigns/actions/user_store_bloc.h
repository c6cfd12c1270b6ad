#pragma once

#include "campaigns/actions/user_store_state.h"
#include "data/envelopes/single_list_bloc.h"
#include "platform/bloc.h"

#include <memory>

namespace zara::campaigns {

class UserStoreRepository;

// The agents' states, stored as {"order_store": store}.
struct UserStoreShape
{
    using Event = UserStoreEvent;
    using State = UserStoreState;
    using Initial = UserStoreInitial;
    using Loading = UserStoreLoading;
    using Loaded = UserStoreLoaded;
    using Error = UserStoreError;
    using Reset = ResetUserStore;
    using Answer = UserStore;
    static constexpr bool stored = true;

    static Loading loading(const State &current) { return Loading{userStoreOf(current)}; }
    static Error error(const State &current, QString message)
    {
        return Error{userStoreOf(current), std::move(message)};
    }
    static Loaded loaded(Answer answer) { return Loaded{std::move(answer)}; }
    static std::optional<nlohmann::json> store(const Loaded &loaded);
    static std::optional<Loaded> restore(const nlohmann::json &json);
};

// The agents of the store asked for last, shared by every screen that lists agents. A fetch
// passes through loading (with the agents it had), then emits the answer, or an error that keeps
// the previous agents; fetches overlap and the answer that arrives last stays. Only loaded states
// are persisted, as {"order_store": store}. A reset (logout) empties it and drops the answer of
// a fetch still running.
class UserStoreBloc final : public SingleListBloc<UserStoreShape>
{
public:
    UserStoreBloc(std::shared_ptr<UserStoreRepository> repository,
                  std::shared_ptr<StateStorage> storage, QObject *parent = nullptr);

private:
    std::shared_ptr<UserStoreRepository> m_repository;
};

// Registered beside UserStoreBloc for the transfer dialog; no screen sends it an event (a
// transfer goes through the repository). A submit emits loading and then an error, sending
// nothing.
class TranfersAgentBloc final : public Bloc<TranfersAgentEvent, TranfersAgentState>
{
public:
    explicit TranfersAgentBloc(std::shared_ptr<UserStoreRepository> repository,
                               QObject *parent = nullptr);

    QString typeName() const override { return QStringLiteral("TranfersAgentBloc"); }

private:
    std::shared_ptr<UserStoreRepository> m_repository;
};

} // namespace zara::campaigns
