/*
 * Holds one conversation id per social channel, maps each to a JSON key, and can tell whether at
 * least one is set.
 */
#pragma once

#include "data/record/record.h"

namespace zara::customers {
ZARA_RECORD_NAMESPACE;

// The customer's social conversation on each channel: its id, or -1 when there is none.
struct ContactSocial
{
    int zalo = -1;
    int facebook = -1;
    int telegram = -1;
    int viber = -1;
    int whatsapp = -1;

    bool isNotEmpty() const
    {
        // An id other than -1 counts, 0 included: facebook = 0 alone gives true. A new channel has
        // to be added here too, or a customer with only that channel would appear to have none.
        return zalo != -1 || facebook != -1 || telegram != -1 || viber != -1 || whatsapp != -1;
    }

    static constexpr auto fields()
    {
        return recordTable("ContactSocial", ZARA_FIELD(ContactSocial, zalo, "zalo"),
                           ZARA_FIELD(ContactSocial, facebook, "facebook"),
                           ZARA_FIELD(ContactSocial, telegram, "telegram"),
                           ZARA_FIELD(ContactSocial, viber, "viber"),
                           ZARA_FIELD(ContactSocial, whatsapp, "whatsapp"));
    }
};

} // namespace zara::customers
