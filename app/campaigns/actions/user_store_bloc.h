#pragma once

#include "campaigns/actions/user_store_state.h"
#include "platform/bloc.h"
#include "platform/hydrated_bloc.h"

#include <memory>

namespace zara::campaigns {

class UserStoreRepository;

// The agents of the store asked for last, shared by every screen that lists agents. A fetch
// passes through loading (with the agents it had), then emits the answer, or an error that keeps
// the previous agents; fetches overlap and the answer that arrives last stays. Only loaded states
// are persisted, as {"order_store": store}. A reset (logout) empties it and drops the answer of
// a fetch still running.
class UserStoreBloc final : public HydratedBloc<UserStoreEvent, UserStoreState>
{
public:
    UserStoreBloc(std::shared_ptr<UserStoreRepository> repository,
                  std::shared_ptr<StateStorage> storage, QObject *parent = nullptr);

    QString typeName() const override { return QStringLiteral("UserStoreBloc"); }

protected:
    std::optional<nlohmann::json> toJson(const UserStoreState &state) const override;
    std::optional<UserStoreState> fromJson(const nlohmann::json &json) const override;

private:
    QCoro::Task<> fetch(qint64 idStore);

    std::shared_ptr<UserStoreRepository> m_repository;
    int m_resets = 0;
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
