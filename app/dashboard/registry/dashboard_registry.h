#pragma once

#include "data/common/api_base_url.h"
#include "platform/provider_scope.h"

#include <functional>
#include <memory>
#include <vector>

namespace zara {
class ConnectivityChecker;
class HttpClient;
class Preferences;
class StateStorage;
} // namespace zara

namespace zara::dashboard {

// What the dashboard's repositories and state machines are made with; each is asked for when
// an entry first makes its object, never earlier.
struct DashboardDependencies
{
    std::function<std::shared_ptr<HttpClient>()> http;
    ApiBaseUrl::ServerAddressSource serverAddress;
    std::function<std::shared_ptr<ConnectivityChecker>()> connectivity;
    std::function<Preferences &()> preferences;
    // Where the persisting state machines keep their state.
    std::function<std::shared_ptr<StateStorage>()> storage;
};

// The 49 state-machine entries of the CRM features and the home statistics, in their fixed
// order; all lazy. Features still to come hold their place with PendingStateMachine.
std::vector<Provider> dashboardBlocProviders(const DashboardDependencies &deps);

// The 37 repository entries, in their fixed order; all lazy. Features still to come hold their
// place with PendingRepository, made with the base URL form their client will use.
std::vector<Provider> dashboardRepositoryProviders(const DashboardDependencies &deps);

} // namespace zara::dashboard
