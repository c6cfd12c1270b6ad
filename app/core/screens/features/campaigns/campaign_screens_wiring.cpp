#include "core/screens/features/campaigns/campaign_screens_wiring.h"

#include "campaigns/actions/user_store_repository.h"
#include "campaigns/approvals/campaign_store_bloc.h"
#include "campaigns/call_list/customer_list_bloc.h"
#include "campaigns/exceptions/get_confirm_user_bloc.h"
#include "campaigns/list/campaign_bloc.h"
#include "campaigns/list/campaign_repository.h"
#include "campaigns/screens/campaign_screens.h"
#include "campaigns/screens/zns/zns_screens.h"
#include "campaigns/zns/send_zns_repository.h"
#include "campaigns/zns/zns_customer_bloc.h"
#include "core/screens/features/campaigns/campaign_shell_bridge.h"
#include "core/screens/features/feature_scope.h"
#include "core/screens/root/app.h"
#include "dashboard/localization/dashboard_texts.h"
#include "platform/provider_scope.h"

#include <QPointer>

namespace zara {

void CampaignScreensWiring::install(App *app)
{
    if (!app)
        return;
    QPointer<App> root(app);
    campaigns::CampaignScreens::install([root](QWidget *context) {
        campaigns::CampaignScreensDeps made;
        if (!root)
            return made;
        ProviderScope *around = featureScopeOf(root, context);
        if (!around)
            return made;
        made.stores = ProviderScope::tryRead<campaigns::CampaignStoreBloc>(around);
        made.requests = ProviderScope::tryRead<campaigns::GetConfirmUserBloc>(around);
        made.actions = ProviderScope::tryRead<campaigns::UserStoreRepository>(around);
        made.campaigns = ProviderScope::tryRead<campaigns::CampaignBloc>(around);
        made.campaignRepository = ProviderScope::tryRead<campaigns::CampaignRepository>(around);
        made.shell = std::make_shared<CampaignShellBridge>(*around);
        made.vietnamese =
            dashboard::DashboardTexts::of(context ? context : root.data())->isVietnamese();
        return made;
    });
    campaigns::ZnsScreens::install([root](QWidget *context) {
        campaigns::ZnsScreensDeps made;
        if (!root)
            return made;
        ProviderScope *around = featureScopeOf(root, context);
        if (!around)
            return made;
        made.zns = ProviderScope::tryRead<campaigns::ZnsCustomerBloc>(around);
        made.customerList = ProviderScope::tryRead<campaigns::CustomerListBloc>(around);
        made.send = ProviderScope::tryRead<campaigns::SendZnsRepository>(around);
        made.shell = std::make_shared<CampaignShellBridge>(*around);
        made.vietnamese =
            dashboard::DashboardTexts::of(context ? context : root.data())->isVietnamese();
        return made;
    });
}

} // namespace zara
