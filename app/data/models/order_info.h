#pragma once

#include "data/models/last_three_order.h"
#include "data/models/sku_sales.h"
#include "data/models/voucher.h"
#include "data/models/voucher_spa.h"

#include <optional>

namespace zara {

// The customer's purchase history: recent orders, the two top lists and the vouchers. A list the
// answer leaves out stays absent.
struct OrderInfo
{
    std::optional<QList<LastThreeOrder>> last_three_order;
    std::optional<QList<SkuSales>> top_10_sku_highest_sales;
    std::optional<QList<SkuSales>> top_5_sku_highest_purchase;
    std::optional<QList<Voucher>> vouchers;
    std::optional<QList<VoucherSpa>> vouchers_spa;

    static constexpr auto fields()
    {
        return recordTable(
            "OrderInfo", ZARA_FIELD(OrderInfo, last_three_order, "last_three_order"),
            ZARA_FIELD(OrderInfo, top_10_sku_highest_sales, "top_10_sku_highest_sales"),
            ZARA_FIELD(OrderInfo, top_5_sku_highest_purchase, "top_5_sku_highest_purchase"),
            ZARA_FIELD(OrderInfo, vouchers, "vouchers"),
            ZARA_FIELD(OrderInfo, vouchers_spa, "vouchers_spa"));
    }
};

} // namespace zara
