#pragma once

#include "data/models/contact_info.h"
#include "data/record/record.h"

namespace zara::tickets {
ZARA_RECORD_NAMESPACE;

// The customer named on a ticket. The second phone and the contact ids have no default; the
// linked campaign phone-stock row is 0 when there is none.
struct TicketCustomer
{
    int id = -1;
    QString name;
    QString phone1;
    std::optional<QString> phone2;
    QString address;
    int id_campaign_phonestock = 0;
    std::optional<ContactInfo> contact_info;

    static constexpr auto fields()
    {
        return recordTable(
            "TicketCustomer", ZARA_FIELD(TicketCustomer, id, "id"),
            ZARA_FIELD(TicketCustomer, name, "name"), ZARA_FIELD(TicketCustomer, phone1, "phone_1"),
            ZARA_FIELD(TicketCustomer, phone2, "phone_2"),
            ZARA_FIELD(TicketCustomer, address, "address"),
            ZARA_FIELD(TicketCustomer, id_campaign_phonestock, "id_campaign_phonestock"),
            ZARA_FIELD(TicketCustomer, contact_info, "contact_info"));
    }
};

} // namespace zara::tickets
