#pragma once

#include "data/models/order_info.h"
#include "data/record/record.h"

#include <optional>

namespace zara::campaigns {
ZARA_RECORD_NAMESPACE;

// The contact of a phone stock as a customer (dates and rank as the server writes them).
struct CustomerInfo
{
    QString name;
    QString phone_1;
    QString phone_2;
    QString address;
    QString card_code;
    QString email;
    std::optional<QString> birthday;
    QString rank;
    QString first_purchase_date;
    QString last_purchase_date;
    bool is_owner = false;

    static constexpr auto fields()
    {
        return recordTable("CustomerInfo", ZARA_FIELD(CustomerInfo, name, "name"),
                           ZARA_FIELD(CustomerInfo, phone_1, "phone_1"),
                           ZARA_FIELD(CustomerInfo, phone_2, "phone_2"),
                           ZARA_FIELD(CustomerInfo, address, "address"),
                           ZARA_FIELD(CustomerInfo, card_code, "card_code"),
                           ZARA_FIELD(CustomerInfo, email, "email"),
                           ZARA_FIELD(CustomerInfo, birthday, "birthday"),
                           ZARA_FIELD(CustomerInfo, rank, "rank"),
                           ZARA_FIELD(CustomerInfo, first_purchase_date, "first_purchase_date"),
                           ZARA_FIELD(CustomerInfo, last_purchase_date, "last_purchase_date"),
                           ZARA_FIELD(CustomerInfo, is_owner, "is_owner"));
    }
};

// The detail of a phone stock; either part may be absent.
struct CustomerData
{
    std::optional<CustomerInfo> customer_info;
    std::optional<zara::OrderInfo> order_info;

    static constexpr auto fields()
    {
        return recordTable("CustomerData", ZARA_FIELD(CustomerData, customer_info, "customer_info"),
                           ZARA_FIELD(CustomerData, order_info, "order_info"));
    }
};

// The answer of the phone-stock look-up. Made with no arguments it is the empty detail: success,
// no message, no data.
struct CustomerDetailModel
{
    bool success = true;
    std::optional<QString> message;
    std::optional<CustomerData> data;

    static constexpr auto fields()
    {
        return recordTable("CustomerDetailModel",
                           ZARA_FIELD(CustomerDetailModel, success, "success"),
                           ZARA_FIELD(CustomerDetailModel, message, "message"),
                           ZARA_FIELD(CustomerDetailModel, data, "data"));
    }
};

} // namespace zara::campaigns
