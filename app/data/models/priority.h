#pragma once

#include "data/record/record.h"

namespace zara {

// A priority option of tickets and tasks.
struct Priority
{
    int id = -1;
    QString name;
    QString color;

    static constexpr auto fields()
    {
        return recordTable("Priority", ZARA_FIELD(Priority, id, "id"),
                           ZARA_FIELD(Priority, name, "name"),
                           ZARA_FIELD(Priority, color, "color"));
    }
};

} // namespace zara
