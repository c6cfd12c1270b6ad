#pragma once

#include <variant>

namespace zara {

// Fetches the dashboard summary, today's task chart and the MQTT configuration.
struct FetchDashboardOld
{
};

// Forgets the values of the signed-in user, the MQTT configuration with its broker credentials
// among them, in memory and in the stored copy (sent on logout).
struct ClearDashboardOld
{
};

using DashboardOldEvent = std::variant<FetchDashboardOld, ClearDashboardOld>;

} // namespace zara
