#pragma once

#include "calling/customer/models/customer_data.h"

namespace zara::calling {

ZARA_RECORD_NAMESPACE;

// The whole answer of the phone-stock look-up: the customer panel of the call screens. Made with
// no arguments it is the "nothing known" record: success, no message, no data.
struct CustomerDetailModel1
{
    bool success = true;
    std::optional<QString> message;
    std::optional<CustomerData> data;

    static constexpr auto fields()
    {
        return recordTable("CustomerDetailModel1",
                           ZARA_FIELD(CustomerDetailModel1, success, "success"),
                           ZARA_FIELD(CustomerDetailModel1, message, "message"),
                           ZARA_FIELD(CustomerDetailModel1, data, "data"));
    }
};

} // namespace zara::calling
