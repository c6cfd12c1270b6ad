#pragma once

#include "data/envelopes/paged_list_bloc.h"
#include "orders/order/order.h"
#include "orders/order/order_creating_entity.h"

#include <memory>

namespace zara::orders {

class OrderRepository;

// The order list's states and events. They have a scope of their own: the purchase-history
// search has states of the same names.
namespace order_list {
using OrderFields = PagedListFields<Order>;
using OrderState = PagedListState<Order>;
using OrderInitial = PagedInitial<Order>;
using OrderLoading = PagedLoading<Order>;
using OrderLoaded = PagedLoaded<Order>;
using OrderRefreshing = PagedRefreshing<Order>;
using OrderError = PagedError<Order>;
using SearchOrderLoading = PagedSearchLoading<Order>;
using SearchOrderLoaded = PagedSearchLoaded<Order>;
using SearchOrderError = PagedSearchError<Order>;
using AddOrderLoading = PagedAddLoading<Order>;
using AddOrderError = PagedAddError<Order>;

using OrderEvent = PagedListEvent<OrderCreatingEntity>;
using GetOrdersEvent = PagedGet;
using RefreshOrdersEvent = PagedRefresh;
using SearchOrdersEvent = PagedSearch;
using AddNewOrder = PagedAddNew<OrderCreatingEntity>;
using ResetOrdersEvent = PagedReset;
} // namespace order_list

// The order list: orders browsed page by page, a keyword search beside them and the creation of
// an order, which comes first in the list (`created` is the created order, in the one state
// emitted right after it). Persisted under "OrderBloc" as {"orders", "page", "hasReachedMax"}.
class OrderBloc final : public PagedListBloc<Order, OrderCreatingEntity>
{
public:
    OrderBloc(std::shared_ptr<OrderRepository> repository, std::shared_ptr<StateStorage> storage,
              QObject *parent = nullptr);

protected:
    QCoro::Task<Page> fetchPage(int page, std::optional<QString> keyword) override;
    QCoro::Task<Order> createItem(OrderCreatingEntity entity) override;

private:
    std::shared_ptr<OrderRepository> m_repository;
};

} // namespace zara::orders
