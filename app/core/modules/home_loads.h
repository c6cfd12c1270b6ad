#pragma once

#include "dashboard/home/home_load.h"

namespace zara {

class ProviderScope;

// Sends a home load to the state machine in scope that serves it, for the shell's HomeShell to
// use: the dashboard's own loads to the dashboard, the ticket option lists to TicketItemsBloc,
// the task option lists to TaskItemsBloc, the order form's option lists to OrderItemsBloc, the
// reservation form's pick lists to BookingItemsBloc.
// Answers false for the loads that belong to the shell (the personal dashboard) or to features
// still to come.
bool sendHomeLoad(ProviderScope &scope, dashboard::HomeLoad load);

} // namespace zara
