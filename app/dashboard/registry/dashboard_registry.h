#pragma once

#include "auth/feature_dependencies.h"
#include "platform/provider_scope.h"

#include <vector>

namespace zara::dashboard {

// What the dashboard's repositories and state machines are made with.
using DashboardDependencies = FeatureDependencies;

// The 39 state-machine entries of the home statistics, the campaigns and the features still to
// come (each holds its place with PendingStateMachine), in their fixed order; all lazy. The
// customer, ticket, task and order entries are their own modules'.
std::vector<Provider> dashboardBlocProviders(const DashboardDependencies &deps);

// The 30 repository entries, in their fixed order; all lazy. Features still to come hold their
// place with PendingRepository, made with the base URL form their client will use.
std::vector<Provider> dashboardRepositoryProviders(const DashboardDependencies &deps);

} // namespace zara::dashboard
