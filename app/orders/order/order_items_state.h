#pragma once

#include "data/models/id_name.h"
#include "orders/order/order.h"

#include <QList>
#include <QString>
#include <variant>

namespace zara::orders {

// What every state of OrderItemsBloc carries: the order form's three option lists.
struct OrderItemsFields
{
    QList<IdName> payments; // sent as the order's "parent"
    QList<StoreOrder> stores;
    QList<IdName> categories; // the service categories

    friend bool operator==(const OrderItemsFields &, const OrderItemsFields &) = default;
};

struct OrderItemsInitial : OrderItemsFields
{
    friend bool operator==(const OrderItemsInitial &, const OrderItemsInitial &) = default;
};
struct OrderItemsLoading : OrderItemsFields
{
    friend bool operator==(const OrderItemsLoading &, const OrderItemsLoading &) = default;
};
struct OrderItemsLoaded : OrderItemsFields
{
    friend bool operator==(const OrderItemsLoaded &, const OrderItemsLoaded &) = default;
};
struct OrderItemsError : OrderItemsFields
{
    QString error;
    friend bool operator==(const OrderItemsError &, const OrderItemsError &) = default;
};

using OrderItemsState =
    std::variant<OrderItemsInitial, OrderItemsLoading, OrderItemsLoaded, OrderItemsError>;

inline const OrderItemsFields &orderItemsFieldsOf(const OrderItemsState &state)
{
    return std::visit([](const auto &s) -> const OrderItemsFields & { return s; }, state);
}

// Load the three lists again.
struct GetOrderItemsEvent
{
};
// Back to three empty lists (logout).
struct ResetOrderItemsEvent
{
};
using OrderItemsEvent = std::variant<GetOrderItemsEvent, ResetOrderItemsEvent>;

} // namespace zara::orders
