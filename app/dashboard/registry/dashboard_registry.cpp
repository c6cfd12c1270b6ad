/*
 * Describes how the campaign, call and chat parts of the dashboard are constructed, without
 * constructing them. One list covers the state machines and the other their repositories; the two
 * meet in the provider scope, where a state machine's factory reads its repository by interface
 * type. The repository entries must therefore be reachable from the scope in which a state machine
 * is made.
 */
#include "dashboard/registry/dashboard_registry.h"

#include "dashboard/campaigns/campaign_new_bloc.h"
#include "dashboard/campaigns/campaign_new_repository_imp.h"
#include "dashboard/statistics/detail_call_bloc.h"
#include "dashboard/statistics/detail_call_repository_imp.h"
#include "dashboard/statistics/detail_chat_bloc.h"
#include "dashboard/statistics/detail_chat_repository_imp.h"

namespace zara::dashboard {

namespace {

// Wraps a lambda in the exact std::function type for T. T is named by the caller, so an entry can
// be registered under an interface while its lambda returns the implementation.
template <typename T, typename Make> Provider registryEntry(Make make)
{
    return Provider::of<T>(std::function<std::shared_ptr<T>(ProviderScope &)>(std::move(make)));
}

} // namespace

std::vector<Provider> dashboardBlocProviders(const DashboardDependencies &deps)
{
    // Each lambda captures its own copy of deps, because it may run long after the caller's
    // reference has ended. The connectivity, preferences and storage accessors are called when the
    // factory runs, not while this list is built.
    return {
        registryEntry<CampaignNewBloc>([deps](ProviderScope &scope) {
            return std::make_shared<CampaignNewBloc>(scope.read<CampaignNewRepository>(),
                                                     deps.connectivity(), deps.preferences());
        }),
        registryEntry<DetailCallBloc>([deps](ProviderScope &scope) {
            return std::make_shared<DetailCallBloc>(scope.read<DetailCallRepository>(),
                                                    deps.connectivity(), deps.preferences(),
                                                    deps.storage());
        }),
        registryEntry<DetailChatBloc>([deps](ProviderScope &scope) {
            return std::make_shared<DetailChatBloc>(scope.read<DetailChatRepository>(),
                                                    deps.connectivity(), deps.preferences(),
                                                    deps.storage());
        }),
    };
}

std::vector<Provider> dashboardRepositoryProviders(const DashboardDependencies &deps)
{
    // Registered under the interface types, which are the ones the state machines read;
    // registering an Imp type instead would break that lookup. The base URL is built from the
    // server address in the captured copy, so a later change to the caller's deps has no effect on
    // it.
    return {
        registryEntry<CampaignNewRepository>([deps](ProviderScope &) {
            return std::make_shared<CampaignNewRepositoryImp>(deps.http(),
                                                              ApiBaseUrl(deps.serverAddress));
        }),
        registryEntry<DetailCallRepository>([deps](ProviderScope &) {
            return std::make_shared<DetailCallRepositoryImp>(deps.http(),
                                                             ApiBaseUrl(deps.serverAddress));
        }),
        registryEntry<DetailChatRepository>([deps](ProviderScope &) {
            return std::make_shared<DetailChatRepositoryImp>(deps.http(),
                                                             ApiBaseUrl(deps.serverAddress));
        }),
    };
}

} // namespace zara::dashboard
