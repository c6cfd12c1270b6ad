#pragma once

#include "data/models/district.h"
#include "data/record/record.h"

namespace zara {

// An address level of the address pickers, with its district.
struct Ward
{
    int id = -1;
    QString name;
    District district;

    static constexpr auto fields()
    {
        return recordTable("Ward", ZARA_FIELD(Ward, id, "id_ward"), ZARA_FIELD(Ward, name, "name"),
                           ZARA_FIELD(Ward, district, "district"));
    }
};

} // namespace zara
