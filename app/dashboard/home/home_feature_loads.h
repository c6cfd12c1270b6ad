#pragma once

#include "dashboard/home/home_load.h"

namespace zara {
class ProviderScope;
}

namespace zara::dashboard {

// Sends a home load to the dashboard's own state machine in scope, for the shell's HomeShell to
// use: the campaign loads reach CampaignNewBloc. Answers false for the loads that belong to the
// shell (the personal dashboard) or to other features (the exception requests, the ticket and
// task option lists).
bool sendDashboardLoad(ProviderScope &scope, HomeLoad load);

} // namespace zara::dashboard
