/*
 * Translates the two campaign loads into events for CampaignNewBloc and reports other loads as not
 * handled.
 */
#include "dashboard/home/home_feature_loads.h"

#include "dashboard/campaigns/campaign_new_bloc.h"
#include "platform/provider_scope.h"

namespace zara::dashboard {

bool sendDashboardLoad(ProviderScope &scope, HomeLoad load)
{
    switch (load) {
    case HomeLoad::CampaignsNew:
        scope.read<CampaignNewBloc>()->add(FetchCampaignsNew{});
        return true;
    case HomeLoad::CampaignsFromRealtime:
        // This event refreshes the list without the loading state that FetchCampaignsNew brings.
        scope.read<CampaignNewBloc>()->add(FetchCampaignsFormMqtt{});
        return true;
    default:
        return false;
    }
}

} // namespace zara::dashboard
