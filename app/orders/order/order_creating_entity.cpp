/*
 * Builds the request body of a new order; the ordered JSON type writes keys in the order they are
 * assigned.
 */
#include "orders/order/order_creating_entity.h"

namespace zara::orders {

nlohmann::ordered_json OrderCreatingEntity::toJson() const
{
    // Starting from an explicit array makes an empty cart go out as [] and not as null.
    nlohmann::ordered_json lines = nlohmann::ordered_json::array();
    for (const Cart &line : cart)
        lines.push_back(zara::toJson<nlohmann::ordered_json>(line));
    nlohmann::ordered_json body = nlohmann::ordered_json::object();
    body["parent"] = parent;
    body["id_customer"] = idCustomer;
    body["id_store"] = idStore;
    body["id_service"] = idService;
    body["cart"] = std::move(lines);
    return body;
}

} // namespace zara::orders
