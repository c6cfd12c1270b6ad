/*
 * Holds an order's header values and its list of LastThreeOrderItem lines, joined to JSON by
 * fields(). The member names equal the JSON keys.
 */
#pragma once

#include "data/models/last_three_order_item.h"

namespace zara {

// One of the customer's recent orders with its lines.
struct LastThreeOrder
{
    // A 64-bit integer, so it holds totals above 2147483647 but no fractions. It is stored
    // separately and not summed from items.
    qint64 total_amount = 0;
    QString receipt_id;
    QString order_date;
    QString created_by;
    QList<LastThreeOrderItem> items;

    static constexpr auto fields()
    {
        return recordTable("LastThreeOrder",
                           ZARA_FIELD(LastThreeOrder, total_amount, "total_amount"),
                           ZARA_FIELD(LastThreeOrder, receipt_id, "receipt_id"),
                           ZARA_FIELD(LastThreeOrder, order_date, "order_date"),
                           ZARA_FIELD(LastThreeOrder, created_by, "created_by"),
                           ZARA_FIELD(LastThreeOrder, items, "items"));
    }
};

} // namespace zara
