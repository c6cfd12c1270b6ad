#pragma once

#include "data/record/record.h"

namespace zara::calling {

ZARA_RECORD_NAMESPACE;

// The presence of a colleague or of one of their SIP accounts; the id picks the ring colour of
// the phone book's avatars (0 and 1 green, 8 red, any other grey).
struct ContactStatus
{
    qint64 id = 4;
    QString name;
    QString color;

    static constexpr auto fields()
    {
        using C = ContactStatus;
        return recordTable("ContactStatus", ZARA_FIELD(C, id, "id"), ZARA_FIELD(C, name, "name"),
                           ZARA_FIELD(C, color, "color"));
    }
};

} // namespace zara::calling
