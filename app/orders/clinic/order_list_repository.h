#pragma once

#include "orders/clinic/order_list_client.h"

namespace zara::orders {

// Where the clinic order list comes from, one page at a time (1 for the first). Failures reach
// the caller unchanged.
class OrderListRepository
{
public:
    virtual ~OrderListRepository() = default;

    virtual QCoro::Task<MetaListResponse<OrderListModel>> getOrderList(int page) = 0;
};

// The clinic order list over OrderListClient, with the single query entry "page".
class OrderListRepositoryImp final : public OrderListRepository
{
public:
    OrderListRepositoryImp(std::shared_ptr<HttpClient> http, FeatureBaseUrl baseUrl);

    QCoro::Task<MetaListResponse<OrderListModel>> getOrderList(int page) override;

    const FeatureBaseUrl &baseUrl() const { return m_client.baseUrl(); }

private:
    OrderListClient m_client;
};

} // namespace zara::orders
