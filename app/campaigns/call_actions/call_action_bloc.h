#pragma once

#include "campaigns/call_actions/call_action_state.h"
#include "platform/hydrated_bloc.h"

#include <memory>

namespace zara::campaigns {

class CallActionRepository;

// The call actions of the phone stock whose result is being filed. A fetch passes through
// loading (with the record held before), then emits the answer whatever its success says, or an
// error with the record held before. Only loaded states are stored, as
// {"call_action": record, "id_campaign_phonestock": id}.
class CallActionBloc final : public HydratedBloc<CallActionEvent, CallActionState>
{
public:
    CallActionBloc(std::shared_ptr<CallActionRepository> repository,
                   std::shared_ptr<StateStorage> storage, QObject *parent = nullptr);

    QString typeName() const override { return QStringLiteral("CallActionBloc"); }

protected:
    std::optional<nlohmann::json> toJson(const CallActionState &state) const override;
    std::optional<CallActionState> fromJson(const nlohmann::json &json) const override;

private:
    QCoro::Task<> fetch(qint64 idCampaignPhonestock);

    std::shared_ptr<CallActionRepository> m_repository;
    int m_resets = 0;
};

} // namespace zara::campaigns
