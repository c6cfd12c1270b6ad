/*
 * Plugs the order repository into the generic paged list. The base class receives the storage, the
 * persistence name and the list key, while the two overrides forward page requests and creations
 * to m_repository unchanged.
 */
#include "orders/order/order_bloc.h"

#include "orders/order/order_repository.h"

namespace zara::orders {

OrderBloc::OrderBloc(std::shared_ptr<OrderRepository> repository,
                     std::shared_ptr<StateStorage> storage, QObject *parent)
    : PagedListBloc(std::move(storage), QStringLiteral("OrderBloc"), "orders", parent)
    , m_repository(std::move(repository))
{
}

QCoro::Task<OrderBloc::Page> OrderBloc::fetchPage(int page, std::optional<QString> keyword)
{
    return m_repository->getOrderList(page, std::move(keyword));
}

QCoro::Task<Order> OrderBloc::createItem(OrderCreatingEntity entity)
{
    return m_repository->createAnOrder(std::move(entity));
}

} // namespace zara::orders
