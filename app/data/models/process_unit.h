#pragma once

#include "data/record/record.h"

namespace zara {

// A handling unit (department) of tickets and tasks.
struct ProcessUnit
{
    int id = -1;
    QString name;

    static constexpr auto fields()
    {
        return recordTable("ProcessUnit", ZARA_FIELD(ProcessUnit, id, "id_process_unit"),
                           ZARA_FIELD(ProcessUnit, name, "name"));
    }
};

} // namespace zara
