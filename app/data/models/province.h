#pragma once

#include "data/record/record.h"

namespace zara {

// An address level of the address pickers.
struct Province
{
    int id = -1;
    QString name;

    static constexpr auto fields()
    {
        return recordTable("Province", ZARA_FIELD(Province, id, "id_province"),
                           ZARA_FIELD(Province, name, "name"));
    }
};

} // namespace zara
