#include "dashboard/registry/dashboard_registry.h"

#include "customers/customer_bloc.h"
#include "customers/customer_items_bloc.h"
#include "customers/customer_repository_imp.h"
#include "customers/organization/organization_bloc.h"
#include "customers/organization/organization_repository.h"
#include "dashboard/campaigns/campaign_new_bloc.h"
#include "dashboard/campaigns/campaign_new_repository_imp.h"
#include "dashboard/campaigns/confirm_user_repository_imp.h"
#include "dashboard/campaigns/get_confirm_user_bloc.h"
#include "dashboard/registry/pending_feature.h"
#include "dashboard/statistics/detail_call_bloc.h"
#include "dashboard/statistics/detail_call_repository_imp.h"
#include "dashboard/statistics/detail_chat_bloc.h"
#include "dashboard/statistics/detail_chat_repository_imp.h"
#include "orders/search_order/search_order_bloc.h"
#include "orders/search_order/search_order_repository.h"
#include "tasks/task_calendar_cache_bloc.h"
#include "tasks/task_items_bloc.h"
#include "tasks/task_repository_imp.h"
#include "tasks/todo_bloc.h"
#include "tasks/todo_repository_imp.h"
#include "tickets/ticket_items_bloc.h"
#include "tickets/ticket_new_bloc.h"
#include "tickets/ticket_new_repository_imp.h"
#include "tickets/ticket_presets_bloc.h"
#include "tickets/ticket_repository_imp.h"

namespace zara::dashboard {

namespace {

template <typename T, typename Make> Provider registryEntry(Make make)
{
    return Provider::of<T>(std::function<std::shared_ptr<T>(ProviderScope &)>(std::move(make)));
}

// A state machine of a feature still to come, made with the repository it will be built with.
template <FixedName Name, typename Repository> Provider pendingBlocWith()
{
    return registryEntry<PendingStateMachine<Name>>([](ProviderScope &scope) {
        scope.read<Repository>();
        return std::make_shared<PendingStateMachine<Name>>();
    });
}

template <FixedName Name> Provider pendingBloc()
{
    return registryEntry<PendingStateMachine<Name>>(
        [](ProviderScope &) { return std::make_shared<PendingStateMachine<Name>>(); });
}

template <FixedName Name>
Provider pendingRepository(const DashboardDependencies &deps, FeatureBaseUrl::Form form)
{
    return registryEntry<PendingRepository<Name>>([deps, form](ProviderScope &) {
        return std::make_shared<PendingRepository<Name>>(FeatureBaseUrl(deps.serverAddress, form));
    });
}

template <FixedName Name> Provider pendingRepositoryWithoutClient()
{
    return registryEntry<PendingRepository<Name>>(
        [](ProviderScope &) { return std::make_shared<PendingRepository<Name>>(); });
}

} // namespace

std::vector<Provider> dashboardBlocProviders(const DashboardDependencies &deps)
{
    return {
        pendingBlocWith<"OrderListBloc", PendingRepository<"OrderListRepository">>(),
        pendingBlocWith<"BookingBloc", PendingRepository<"BookingRepository">>(),
        pendingBlocWith<"BookingItemsBloc", PendingRepository<"BookingRepository">>(),
        pendingBlocWith<"CampaignBloc", PendingRepository<"CampaignRepository">>(),
        pendingBlocWith<"CheckInBloc", PendingRepository<"CheckInRepository">>(),
        pendingBlocWith<"ContractBloc", PendingRepository<"ContractRepository">>(),
        registryEntry<customers::CustomerBloc>([deps](ProviderScope &scope) {
            return std::make_shared<customers::CustomerBloc>(
                scope.read<customers::CustomerRepository>(), deps.storage());
        }),
        registryEntry<customers::CustomerItemsBloc>([](ProviderScope &scope) {
            return std::make_shared<customers::CustomerItemsBloc>(
                scope.read<customers::CustomerRepository>());
        }),
        pendingBloc<"MyCartsBloc">(),
        pendingBlocWith<"OrderBloc", PendingRepository<"OrderRepository">>(),
        pendingBlocWith<"OrderItemsBloc", PendingRepository<"OrderRepository">>(),
        pendingBlocWith<"ProductBloc", PendingRepository<"ProductRepository">>(),
        registryEntry<tasks::TaskCalendarCacheBloc>([deps](ProviderScope &) {
            return std::make_shared<tasks::TaskCalendarCacheBloc>(deps.storage());
        }),
        registryEntry<tasks::TaskItemsBloc>([](ProviderScope &scope) {
            return std::make_shared<tasks::TaskItemsBloc>(scope.read<tasks::TaskRepository>());
        }),
        registryEntry<tickets::TicketItemsBloc>([](ProviderScope &scope) {
            return std::make_shared<tickets::TicketItemsBloc>(
                scope.read<tickets::TicketRepository>());
        }),
        registryEntry<CampaignNewBloc>([deps](ProviderScope &scope) {
            return std::make_shared<CampaignNewBloc>(scope.read<CampaignNewRepository>(),
                                                     deps.connectivity(), deps.preferences());
        }),
        pendingBlocWith<"CustomerListBloc", PendingRepository<"CustomerListRepository">>(),
        registryEntry<customers::OrganizationBloc>([deps](ProviderScope &scope) {
            return std::make_shared<customers::OrganizationBloc>(
                scope.read<customers::OrganizationRepository>(), deps.storage());
        }),
        registryEntry<tasks::TodoBloc>([](ProviderScope &scope) {
            return std::make_shared<tasks::TodoBloc>(scope.read<tasks::TodoRepository>());
        }),
        registryEntry<tickets::TicketNewBloc>([deps](ProviderScope &scope) {
            return std::make_shared<tickets::TicketNewBloc>(
                scope.read<tickets::TicketNewRepository>(), deps.storage());
        }),
        registryEntry<tickets::TicketPresetsBloc>([](ProviderScope &scope) {
            return std::make_shared<tickets::TicketPresetsBloc>(
                scope.read<tickets::TicketRepository>());
        }),
        pendingBlocWith<"CustomerDetailBloc", PendingRepository<"CustomerDetailRepository">>(),
        pendingBlocWith<"CampaignStoreBloc", PendingRepository<"CampaignStoreRepository">>(),
        pendingBlocWith<"CallActionBloc", PendingRepository<"CallActionRepository">>(),
        pendingBlocWith<"TranfersAgentBloc", PendingRepository<"UserStoreRepository">>(),
        registryEntry<DetailCallBloc>([deps](ProviderScope &scope) {
            return std::make_shared<DetailCallBloc>(scope.read<DetailCallRepository>(),
                                                    deps.connectivity(), deps.preferences(),
                                                    deps.storage());
        }),
        registryEntry<orders::SearchOrderBloc>([](ProviderScope &scope) {
            return std::make_shared<orders::SearchOrderBloc>(
                scope.read<orders::SearchOrderRepository>());
        }),
        registryEntry<GetConfirmUserBloc>([deps](ProviderScope &scope) {
            return std::make_shared<GetConfirmUserBloc>(scope.read<ConfirmUserRepository>(),
                                                        deps.storage());
        }),
        registryEntry<DetailChatBloc>([deps](ProviderScope &scope) {
            return std::make_shared<DetailChatBloc>(scope.read<DetailChatRepository>(),
                                                    deps.connectivity(), deps.preferences(),
                                                    deps.storage());
        }),
        pendingBloc<"SaveCallIdBloc">(),
        pendingBlocWith<"HistoryContactBloc", PendingRepository<"HistoryContactRepository">>(),
        pendingBlocWith<"UserStoreBloc", PendingRepository<"UserStoreRepository">>(),
        pendingBlocWith<"FilterCallStatusBloc", PendingRepository<"FilterCallStatusRepository">>(),
        pendingBlocWith<"ListSpaStoreBloc", PendingRepository<"ListSpaStoresRepository">>(),
        pendingBlocWith<"ListRoomsBloc", PendingRepository<"ListSpaStoresRepository">>(),
        pendingBlocWith<"ListBookingSpaBloc", PendingRepository<"ShowBookingRepository">>(),
        pendingBlocWith<"BookingSpaBloc", PendingRepository<"BookingSpaRepository">>(),
        pendingBlocWith<"ShowBookingBloc", PendingRepository<"ShowBookingRepository">>(),
        pendingBlocWith<"ListSpaStoreBloc", PendingRepository<"ListSpaStoresRepository">>(),
        pendingBlocWith<"BookingStatusBloc", PendingRepository<"BookingStatusRepository">>(),
        pendingBlocWith<"GiftCampaignBloc", PendingRepository<"GiftCampaignRepository">>(),
        pendingBlocWith<"CustomerDetailNotHydraBloc",
                        PendingRepository<"CustomerDetailRepository">>(),
        pendingBloc<"ProductQuantityBloc">(),
        pendingBlocWith<"UserSpaBloc", PendingRepository<"UserSpaRepository">>(),
        pendingBlocWith<"ListroomschangeBloc", PendingRepository<"ListSpaStoresRepository">>(),
        pendingBlocWith<"GiftCampaignIdBloc", PendingRepository<"GiftCampaignRepository">>(),
        pendingBlocWith<"ZnsCustomerBloc", PendingRepository<"CustomerListRepository">>(),
        pendingBlocWith<"ListStoreBloc", PendingRepository<"ListStoreRepository">>(),
        pendingBlocWith<"ServicesBloc", PendingRepository<"ServicesRepository">>(),
    };
}

std::vector<Provider> dashboardRepositoryProviders(const DashboardDependencies &deps)
{
    using Form = FeatureBaseUrl::Form;
    return {
        pendingRepository<"OrderListRepository">(deps, Form::ServerOnly),
        pendingRepository<"BookingRepository">(deps, Form::Standard),
        pendingRepository<"CampaignRepository">(deps, Form::Standard),
        pendingRepository<"CheckInRepository">(deps, Form::Standard),
        pendingRepository<"ContractRepository">(deps, Form::Standard),
        registryEntry<customers::CustomerRepository>([deps](ProviderScope &) {
            return std::make_shared<customers::CustomerRepositoryImp>(
                deps.http(), ApiBaseUrl(deps.serverAddress));
        }),
        pendingRepository<"OrderRepository">(deps, Form::Standard),
        pendingRepository<"ProductRepository">(deps, Form::Standard),
        registryEntry<tasks::TaskRepository>([deps](ProviderScope &) {
            return std::make_shared<tasks::TaskRepositoryImp>(deps.http(),
                                                              ApiBaseUrl(deps.serverAddress));
        }),
        registryEntry<tickets::TicketRepository>([deps](ProviderScope &) {
            return std::make_shared<tickets::TicketRepositoryImp>(deps.http(),
                                                                  ApiBaseUrl(deps.serverAddress));
        }),
        registryEntry<CampaignNewRepository>([deps](ProviderScope &) {
            return std::make_shared<CampaignNewRepositoryImp>(deps.http(),
                                                              ApiBaseUrl(deps.serverAddress));
        }),
        pendingRepository<"CustomerListRepository">(deps, Form::Standard),
        registryEntry<tickets::TicketNewRepository>(
            [](ProviderScope &) { return std::make_shared<tickets::TicketNewRepositoryImp>(); }),
        pendingRepository<"CustomerDetailRepository">(deps, Form::Standard),
        registryEntry<DetailCallRepository>([deps](ProviderScope &) {
            return std::make_shared<DetailCallRepositoryImp>(deps.http(),
                                                             ApiBaseUrl(deps.serverAddress));
        }),
        registryEntry<DetailChatRepository>([deps](ProviderScope &) {
            return std::make_shared<DetailChatRepositoryImp>(deps.http(),
                                                             ApiBaseUrl(deps.serverAddress));
        }),
        pendingRepository<"HistoryContactRepository">(deps, Form::Standard),
        registryEntry<ConfirmUserRepository>([deps](ProviderScope &) {
            return std::make_shared<ConfirmUserRepositoryImp>(deps.http(),
                                                              ApiBaseUrl(deps.serverAddress));
        }),
        pendingRepository<"CallActionRepository">(deps, Form::Standard),
        registryEntry<orders::SearchOrderRepository>([deps](ProviderScope &) {
            return std::make_shared<orders::SearchOrderRepositoryImp>(
                deps.http(), ApiBaseUrl(deps.serverAddress));
        }),
        pendingRepository<"UserStoreRepository">(deps, Form::Standard),
        pendingRepository<"CampaignStoreRepository">(deps, Form::Standard),
        registryEntry<tasks::TodoRepository>([deps](ProviderScope &) {
            return std::make_shared<tasks::ToDoRepositoryImp>(deps.http(),
                                                              ApiBaseUrl(deps.serverAddress));
        }),
        registryEntry<customers::OrganizationRepository>([deps](ProviderScope &) {
            return std::make_shared<customers::OrganizationRepositoryImp>(
                deps.http(), ApiBaseUrl(deps.serverAddress));
        }),
        pendingRepository<"FilterCallStatusRepository">(deps, Form::Standard),
        pendingRepository<"ListSpaStoresRepository">(deps, Form::Standard),
        pendingRepositoryWithoutClient<"BookingSpaRepository">(),
        pendingRepository<"ShowBookingRepository">(deps, Form::Standard),
        pendingRepository<"ListSpaStoresRepository">(deps, Form::Standard),
        pendingRepository<"BookingStatusRepository">(deps, Form::Standard),
        pendingRepository<"BookingUpdateRepository">(deps, Form::Standard),
        pendingRepository<"GiftCampaignRepository">(deps, Form::Standard),
        pendingRepository<"CreateInformationGiftRepository">(deps, Form::Standard),
        pendingRepository<"SendZnsRepository">(deps, Form::ServerWithSlash),
        pendingRepository<"UserSpaRepository">(deps, Form::Standard),
        pendingRepository<"ListStoreRepository">(deps, Form::Standard),
        pendingRepository<"ServicesRepository">(deps, Form::Standard),
    };
}

} // namespace zara::dashboard
