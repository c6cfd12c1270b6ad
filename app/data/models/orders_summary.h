#pragma once

#include "data/record/record.h"

namespace zara::customers {
ZARA_RECORD_NAMESPACE;

// A customer's orders: how many, the best and the total amount (-1 when left out).
struct OrdersSummary
{
    int count = -1;
    double best = -1.0;
    double total = -1.0;

    static constexpr auto fields()
    {
        return recordTable("OrdersSummary", ZARA_FIELD(OrdersSummary, count, "count"),
                           ZARA_FIELD(OrdersSummary, best, "best"),
                           ZARA_FIELD(OrdersSummary, total, "total"));
    }
};

} // namespace zara::customers
