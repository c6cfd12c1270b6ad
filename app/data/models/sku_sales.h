#pragma once

#include "data/record/record.h"

namespace zara {

// One product of the customer's top lists (its product code key is "g_code").
struct SkuSales
{
    QString g_code;
    QString item_name;
    double sales = 0;

    static constexpr auto fields()
    {
        return recordTable("SkuSales", ZARA_FIELD(SkuSales, g_code, "g_code"),
                           ZARA_FIELD(SkuSales, item_name, "item_name"),
                           ZARA_FIELD(SkuSales, sales, "sales"));
    }
};

} // namespace zara
