#include "campaigns/campaigns_logout.h"

#include "campaigns/actions/user_store_bloc.h"
#include "campaigns/exceptions/get_confirm_user_bloc.h"
#include "campaigns/list/campaign_bloc.h"
#include "campaigns/phone_stock/customer_detail_bloc.h"
#include "data/local/forget_persisted_states.h"
#include "platform/provider_scope.h"

namespace zara::campaigns {

QStringList CampaignsLogout::persistedKeys()
{
    return {QStringLiteral("CampaignBloc"), QStringLiteral("GetConfirmUserBloc"),
            QStringLiteral("UserStoreBloc"), QStringLiteral("CustomerDetailBloc")};
}

QCoro::Task<> CampaignsLogout::resetAtLogout(ProviderScope &scope, StateStorage *storage)
{
    if (scope.isCreated<CampaignBloc>())
        scope.read<CampaignBloc>()->add(ResetCampaignsEvent{});
    if (scope.isCreated<GetConfirmUserBloc>())
        scope.read<GetConfirmUserBloc>()->add(ResetConfirmUserList{});
    if (scope.isCreated<UserStoreBloc>())
        scope.read<UserStoreBloc>()->add(ResetUserStore{});
    if (scope.isCreated<CustomerDetailBloc>())
        scope.read<CustomerDetailBloc>()->add(ResetCustomerDetail{});
    auto forget = forgetPersistedStates(storage, persistedKeys());
    co_await forget;
}

} // namespace zara::campaigns
