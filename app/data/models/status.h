#pragma once

#include "data/record/record.h"

namespace zara {

// A status option of tickets and tasks.
struct Status
{
    int id = -1;
    QString name;
    QString description;

    static constexpr auto fields()
    {
        return recordTable("Status", ZARA_FIELD(Status, id, "id_status"),
                           ZARA_FIELD(Status, name, "name"),
                           ZARA_FIELD(Status, description, "description"));
    }
};

} // namespace zara
