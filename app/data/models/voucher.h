#pragma once

#include "data/record/record.h"

#include <nlohmann/json.hpp>

namespace zara {

// A voucher of the customer; `code` keeps the JSON values as the server sent them.
struct Voucher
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
            "Voucher", ZARA_FIELD(Voucher, name, "name"), ZARA_FIELD(Voucher, code, "code"),
            ZARA_FIELD(Voucher, value, "value"), ZARA_FIELD(Voucher, status_date, "status_date"),
            ZARA_FIELD(Voucher, end_date, "end_date"), ZARA_FIELD(Voucher, status, "status"),
            ZARA_FIELD(Voucher, used_in_store, "used_in_store"),
            ZARA_FIELD(Voucher, receipt_no, "receipt_no"),
            ZARA_FIELD(Voucher, used_date, "used_date"));
    }
};

} // namespace zara
