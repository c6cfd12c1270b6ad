#pragma once

#include "data/record/record.h"

namespace zara {

// A type option of tickets and customers.
struct TypeModel
{
    int id = -1;
    QString name;

    static constexpr auto fields()
    {
        return recordTable("TypeModel", ZARA_FIELD(TypeModel, id, "id_type"),
                           ZARA_FIELD(TypeModel, name, "name"));
    }
};

} // namespace zara
