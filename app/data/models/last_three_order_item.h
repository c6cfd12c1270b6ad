/*
 * Holds the product, quantity and amounts of an order line as stored values, with fields() naming
 * the JSON key of each.
 */
#pragma once

#include "data/record/record.h"

namespace zara {

// One line of a recent order (its product code key is "gcode").
struct LastThreeOrderItem
{
    QString gcode;
    QString name;
    // The amounts are independent fields: nothing here derives amount_after_discount from this one
    // and total_discount, so changing one leaves the others as they were.
    qint64 amount_before_discount = 0;
    qint64 quantity = 0;
    qint64 total_discount = 0;
    qint64 amount_after_discount = 0;

    static constexpr auto fields()
    {
        return recordTable(
            "LastThreeOrderItem", ZARA_FIELD(LastThreeOrderItem, gcode, "gcode"),
            ZARA_FIELD(LastThreeOrderItem, name, "name"),
            ZARA_FIELD(LastThreeOrderItem, amount_before_discount, "amount_before_discount"),
            ZARA_FIELD(LastThreeOrderItem, quantity, "quantity"),
            ZARA_FIELD(LastThreeOrderItem, total_discount, "total_discount"),
            ZARA_FIELD(LastThreeOrderItem, amount_after_discount, "amount_after_discount"));
    }
};

} // namespace zara
