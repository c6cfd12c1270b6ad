#pragma once

#include "data/envelopes/single_list_bloc.h"
#include "programmes/gifts/gift_campaign_state.h"

#include <memory>

namespace zara::programmes {

class GiftCampaignRepository;

// The campaign list's states, stored under "gift_campaign_model".
struct GiftCampaignShape : CarriedFields<GiftCampaignFields, GiftCampaignLoading, GiftCampaignError>
{
    using Event = GiftCampaignEvent;
    using State = GiftCampaignState;
    using Initial = GiftCampaignInitial;
    using Loading = GiftCampaignLoading;
    using Loaded = GiftCampaignLoaded;
    using Error = GiftCampaignError;
    using Reset = ResetGiftCampaign;
    using Answer = GiftCampaignModel;
    static constexpr bool stored = true;

    static Loaded loaded(Answer answer);
    static std::optional<nlohmann::json> store(const Loaded &loaded);
    static std::optional<Loaded> restore(const nlohmann::json &json);
};

// Every gift campaign for the campaign list. A fetch passes through loading (with the campaigns
// it had) and ends loaded or failed (keeping the campaigns current then); fetches overlap and the
// answer that arrives last stays. Only the loaded state is stored, under "gift_campaign_model";
// a reset (logout) returns to the empty start state and drops answers still under way.
class GiftCampaignBloc final : public SingleListBloc<GiftCampaignShape>
{
public:
    GiftCampaignBloc(std::shared_ptr<GiftCampaignRepository> repository,
                     std::shared_ptr<StateStorage> storage, QObject *parent = nullptr);

private:
    std::shared_ptr<GiftCampaignRepository> m_repository;
};

} // namespace zara::programmes
