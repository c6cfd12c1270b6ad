#pragma once

#include "campaigns/approvals/campaign_store.h"

#include <variant>

namespace zara::campaigns {

// The states of CampaignStoreBloc; each carries the stores (none at first and after a failure,
// the previous ones while loading).
struct CampaignStoreInitial
{
    CampaignStore campaignStore;
    friend bool operator==(const CampaignStoreInitial &, const CampaignStoreInitial &) = default;
};
struct CampaignStoreLoading
{
    CampaignStore campaignStore;
    friend bool operator==(const CampaignStoreLoading &, const CampaignStoreLoading &) = default;
};
struct CampaignStoreLoaded
{
    CampaignStore campaignStore;
    friend bool operator==(const CampaignStoreLoaded &, const CampaignStoreLoaded &) = default;
};
struct CampaignStoreError
{
    CampaignStore campaignStore;
    QString message;
    friend bool operator==(const CampaignStoreError &, const CampaignStoreError &) = default;
};
using CampaignStoreState = std::variant<CampaignStoreInitial, CampaignStoreLoading,
                                        CampaignStoreLoaded, CampaignStoreError>;

inline const CampaignStore &campaignStoreOf(const CampaignStoreState &state)
{
    return std::visit([](const auto &s) -> const CampaignStore & { return s.campaignStore; },
                      state);
}

// Load the stores of one campaign.
struct FetchCampaignStore
{
    qint64 idCampaign = 0;
};
using CampaignStoreEvent = std::variant<FetchCampaignStore>;

} // namespace zara::campaigns
