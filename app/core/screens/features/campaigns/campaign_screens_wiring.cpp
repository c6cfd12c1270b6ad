/*
 * Gathers, for a campaign or ZNS screen about to open, the blocs, repositories and shell services
 * it works with. One call at start-up registers two builder functions; nothing is looked up until
 * a builder is run with the widget a screen opens from. Each builder then finds the provider scope
 * around that widget and fills a dependency struct from it, so the same screen can get different
 * objects in different places. The call-list part is split off because only the campaign builder
 * needs it.
 */
#include "core/screens/features/campaigns/campaign_screens_wiring.h"

#include "auth/bloc/authentication_bloc.h"
#include "campaigns/actions/campaign_action_calls.h"
#include "campaigns/actions/user_store_bloc.h"
#include "campaigns/approvals/campaign_store_bloc.h"
#include "campaigns/call_actions/call_action_bloc.h"
#include "campaigns/call_actions/call_result_calls.h"
#include "campaigns/call_list/customer_list_bloc.h"
#include "campaigns/call_list/save_call_id_bloc.h"
#include "campaigns/exceptions/get_confirm_user_bloc.h"
#include "campaigns/history/history_contact_bloc.h"
#include "campaigns/list/campaign_bloc.h"
#include "campaigns/list/campaign_count_calls.h"
#include "campaigns/phone_stock/customer_detail_bloc.h"
#include "campaigns/screens/campaign_screens.h"
#include "campaigns/screens/zns/zns_screens.h"
#include "campaigns/status_filter/filter_call_status_bloc.h"
#include "campaigns/zns/zns_customer_bloc.h"
#include "campaigns/zns/zns_send_calls.h"
#include "core/screens/features/campaigns/campaign_shell_bridge.h"
#include "core/screens/features/feature_scope.h"
#include "core/screens/root/app.h"
#include "dashboard/localization/dashboard_texts.h"
#include "platform/connectivity/connectivity_checker.h"
#include "platform/files/private_file_area.h"
#include "platform/provider_scope.h"
#include "platform/service_locator.h"
#include "tickets/ticket_items_bloc.h"
#include "tickets/ticket_repository.h"

#include <QPointer>

namespace zara {

namespace {

// The user's stores as the ticket repository answers them.
QCoro::Task<QList<IdName>> ticketStores(std::shared_ptr<tickets::TicketRepository> repository)
{
    // The repository is taken by value, so the coroutine frame keeps a share of it while the
    // request is suspended, even if the scope that supplied it goes away.
    auto loading = repository->getStores();
    QList<IdName> stores = co_await loading;
    co_return stores;
}

// The call list's share of the campaign screens' dependencies, from the scope around them.
void addCallListDeps(campaigns::CampaignScreensDeps &made, ProviderScope *around)
{
    // These results are stored unchecked: a provider the scope lacks does not stop the remaining
    // fields from being filled.
    made.customerList = ProviderScope::tryRead<campaigns::CustomerListBloc>(around);
    made.callStatuses = ProviderScope::tryRead<campaigns::FilterCallStatusBloc>(around);
    made.employees = ProviderScope::tryRead<campaigns::UserStoreBloc>(around);
    made.callIds = ProviderScope::tryRead<campaigns::SaveCallIdBloc>(around);
    made.send = campaigns::RepositoryZnsSendCalls::over(
        ProviderScope::tryRead<campaigns::SendZnsRepository>(around));
    made.callResults = campaigns::RepositoryCallResultCalls::over(
        ProviderScope::tryRead<campaigns::CallActionRepository>(around));
    made.callActions = ProviderScope::tryRead<campaigns::CallActionBloc>(around);
    made.detail = ProviderScope::tryRead<campaigns::CustomerDetailBloc>(around);
    made.history = ProviderScope::tryRead<campaigns::HistoryContactBloc>(around);
    made.authentication = ProviderScope::tryRead<AuthenticationBloc>(around);
    auto &locator = ServiceLocator::instance();
    // Connectivity is optional: when nobody has registered a checker, the field keeps its default
    // value.
    if (locator.isRegistered<ConnectivityChecker>())
        made.connectivity = locator.get<ConnectivityChecker>();
    // Registers the file area only if none is there yet, so the lookup below has something to find
    // and an earlier registration is kept. The first screen opened may register it; later ones
    // reuse that registration.
    if (!locator.isRegistered<PrivateFileArea>())
        locator.registerLazySingleton<PrivateFileArea>(
            [] { return std::make_shared<PrivateFileArea>(); });
    made.files = locator.get<PrivateFileArea>();
    // The lambda holds its own share of the repository and passes a copy to each load. Without a
    // repository loadStores stays unset, so test it before calling.
    if (auto ticketRepository = ProviderScope::tryRead<tickets::TicketRepository>(around))
        made.loadStores = [ticketRepository] { return ticketStores(ticketRepository); };
    // Unlike loadStores, this returns no task: it only posts an event to the bloc, and the caller
    // gets nothing to await.
    if (auto items = ProviderScope::tryRead<tickets::TicketItemsBloc>(around))
        made.loadTicketOptions = [items] { items->add(tickets::GetTicketItemsEvent{}); };
}

} // namespace

void CampaignScreensWiring::install(App *app)
{
    // Without a root screen neither builder is registered.
    if (!app)
        return;
    // The registered builders can outlive the root screen. QPointer turns null when the App is
    // destroyed, which each builder checks first; a captured raw pointer would dangle.
    QPointer<App> root(app);
    campaigns::CampaignScreens::install([root](QWidget *context) {
        campaigns::CampaignScreensDeps made;
        if (!root)
            return made;
        // With no scope to read from, the struct goes back with its defaults, just as when the
        // root screen is gone.
        ProviderScope *around = featureScopeOf(root, context);
        if (!around)
            return made;
        made.stores = ProviderScope::tryRead<campaigns::CampaignStoreBloc>(around);
        made.requests = ProviderScope::tryRead<campaigns::GetConfirmUserBloc>(around);
        made.actions = campaigns::RepositoryCampaignActionCalls::over(
            ProviderScope::tryRead<campaigns::UserStoreRepository>(around));
        made.campaigns = ProviderScope::tryRead<campaigns::CampaignBloc>(around);
        made.campaignCounts = campaigns::RepositoryCampaignCountCalls::over(
            ProviderScope::tryRead<campaigns::CampaignRepository>(around));
        made.shell = std::make_shared<CampaignShellBridge>(*around);
        // The language is read once, as the struct is built, so a later language change does not
        // alter this value. A null context falls back to the root screen.
        made.vietnamese =
            dashboard::DashboardTexts::of(context ? context : root.data())->isVietnamese();
        addCallListDeps(made, around);
        return made;
    });
    // The ZNS builder follows the same guards but fills a smaller struct, with its own bridge over
    // the scope it found.
    campaigns::ZnsScreens::install([root](QWidget *context) {
        campaigns::ZnsScreensDeps made;
        if (!root)
            return made;
        ProviderScope *around = featureScopeOf(root, context);
        if (!around)
            return made;
        made.zns = ProviderScope::tryRead<campaigns::ZnsCustomerBloc>(around);
        made.customerList = ProviderScope::tryRead<campaigns::CustomerListBloc>(around);
        made.send = campaigns::RepositoryZnsSendCalls::over(
            ProviderScope::tryRead<campaigns::SendZnsRepository>(around));
        made.shell = std::make_shared<CampaignShellBridge>(*around);
        made.vietnamese =
            dashboard::DashboardTexts::of(context ? context : root.data())->isVietnamese();
        return made;
    });
}

} // namespace zara
