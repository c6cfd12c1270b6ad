#pragma once

#include "data/record/record.h"

#include <nlohmann/json.hpp>

namespace zara {

// A spa voucher of the customer (the same fields as a voucher, a type of its own); `code` keeps the
// JSON values as the server sent them.
struct VoucherSpa
{
    QString name;
    QList<nlohmann::json> code;
    QString value;       // the amount, a decimal number as text
    QString status_date; // the start date
    QString end_date;
    QString status;
    QString used_in_store;
    QString receipt_no;
    QString used_date;

    static constexpr auto fields()
    {
        return recordTable(
            "VoucherSpa", ZARA_FIELD(VoucherSpa, name, "name"),
            ZARA_FIELD(VoucherSpa, code, "code"), ZARA_FIELD(VoucherSpa, value, "value"),
            ZARA_FIELD(VoucherSpa, status_date, "status_date"),
            ZARA_FIELD(VoucherSpa, end_date, "end_date"), ZARA_FIELD(VoucherSpa, status, "status"),
            ZARA_FIELD(VoucherSpa, used_in_store, "used_in_store"),
            ZARA_FIELD(VoucherSpa, receipt_no, "receipt_no"),
            ZARA_FIELD(VoucherSpa, used_date, "used_date"));
    }
};

} // namespace zara
