/*
 * Wires the campaign package together as two lists of providers, one for the blocs and one for the
 * repositories they work on. An entry holds a factory that gets a ProviderScope when it runs; a
 * bloc's factory reads its repository from that scope by interface type, so the repository
 * providers must be reachable from wherever a bloc is made. The two free functions build the lists
 * from the dependencies they are given, and the module calls them with those of the running
 * services.
 */
#include "campaigns/campaigns_module.h"

#include "campaigns/actions/user_store_bloc.h"
#include "campaigns/actions/user_store_repository_imp.h"
#include "campaigns/approvals/campaign_store_bloc.h"
#include "campaigns/approvals/campaign_store_repository.h"
#include "campaigns/call_actions/call_action_bloc.h"
#include "campaigns/call_actions/call_action_client.h"
#include "campaigns/call_list/customer_list_bloc.h"
#include "campaigns/call_list/customer_list_client.h"
#include "campaigns/call_list/save_call_id_bloc.h"
#include "campaigns/exceptions/confirm_user_repository_imp.h"
#include "campaigns/exceptions/get_confirm_user_bloc.h"
#include "campaigns/history/history_contact_bloc.h"
#include "campaigns/history/history_contact_repository.h"
#include "campaigns/list/campaign_bloc.h"
#include "campaigns/list/campaign_repository.h"
#include "campaigns/phone_stock/customer_detail_bloc.h"
#include "campaigns/phone_stock/customer_detail_client.h"
#include "campaigns/status_filter/filter_call_status_bloc.h"
#include "campaigns/status_filter/filter_call_status_repository.h"
#include "campaigns/zns/send_zns_repository.h"
#include "campaigns/zns/zns_customer_bloc.h"

namespace zara::campaigns {

namespace {

// T is named by the caller and the factory's type is deduced. The std::function returns
// shared_ptr<T>, which converts what the lambda makes: a shared_ptr<CampaignRepositoryImp> is
// provided as a CampaignRepository, the type the blocs read. Naming the implementation as T
// instead would leave scope.read<CampaignRepository>() without its entry.
template <typename T, typename Make> Provider campaignEntry(Make make)
{
    return Provider::of<T>(std::function<std::shared_ptr<T>(ProviderScope &)>(std::move(make)));
}

// Holds no dependencies of its own: both lists call fromServices() each time they are asked for,
// so the services must be ready by then, not when the module is made.
class CampaignsModuleImp final : public CampaignsModule
{
public:
    QString name() const override { return QStringLiteral("campaigns"); }

    std::vector<Provider> blocProviders() const override
    {
        return campaignBlocProviders(FeatureDependencies::fromServices());
    }

    std::vector<Provider> repositoryProviders() const override
    {
        return campaignRepositoryProviders(FeatureDependencies::fromServices());
    }
};

} // namespace

std::shared_ptr<CampaignsModule> CampaignsModule::instance()
{
    // Made on the first call and shared by all later ones; the language makes the initialisation
    // of a local static run once even when threads race for it.
    static const auto module = std::make_shared<CampaignsModuleImp>();
    return module;
}

// The factories are kept in the returned providers and run after this function has ended, while
// deps may refer to a temporary of the caller. They therefore capture deps by value; a capture by
// reference would dangle.
std::vector<Provider> campaignBlocProviders(const FeatureDependencies &deps)
{
    return {
        campaignEntry<GetConfirmUserBloc>([deps](ProviderScope &scope) {
            // deps.storage() is asked for when the bloc is made, not when the list is built. A
            // bloc that takes storage here also needs its key in CampaignsLogout::persistedKeys().
            return std::make_shared<GetConfirmUserBloc>(scope.read<ConfirmUserRepository>(),
                                                        deps.storage());
        }),
        campaignEntry<UserStoreBloc>([deps](ProviderScope &scope) {
            return std::make_shared<UserStoreBloc>(scope.read<UserStoreRepository>(),
                                                   deps.storage());
        }),
        campaignEntry<TranfersAgentBloc>([](ProviderScope &scope) {
            // Works on the same repository type as UserStoreBloc but takes no storage, so its
            // factory has no need of deps.
            return std::make_shared<TranfersAgentBloc>(scope.read<UserStoreRepository>());
        }),
        campaignEntry<CampaignBloc>([deps](ProviderScope &scope) {
            return std::make_shared<CampaignBloc>(scope.read<CampaignRepository>(), deps.storage());
        }),
        campaignEntry<CampaignStoreBloc>([](ProviderScope &scope) {
            return std::make_shared<CampaignStoreBloc>(scope.read<CampaignStoreRepository>());
        }),
        campaignEntry<CustomerDetailBloc>([deps](ProviderScope &scope) {
            // Takes storage, and its key is among those deleted at logout.
            return std::make_shared<CustomerDetailBloc>(scope.read<CustomerDetailRepository>(),
                                                        deps.storage());
        }),
        campaignEntry<CustomerDetailNotHydraBloc>([](ProviderScope &scope) {
            // Reads the same repository type as CustomerDetailBloc but is given no storage, so the
            // two are separate provided types with separate states.
            return std::make_shared<CustomerDetailNotHydraBloc>(
                scope.read<CustomerDetailRepository>());
        }),
        campaignEntry<CustomerListBloc>([](ProviderScope &scope) {
            // No storage is passed, in keeping with a list that is not persisted; at logout a
            // reset event is enough.
            return std::make_shared<CustomerListBloc>(scope.read<CustomerListRepository>());
        }),
        campaignEntry<SaveCallIdBloc>(
            [deps](ProviderScope &) { return std::make_shared<SaveCallIdBloc>(deps.storage()); }),
        campaignEntry<CallActionBloc>([deps](ProviderScope &scope) {
            // Has both a repository and storage, so logout has two things to do for it: the reset
            // event and the removal of its key.
            return std::make_shared<CallActionBloc>(scope.read<CallActionRepository>(),
                                                    deps.storage());
        }),
        campaignEntry<HistoryContactBloc>([deps](ProviderScope &scope) {
            // Beyond the repository and storage it gets connectivity and preferences. The offline
            // copy in the preferences lies under HistoryContactBloc::preferenceKey, apart from the
            // stored state, which is why logout removes the two separately.
            return std::make_shared<HistoryContactBloc>(scope.read<HistoryContactRepository>(),
                                                        deps.connectivity(), deps.preferences(),
                                                        deps.storage());
        }),
        campaignEntry<FilterCallStatusBloc>([](ProviderScope &scope) {
            return std::make_shared<FilterCallStatusBloc>(scope.read<FilterCallStatusRepository>());
        }),
        campaignEntry<ZnsCustomerBloc>([](ProviderScope &scope) {
            // Reads CustomerListRepository as CustomerListBloc does, since that interface serves
            // the ZNS customer pages as well as the phone-stock pages, both as a CustomerNewModal.
            // A change to the interface touches both blocs.
            return std::make_shared<ZnsCustomerBloc>(scope.read<CustomerListRepository>());
        }),
    };
}

// None of these factories reads the scope: a repository needs only the HTTP client and a base
// address, so they do not depend on one another or on the order in which they are made. deps is
// captured by value for the same reason as in the bloc list.
std::vector<Provider> campaignRepositoryProviders(const FeatureDependencies &deps)
{
    return {
        campaignEntry<ConfirmUserRepository>([deps](ProviderScope &) {
            return std::make_shared<ConfirmUserRepositoryImp>(deps.http(),
                                                              ApiBaseUrl(deps.serverAddress));
        }),
        campaignEntry<UserStoreRepository>([deps](ProviderScope &) {
            return std::make_shared<UserStoreRepositoryImp>(deps.http(),
                                                            ApiBaseUrl(deps.serverAddress));
        }),
        campaignEntry<CampaignRepository>([deps](ProviderScope &) {
            return std::make_shared<CampaignRepositoryImp>(deps.http(),
                                                           ApiBaseUrl(deps.serverAddress));
        }),
        campaignEntry<CampaignStoreRepository>([deps](ProviderScope &) {
            return std::make_shared<CampaignStoreRepositoryImp>(deps.http(),
                                                                ApiBaseUrl(deps.serverAddress));
        }),
        campaignEntry<CustomerDetailRepository>([deps](ProviderScope &) {
            return std::make_shared<CustomerDetailRepositoryImp>(deps.http(),
                                                                 ApiBaseUrl(deps.serverAddress));
        }),
        campaignEntry<CustomerListRepository>([deps](ProviderScope &) {
            // The implementation passes both arguments on to the CustomerListClient it holds as a
            // member, so the client lives as long as the repository.
            return std::make_shared<CustomerListRepositoryImp>(deps.http(),
                                                               ApiBaseUrl(deps.serverAddress));
        }),
        campaignEntry<CallActionRepository>([deps](ProviderScope &) {
            return std::make_shared<CallActionRepositoryImp>(deps.http(),
                                                             ApiBaseUrl(deps.serverAddress));
        }),
        campaignEntry<HistoryContactRepository>([deps](ProviderScope &) {
            return std::make_shared<HistoryContactRepositoryImp>(deps.http(),
                                                                 ApiBaseUrl(deps.serverAddress));
        }),
        campaignEntry<FilterCallStatusRepository>([deps](ProviderScope &) {
            return std::make_shared<FilterCallStatusRepositoryImp>(deps.http(),
                                                                   ApiBaseUrl(deps.serverAddress));
        }),
        campaignEntry<SendZnsRepository>([deps](ProviderScope &) {
            // This repository takes a FeatureBaseUrl in the ServerWithSlash form, where the others
            // above take an ApiBaseUrl. The two are different types, so a request path moved
            // between this repository and another must be checked against the base it is joined
            // to.
            return std::make_shared<SendZnsRepositoryImp>(
                deps.http(),
                FeatureBaseUrl(deps.serverAddress, FeatureBaseUrl::Form::ServerWithSlash));
        }),
    };
}

} // namespace zara::campaigns
