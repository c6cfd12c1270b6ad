#pragma once

#include "data/record/record.h"

namespace zara::calling {

ZARA_RECORD_NAMESPACE;

// A group of the phone book; position is its display rank.
struct ContactGroup
{
    qint64 id = -1;
    QString name;
    qint64 position = -1;
    qint64 total = 0;

    static constexpr auto fields()
    {
        using C = ContactGroup;
        return recordTable("ContactGroup", ZARA_FIELD(C, id, "id_group"),
                           ZARA_FIELD(C, name, "name"), ZARA_FIELD(C, position, "position"),
                           ZARA_FIELD(C, total, "total"));
    }
};

} // namespace zara::calling
