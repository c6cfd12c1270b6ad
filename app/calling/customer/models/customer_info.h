#pragma once

#include "data/record/record.h"

#include <optional>

namespace zara::calling {

ZARA_RECORD_NAMESPACE;

// The details of the customer who owns a caller's number, as the phone-stock look-up sends them
// (dates are texts, not parsed).
struct CustomerInfo
{
    QString name;
    QString phone_1;
    QString phone_2;
    QString address;
    QString card_code; // membership card
    QString email;
    std::optional<QString> birthday;
    QString rank; // membership rank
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

} // namespace zara::calling
