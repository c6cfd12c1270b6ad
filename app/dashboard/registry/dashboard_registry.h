#pragma once

#include "auth/feature_dependencies.h"
#include "platform/provider_scope.h"

#include <vector>

namespace zara::dashboard {

// What the dashboard's repositories and state machines are made with.
using DashboardDependencies = FeatureDependencies;

// The state-machine entries of the home statistics and the campaigns, in their fixed order; all
// lazy. Every other feature's entries are its own module's.
std::vector<Provider> dashboardBlocProviders(const DashboardDependencies &deps);

// Their repository entries, in the same order; all lazy.
std::vector<Provider> dashboardRepositoryProviders(const DashboardDependencies &deps);

} // namespace zara::dashboard
