/*
 * Routes a home load to the feature that serves it by adding that feature's event to the state
 * machine found in the given scope. Loads without a case here are passed to the dashboard, whose
 * answer becomes the result.
 */
#include "core/modules/home_loads.h"

#include "bookings/booking/booking_items_bloc.h"
#include "campaigns/exceptions/get_confirm_user_bloc.h"
#include "customers/customer_items_bloc.h"
#include "dashboard/home/home_feature_loads.h"
#include "orders/order/order_items_bloc.h"
#include "platform/provider_scope.h"
#include "tasks/task_items_bloc.h"
#include "tickets/ticket_items_bloc.h"

namespace zara {

bool sendHomeLoad(ProviderScope &scope, dashboard::HomeLoad load)
{
    switch (load) {
    // True means that the event was handed over, not that the lists have arrived; the outcome
    // shows up in the state machine's own states.
    case dashboard::HomeLoad::TicketItems:
        scope.read<tickets::TicketItemsBloc>()->add(tickets::GetTicketItemsEvent{});
        return true;
    case dashboard::HomeLoad::CustomerItems:
        scope.read<customers::CustomerItemsBloc>()->add(customers::GetCustomerItemsEvent{});
        return true;
    case dashboard::HomeLoad::TaskItems:
        scope.read<tasks::TaskItemsBloc>()->add(tasks::GetTaskItemsEvent{});
        return true;
    case dashboard::HomeLoad::ConfirmUserList:
        scope.read<campaigns::GetConfirmUserBloc>()->add(campaigns::FetchConfirmUserList{});
        return true;
    case dashboard::HomeLoad::OrderItems:
        scope.read<orders::OrderItemsBloc>()->add(orders::GetOrderItemsEvent{});
        return true;
    case dashboard::HomeLoad::BookingItems:
        scope.read<bookings::BookingItemsBloc>()->add(bookings::GetBookingItemsEvent{});
        return true;
    // A newly added HomeLoad value lands here until it gets its own case.
    default:
        return dashboard::sendDashboardLoad(scope, load);
    }
}

} // namespace zara
