#pragma once

#include "data/record/record.h"

namespace zara::customers {
ZARA_RECORD_NAMESPACE;

// A customer's loyalty points; every counter is -1 when the server leaves it out.
struct PointsSummary
{
    int points = -1;
    int valid = -1;
    int gift = -1;
    int cumulative = -1;

    static constexpr auto fields()
    {
        return recordTable("PointsSummary", ZARA_FIELD(PointsSummary, points, "points"),
                           ZARA_FIELD(PointsSummary, valid, "valid"),
                           ZARA_FIELD(PointsSummary, gift, "gift"),
                           ZARA_FIELD(PointsSummary, cumulative, "cumulative"));
    }
};

} // namespace zara::customers
