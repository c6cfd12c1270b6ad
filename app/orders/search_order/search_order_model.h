#pragma once

#include "data/record/record.h"

namespace zara::orders {
ZARA_RECORD_NAMESPACE;

// One line of a purchase: the product, its quantity and what it cost.
struct OrderItem
{
    QString orderCode; // the product code
    QString itemName;
    std::optional<double> amountBeforeDiscount;
    qint64 quantity = -1;
    std::optional<double> amountAfterDiscount;
    qint64 sales = 0; // money amount of the line

    static constexpr auto fields()
    {
        return recordTable("OrderItem", ZARA_FIELD(OrderItem, orderCode, "order_code"),
                           ZARA_FIELD(OrderItem, itemName, "item_name"),
                           ZARA_FIELD(OrderItem, amountBeforeDiscount, "amount_before_discount"),
                           ZARA_FIELD(OrderItem, quantity, "quantity"),
                           ZARA_FIELD(OrderItem, amountAfterDiscount, "amount_after_discount"),
                           ZARA_FIELD(OrderItem, sales, "sales"));
    }
};

// One receipt of the customer, with its lines in answer order.
struct PurchaseDetail
{
    QString receiptId;
    QString orderDate; // shown as received
    QList<OrderItem> items;

    static constexpr auto fields()
    {
        return recordTable("PurchaseDetail", ZARA_FIELD(PurchaseDetail, receiptId, "receipt_id"),
                           ZARA_FIELD(PurchaseDetail, orderDate, "order_date"),
                           ZARA_FIELD(PurchaseDetail, items, "items"));
    }
};

// The customer and the receipts of one purchase-history answer.
struct OrderData
{
    QString customerName;
    QList<PurchaseDetail> purchaseDetails;

    static constexpr auto fields()
    {
        return recordTable("OrderData", ZARA_FIELD(OrderData, customerName, "customer_name"),
                           ZARA_FIELD(OrderData, purchaseDetails, "purchase_details"));
    }
};

// The paging block of a purchase-history answer (its own, with camelCase keys and no status).
struct Meta
{
    std::optional<qint64> total;
    std::optional<qint64> page;
    std::optional<qint64> totalPage;
    std::optional<qint64> pageSize;
    std::optional<qint64> from;
    std::optional<qint64> to;
    std::optional<QString> next;
    std::optional<QString> prev;

    static constexpr auto fields()
    {
        return recordTable("Meta", ZARA_FIELD(Meta, total, "total"), ZARA_FIELD(Meta, page, "page"),
                           ZARA_FIELD(Meta, totalPage, "totalPage"),
                           ZARA_FIELD(Meta, pageSize, "pageSize"), ZARA_FIELD(Meta, from, "from"),
                           ZARA_FIELD(Meta, to, "to"), ZARA_FIELD(Meta, next, "next"),
                           ZARA_FIELD(Meta, prev, "prev"));
    }
};

// A whole purchase-history answer; made empty it is the "no answer" value of loading and
// failed states.
struct SearchOrderModel
{
    std::optional<Meta> meta;
    std::optional<OrderData> data;

    static constexpr auto fields()
    {
        return recordTable("SearchOrderModel", ZARA_FIELD(SearchOrderModel, meta, "meta"),
                           ZARA_FIELD(SearchOrderModel, data, "data"));
    }
};

// The receipts of an answer, none without data.
inline QList<PurchaseDetail> purchasesOf(const SearchOrderModel &model)
{
    return model.data ? model.data->purchaseDetails : QList<PurchaseDetail>{};
}

} // namespace zara::orders
