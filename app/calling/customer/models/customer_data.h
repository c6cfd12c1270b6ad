#pragma once

#include "calling/customer/models/customer_info.h"
#include "data/models/order_info.h"

namespace zara::calling {

ZARA_RECORD_NAMESPACE;

// What the phone-stock look-up knows of a number's customer; either part may be absent.
struct CustomerData
{
    std::optional<CustomerInfo> customer_info;
    std::optional<OrderInfo> order_info;

    static constexpr auto fields()
    {
        return recordTable("CustomerData", ZARA_FIELD(CustomerData, customer_info, "customer_info"),
                           ZARA_FIELD(CustomerData, order_info, "order_info"));
    }
};

} // namespace zara::calling
