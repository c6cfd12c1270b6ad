#pragma once

#include "dashboard/home/home_load.h"

namespace zara {
class ProviderScope;
}

namespace zara::dashboard {

// Sends a home load to the dashboard's own state machine in scope, for the shell's HomeShell to
// use: the campaign loads reach CampaignNewBloc, the exception requests GetConfirmUserBloc, the
// ticket option lists TicketItemsBloc. Answers false for the loads that belong to the shell (the
// personal dashboard) or to features still to come.
bool sendDashboardLoad(ProviderScope &scope, HomeLoad load);

} // namespace zara::dashboard
