#pragma once

#include "orders/cart/cart.h"

#include <QList>
#include <nlohmann/json.hpp>

namespace zara::orders {

// A new order as the order creation sheet fills it: the payment method (sent as "parent"), the
// customer, the store, the service category and the order lines.
struct OrderCreatingEntity
{
    int parent = -1;
    int idCustomer = -1;
    int idStore = -1;
    int idService = -1;
    QList<Cart> cart;

    // {"parent", "id_customer", "id_store", "id_service", "cart"} in this order, each line in
    // its cart-line form.
    nlohmann::ordered_json toJson() const;

    friend bool operator==(const OrderCreatingEntity &, const OrderCreatingEntity &) = default;
};

} // namespace zara::orders
