/*
 * Adds a reset event to the campaign blocs that the scope has created, then removes the history
 * copy from the preferences and the stored states by key. The removals come after the resets
 * because a persisted bloc such as SaveCallIdBloc stores its entries again when they change, so a
 * reset that followed could write an entry back.
 */
#include "campaigns/campaigns_logout.h"

#include "campaigns/actions/user_store_bloc.h"
#include "campaigns/call_actions/call_action_bloc.h"
#include "campaigns/call_list/customer_list_bloc.h"
#include "campaigns/call_list/save_call_id_bloc.h"
#include "campaigns/exceptions/get_confirm_user_bloc.h"
#include "campaigns/history/history_contact_bloc.h"
#include "campaigns/list/campaign_bloc.h"
#include "campaigns/phone_stock/customer_detail_bloc.h"
#include "campaigns/status_filter/filter_call_status_bloc.h"
#include "campaigns/zns/zns_customer_bloc.h"
#include "data/local/forget_persisted_states.h"
#include "platform/provider_scope.h"
#include "platform/store/preferences.h"

namespace zara::campaigns {

// These are the blocs that campaignBlocProviders makes with deps.storage(). CustomerListBloc,
// FilterCallStatusBloc and ZnsCustomerBloc are reset below but get no storage, so they have no key
// here. A bloc that starts to take storage needs its key added, or its entry outlives the logout.
QStringList CampaignsLogout::persistedKeys()
{
    return {QStringLiteral("CampaignBloc"),      QStringLiteral("GetConfirmUserBloc"),
            QStringLiteral("UserStoreBloc"),     QStringLiteral("CustomerDetailBloc"),
            QStringLiteral("SaveCallIdBloc"),    QStringLiteral("CallActionBloc"),
            QStringLiteral("HistoryContactBloc")};
}

QCoro::Task<> CampaignsLogout::resetAtLogout(ProviderScope &scope, StateStorage *storage,
                                             Preferences *preferences)
{
    // A bloc that was not created in this scope holds nothing in memory to reset, so it gets no
    // event; the same check guards each reset below.
    if (scope.isCreated<CampaignBloc>())
        scope.read<CampaignBloc>()->add(ResetCampaignsEvent{});
    if (scope.isCreated<GetConfirmUserBloc>())
        scope.read<GetConfirmUserBloc>()->add(ResetConfirmUserList{});
    if (scope.isCreated<UserStoreBloc>())
        scope.read<UserStoreBloc>()->add(ResetUserStore{});
    if (scope.isCreated<CustomerDetailBloc>())
        scope.read<CustomerDetailBloc>()->add(ResetCustomerDetail{});
    if (scope.isCreated<CustomerListBloc>())
        scope.read<CustomerListBloc>()->add(ResetCustomerList{});
    if (scope.isCreated<SaveCallIdBloc>())
        scope.read<SaveCallIdBloc>()->add(ResetSaveCallIds{});
    if (scope.isCreated<CallActionBloc>())
        scope.read<CallActionBloc>()->add(ResetCallAction{});
    if (scope.isCreated<HistoryContactBloc>())
        scope.read<HistoryContactBloc>()->add(ResetHistoryContact{});
    if (scope.isCreated<FilterCallStatusBloc>())
        scope.read<FilterCallStatusBloc>()->add(ResetFilterCallStatus{});
    if (scope.isCreated<ZnsCustomerBloc>())
        scope.read<ZnsCustomerBloc>()->add(ResetZnsCustomer{});
    // The pointer may be null, as it is by default; then only this removal is skipped and the
    // stored states still go.
    if (preferences) {
        auto removing = preferences->remove(QString::fromLatin1(HistoryContactBloc::preferenceKey));
        co_await removing;
    }
    // The keys are removed whether or not their blocs were created: a state stored in an earlier
    // run can exist although no screen made its bloc in this one.
    auto forget = forgetPersistedStates(storage, persistedKeys());
    co_await forget;
}

} // namespace zara::campaigns
