#pragma once

#include "data/envelopes/single_list_bloc.h"
#include "programmes/gifts/gift_campaign_state.h"

#include <memory>

namespace zara::programmes {

class GiftCampaignRepository;

// One campaign's states, stored under "gift_campaign_id_model".
struct GiftCampaignIdShape
    : CarriedFields<GiftCampaignFields, GiftCampaignIdLoading, GiftCampaignIdError>
{
    using Event = GiftCampaignIdEvent;
    using State = GiftCampaignIdState;
    using Initial = GiftCampaignIdInitial;
    using Loading = GiftCampaignIdLoading;
    using Loaded = GiftCampaignIdLoaded;
    using Error = GiftCampaignIdError;
    using Reset = ResetGiftCampaignId;
    using Answer = GiftCampaignModel;
    static constexpr bool stored = true;

    static Loaded loaded(Answer answer);
    static std::optional<nlohmann::json> store(const Loaded &loaded);
    static std::optional<Loaded> restore(const nlohmann::json &json);
};

// One gift campaign with its hand-out log, for the recipients screen; it works as GiftCampaignBloc
// does (an earlier campaign's answer that arrives last stays). Only the loaded state is stored,
// under "gift_campaign_id_model"; a reset (logout) returns to the empty start state and drops
// answers still under way.
class GiftCampaignIdBloc final : public SingleListBloc<GiftCampaignIdShape>
{
public:
    GiftCampaignIdBloc(std::shared_ptr<GiftCampaignRepository> repository,
                       std::shared_ptr<StateStorage> storage, QObject *parent = nullptr);

private:
    std::shared_ptr<GiftCampaignRepository> m_repository;
};

} // namespace zara::programmes
