#include "core/screens/features/campaigns/campaign_shell_bridge.h"

#include "dashboard/campaigns/campaign_new_bloc.h"
#include "platform/provider_scope.h"

namespace zara {

CampaignShellBridge::CampaignShellBridge(ProviderScope &scope)
    : m_scope(scope)
{
}

void CampaignShellBridge::reloadHomeCampaigns()
{
    if (auto campaigns = ProviderScope::tryRead<dashboard::CampaignNewBloc>(&m_scope))
        campaigns->add(dashboard::FetchCampaignsFormMqtt{});
}

} // namespace zara
