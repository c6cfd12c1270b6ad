#pragma once

#include "data/models/id_name.h"
#include "data/record/record.h"

namespace zara::orders {
ZARA_RECORD_NAMESPACE;

// The tax of a product; the rate is a whole percentage (10 means 10 %).
struct Tax
{
    int id = -1;
    int rate = 0;
    QString name;

    static constexpr auto fields()
    {
        return recordTable("Tax", ZARA_FIELD(Tax, id, "id"), ZARA_FIELD(Tax, rate, "rate"),
                           ZARA_FIELD(Tax, name, "name"));
    }
};

// One catalogue entry. A maxQuantity of -1 means no limit; unit, displayPrice, priceTax and
// baseDiscount are the server's and carried as they come.
struct Product
{
    int id = -1;
    QString name;
    IdName category;
    Tax tax;
    double priceTax = 0;
    double displayPrice = 0;
    double price = 0; // unit price before tax
    QString currency;
    int unit = -1;
    int minQuantity = 0;
    int maxQuantity = -1;
    double promotion = 0;
    double discount = 0; // taken off the unit price
    double baseDiscount = 0;

    static constexpr auto fields()
    {
        return recordTable(
            "Product", ZARA_FIELD(Product, id, "id"), ZARA_FIELD(Product, name, "name"),
            ZARA_FIELD(Product, category, "category"), ZARA_FIELD(Product, tax, "tax"),
            ZARA_FIELD(Product, priceTax, "price_tax"),
            ZARA_FIELD(Product, displayPrice, "display_price"), ZARA_FIELD(Product, price, "price"),
            ZARA_FIELD(Product, currency, "currency"), ZARA_FIELD(Product, unit, "unit"),
            ZARA_FIELD(Product, minQuantity, "min_quantity"),
            ZARA_FIELD(Product, maxQuantity, "max_quantity"),
            ZARA_FIELD(Product, promotion, "promotion"), ZARA_FIELD(Product, discount, "discount"),
            ZARA_FIELD(Product, baseDiscount, "base_discount"));
    }
};

} // namespace zara::orders
