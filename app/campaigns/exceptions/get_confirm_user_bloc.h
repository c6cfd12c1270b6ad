#pragma once

#include "campaigns/exceptions/get_confirm_user_state.h"
#include "platform/hydrated_bloc.h"

#include <memory>

namespace zara::campaigns {

class ConfirmUserRepository;

// The pending exception requests of every campaign. A load passes through loading (with the
// previous list), then emits the answer, or an error with an empty list. Only loaded states are
// persisted, as {"customer_detail": list}, so that a restart shows the last list until the
// first reload. A reset (logout) empties it and drops the answer of a load still running.
class GetConfirmUserBloc final : public HydratedBloc<GetConfirmUserEvent, GetConfirmUserState>
{
public:
    explicit GetConfirmUserBloc(std::shared_ptr<ConfirmUserRepository> repository,
                                std::shared_ptr<StateStorage> storage, QObject *parent = nullptr);

    QString typeName() const override { return QStringLiteral("GetConfirmUserBloc"); }

protected:
    std::optional<nlohmann::json> toJson(const GetConfirmUserState &state) const override;
    std::optional<GetConfirmUserState> fromJson(const nlohmann::json &json) const override;

private:
    QCoro::Task<> load();

    std::shared_ptr<ConfirmUserRepository> m_repository;
    int m_resets = 0;
};

} // namespace zara::campaigns
