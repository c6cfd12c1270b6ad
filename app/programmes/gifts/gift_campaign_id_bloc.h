#pragma once

#include "platform/hydrated_bloc.h"
#include "programmes/gifts/gift_campaign_state.h"

#include <memory>

namespace zara::programmes {

class GiftCampaignRepository;

// One gift campaign with its hand-out log, for the recipients screen; it works as GiftCampaignBloc
// does (an earlier campaign's answer that arrives last stays). Only the loaded state is stored,
// under "gift_campaign_id_model"; a reset (logout) returns to the empty start state and drops
// answers still under way.
class GiftCampaignIdBloc final : public HydratedBloc<GiftCampaignIdEvent, GiftCampaignIdState>
{
public:
    GiftCampaignIdBloc(std::shared_ptr<GiftCampaignRepository> repository,
                       std::shared_ptr<StateStorage> storage, QObject *parent = nullptr);

    QString typeName() const override { return QStringLiteral("GiftCampaignIdBloc"); }

protected:
    std::optional<nlohmann::json> toJson(const GiftCampaignIdState &state) const override;
    std::optional<GiftCampaignIdState> fromJson(const nlohmann::json &json) const override;

private:
    QCoro::Task<> fetch(qint64 id);

    std::shared_ptr<GiftCampaignRepository> m_repository;
    quint64 m_resets = 0;
};

} // namespace zara::programmes
