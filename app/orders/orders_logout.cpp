/*
 * Resets the order package's state machines at logout and then deletes their stored entries. The
 * work is split in two, with the product catalogue apart from the rest, so a caller has to await
 * both tasks to cover everything.
 */
#include "orders/orders_logout.h"

#include "data/local/forget_persisted_states.h"
#include "orders/clinic/order_list_bloc.h"
#include "orders/order/order_bloc.h"
#include "orders/order/order_items_bloc.h"
#include "orders/product/product_bloc.h"
#include "orders/search_order/search_order_bloc.h"
#include "platform/provider_scope.h"

namespace zara::orders {

QStringList OrdersLogout::persistedKeys()
{
    // These must equal the names the state machines are stored under, such as "OrderBloc".
    // OrderItemsBloc is reset below but has no key, since it persists nothing.
    return {QStringLiteral("OrderBloc"), QStringLiteral("SearchOrderBloc"),
            QStringLiteral("OrderListBloc")};
}

QCoro::Task<> OrdersLogout::resetAtLogout(ProviderScope &scope, StateStorage *storage)
{
    // Providers are lazy, so the check keeps logout from building a state machine merely to reset
    // it.
    if (scope.isCreated<OrderBloc>())
        scope.read<OrderBloc>()->add(order_list::ResetOrdersEvent{});
    if (scope.isCreated<OrderItemsBloc>())
        scope.read<OrderItemsBloc>()->add(ResetOrderItemsEvent{});
    if (scope.isCreated<SearchOrderBloc>())
        scope.read<SearchOrderBloc>()->add(ResetSearchOrder{});
    if (scope.isCreated<OrderListBloc>())
        scope.read<OrderListBloc>()->add(OrderListReset{});
    // Deletion is requested only after the reset events have been added.
    auto forget = forgetPersistedStates(storage, persistedKeys());
    co_await forget;
}

QStringList OrdersLogout::productKeys()
{
    return {QStringLiteral("ProductBloc")};
}

QCoro::Task<> OrdersLogout::resetProductsAtLogout(ProviderScope &scope, StateStorage *storage)
{
    if (scope.isCreated<ProductBloc>())
        scope.read<ProductBloc>()->add(ResetProductsEvent{});
    auto forget = forgetPersistedStates(storage, productKeys());
    co_await forget;
}

} // namespace zara::orders
