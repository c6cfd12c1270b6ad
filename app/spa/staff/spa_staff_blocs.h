#pragma once

#include "data/envelopes/single_list_bloc.h"
#include "spa/staff/spa_staff_state.h"

#include <memory>

namespace zara::spa {

class ServicesRepository;
class UserSpaRepository;

// The staff list's states, stored as {"user_spa"}.
struct UserSpaShape : CarriedFields<UserSpaFields, UserSpaLoading, UserSpaError>
{
    using Event = UserSpaEvent;
    using State = UserSpaState;
    using Initial = UserSpaInitial;
    using Loading = UserSpaLoading;
    using Loaded = UserSpaLoaded;
    using Error = UserSpaError;
    using Reset = ResetUserSpa;
    using Answer = UserSpaModel;
    static constexpr bool stored = true;

    static Loaded loaded(Answer answer);
    static std::optional<nlohmann::json> store(const Loaded &loaded);
    static std::optional<Loaded> restore(const nlohmann::json &json);
};

// The services list's states: an answer is a page whose link to the next one the loaded state
// keeps; stored as {"services", "next"}.
struct ServicesShape : CarriedFields<ServicesFields, ServicesLoading, ServicesError>
{
    using Event = ServicesEvent;
    using State = ServicesState;
    using Initial = ServicesInitial;
    using Loading = ServicesLoading;
    using Loaded = ServicesLoaded;
    using Error = ServicesError;
    using Reset = ResetServices;
    using Answer = ServicesPage;
    static constexpr bool stored = true;

    static Loaded loaded(Answer answer);
    static std::optional<nlohmann::json> store(const Loaded &loaded);
    static std::optional<Loaded> restore(const nlohmann::json &json);
};

// The employees of the store last asked for. A fetch passes through loading (with the list it
// had) and ends loaded with the answer, or failed keeping the list current then; fetches overlap
// and the answer that arrives last stays. Only the loaded state is stored, as {"user_spa"}; a
// reset (logout) returns to the empty start state and drops answers still under way.
class UserSpaBloc final : public SingleListBloc<UserSpaShape>
{
public:
    UserSpaBloc(std::shared_ptr<UserSpaRepository> repository,
                std::shared_ptr<StateStorage> storage, QObject *parent = nullptr);

private:
    std::shared_ptr<UserSpaRepository> m_repository;
};

// The spa services, every page as one list; behaves as the staff list. Only the loaded state is
// stored, as {"services", "next"}.
class ServicesBloc final : public SingleListBloc<ServicesShape>
{
public:
    ServicesBloc(std::shared_ptr<ServicesRepository> repository,
                 std::shared_ptr<StateStorage> storage, QObject *parent = nullptr);

private:
    std::shared_ptr<ServicesRepository> m_repository;
};

} // namespace zara::spa
