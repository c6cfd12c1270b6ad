#pragma once

#include "orders/order/order_client.h"
#include "orders/order/order_repository.h"

namespace zara::orders {

// The order repository over OrderClient; it keeps no state of its own.
class OrderRepositoryImp final : public OrderRepository
{
public:
    OrderRepositoryImp(std::shared_ptr<HttpClient> http, ApiBaseUrl baseUrl);

    QCoro::Task<MetaListResponse<Order>>
    getOrderList(int page, std::optional<QString> keyword = std::nullopt) override;
    QCoro::Task<Order> createAnOrder(OrderCreatingEntity entity) override;
    QCoro::Task<QList<IdName>> getCategories() override;
    QCoro::Task<QList<StoreOrder>> getStores() override;
    QCoro::Task<QList<IdName>> getPayments() override;

private:
    OrderClient m_client;
};

} // namespace zara::orders
