#pragma once

#include "data/record/record.h"

namespace zara {

// An address level of the address pickers.
struct Country
{
    int id = -1;
    QString name;

    static constexpr auto fields()
    {
        return recordTable("Country", ZARA_FIELD(Country, id, "id_country"),
                           ZARA_FIELD(Country, name, "name"));
    }
};

} // namespace zara
