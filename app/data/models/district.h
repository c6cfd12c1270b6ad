#pragma once

#include "data/models/province.h"
#include "data/record/record.h"

namespace zara {

// An address level of the address pickers, with its province.
struct District
{
    int id = -1;
    QString name;
    Province province;

    static constexpr auto fields()
    {
        return recordTable("District", ZARA_FIELD(District, id, "id_district"),
                           ZARA_FIELD(District, name, "name"),
                           ZARA_FIELD(District, province, "province"));
    }
};

} // namespace zara
