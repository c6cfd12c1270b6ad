#include "core/screens/features/campaigns/campaign_shell_bridge.h"

#include "core/controllers/core_controller.h"
#include "dashboard/campaigns/campaign_new_bloc.h"
#include "data/models/user.h"
#include "platform/provider_scope.h"
#include "platform/service_locator.h"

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

void CampaignShellBridge::viewUserDetail(QWidget *context, const User &user)
{
    auto &locator = ServiceLocator::instance();
    if (!locator.isRegistered<CoreController>())
        return;
    locator.get<CoreController>()->onViewUserDetail(context, user.avatar, user.fullName, user.id,
                                                    user.username);
}

} // namespace zara
