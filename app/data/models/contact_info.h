#pragma once

#include "data/record/record.h"

namespace zara::tickets {
ZARA_RECORD_NAMESPACE;

// The social contact ids of a ticket's customer; each text has no default and goes back out as
// JSON null when none.
struct ContactInfo
{
    std::optional<QString> id_zalo;
    std::optional<QString> id_facebook;
    std::optional<QString> phone;

    static constexpr auto fields()
    {
        return recordTable("ContactInfo", ZARA_FIELD(ContactInfo, id_zalo, "id_zalo"),
                           ZARA_FIELD(ContactInfo, id_facebook, "id_facebook"),
                           ZARA_FIELD(ContactInfo, phone, "phone"));
    }
};

} // namespace zara::tickets
