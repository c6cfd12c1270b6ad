#pragma once

#include "platform/hydrated_bloc.h"
#include "spa/staff/spa_staff_state.h"

#include <memory>

namespace zara::spa {

class ServicesRepository;
class UserSpaRepository;

// The employees of the store last asked for. A fetch passes through loading (with the list it
// had) and ends loaded with the answer, or failed keeping the list current then; fetches overlap
// and the answer that arrives last stays. Only the loaded state is stored, as {"user_spa"}; a
// reset (logout) returns to the empty start state and drops answers still under way.
class UserSpaBloc final : public HydratedBloc<UserSpaEvent, UserSpaState>
{
public:
    UserSpaBloc(std::shared_ptr<UserSpaRepository> repository,
                std::shared_ptr<StateStorage> storage, QObject *parent = nullptr);

    QString typeName() const override { return QStringLiteral("UserSpaBloc"); }

protected:
    std::optional<nlohmann::json> toJson(const UserSpaState &state) const override;
    std::optional<UserSpaState> fromJson(const nlohmann::json &json) const override;

private:
    QCoro::Task<> fetch(qint64 storeId);

    std::shared_ptr<UserSpaRepository> m_repository;
    quint64 m_resets = 0;
};

// The spa services, every page as one list; behaves as the staff list. Only the loaded state is
// stored, as {"services", "next"}.
class ServicesBloc final : public HydratedBloc<ServicesEvent, ServicesState>
{
public:
    ServicesBloc(std::shared_ptr<ServicesRepository> repository,
                 std::shared_ptr<StateStorage> storage, QObject *parent = nullptr);

    QString typeName() const override { return QStringLiteral("ServicesBloc"); }

protected:
    std::optional<nlohmann::json> toJson(const ServicesState &state) const override;
    std::optional<ServicesState> fromJson(const nlohmann::json &json) const override;

private:
    QCoro::Task<> fetch();

    std::shared_ptr<ServicesRepository> m_repository;
    quint64 m_resets = 0;
};

} // namespace zara::spa
