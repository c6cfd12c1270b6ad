#pragma once

#include "platform/hydrated_bloc.h"
#include "programmes/gifts/gift_campaign_state.h"

#include <memory>

namespace zara::programmes {

class GiftCampaignRepository;

// Every gift campaign for the campaign list. A fetch passes through loading (with the campaigns
// it had) and ends loaded or failed (keeping the campaigns current then); fetches overlap and the
// answer that arrives last stays. Only the loaded state is stored, under "gift_campaign_model";
// a reset (logout) returns to the empty start state and drops answers still under way.
class GiftCampaignBloc final : public HydratedBloc<GiftCampaignEvent, GiftCampaignState>
{
public:
    GiftCampaignBloc(std::shared_ptr<GiftCampaignRepository> repository,
                     std::shared_ptr<StateStorage> storage, QObject *parent = nullptr);

    QString typeName() const override { return QStringLiteral("GiftCampaignBloc"); }

protected:
    std::optional<nlohmann::json> toJson(const GiftCampaignState &state) const override;
    std::optional<GiftCampaignState> fromJson(const nlohmann::json &json) const override;

private:
    QCoro::Task<> fetch();

    std::shared_ptr<GiftCampaignRepository> m_repository;
    quint64 m_resets = 0;
};

} // namespace zara::programmes
