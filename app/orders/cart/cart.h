#pragma once

#include "data/record/record.h"

namespace zara::orders {
ZARA_RECORD_NAMESPACE;

// One cart line, kept on this computer; the same record is an order line of a new order. Its
// JSON form has exactly these eleven keys in this order (the two limits in camelCase). A
// maxProductQuantity of -1 means no limit.
struct Cart
{
    int idProduct = -1;
    QString productName;
    int unit = -1;
    int quantity = 0;
    int minProductQuantity = 0;
    int maxProductQuantity = -1;
    int tax = 0; // whole percentage
    double basePrice = 0;
    double discount = 0;
    QString note;
    QString currency;

    static constexpr auto fields()
    {
        return recordTable("Cart", ZARA_FIELD(Cart, idProduct, "id_product"),
                           ZARA_FIELD(Cart, productName, "product_name"),
                           ZARA_FIELD(Cart, unit, "unit"), ZARA_FIELD(Cart, quantity, "quantity"),
                           ZARA_FIELD(Cart, minProductQuantity, "minProductQuantity"),
                           ZARA_FIELD(Cart, maxProductQuantity, "maxProductQuantity"),
                           ZARA_FIELD(Cart, tax, "tax"), ZARA_FIELD(Cart, basePrice, "base_price"),
                           ZARA_FIELD(Cart, discount, "discount"), ZARA_FIELD(Cart, note, "note"),
                           ZARA_FIELD(Cart, currency, "currency"));
    }
};

} // namespace zara::orders
