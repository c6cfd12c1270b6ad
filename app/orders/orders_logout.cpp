#include "orders/orders_logout.h"

#include "data/local/forget_persisted_states.h"
#include "orders/search_order/search_order_bloc.h"
#include "platform/provider_scope.h"

namespace zara::orders {

QStringList OrdersLogout::persistedKeys()
{
    return {QStringLiteral("SearchOrderBloc")};
}

QCoro::Task<> OrdersLogout::resetAtLogout(ProviderScope &scope, StateStorage *storage)
{
    if (scope.isCreated<SearchOrderBloc>())
        scope.read<SearchOrderBloc>()->add(ResetSearchOrder{});
    auto forget = forgetPersistedStates(storage, persistedKeys());
    co_await forget;
}

} // namespace zara::orders
