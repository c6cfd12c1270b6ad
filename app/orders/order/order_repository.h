#pragma once

#include "data/envelopes/meta_list_response.h"
#include "data/models/id_name.h"
#include "orders/order/order.h"
#include "orders/order/order_creating_entity.h"

#include <QString>
#include <optional>
#include <qcoro/qcorotask.h>

namespace zara::orders {

// Where orders and the order form's option lists come from. Failures reach the caller unchanged;
// the creation and the option lists fail when the answer carries no data, whatever "success"
// says.
class OrderRepository
{
public:
    virtual ~OrderRepository() = default;

    // One page of orders as received; without a keyword "keyword" goes as a bare key.
    virtual QCoro::Task<MetaListResponse<Order>>
    getOrderList(int page, std::optional<QString> keyword = std::nullopt) = 0;
    virtual QCoro::Task<Order> createAnOrder(OrderCreatingEntity entity) = 0;
    virtual QCoro::Task<QList<IdName>> getCategories() = 0;
    virtual QCoro::Task<QList<StoreOrder>> getStores() = 0;
    virtual QCoro::Task<QList<IdName>> getPayments() = 0;
};

} // namespace zara::orders
