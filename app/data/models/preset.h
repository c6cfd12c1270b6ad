#pragma once

#include "data/record/record.h"

namespace zara {

// One ticket filter preset: a tab of the ticket list with its count.
struct Preset
{
    int id = -1;
    QString name;
    int count = 0;

    static constexpr auto fields()
    {
        return recordTable("Preset", ZARA_FIELD(Preset, id, "id"), ZARA_FIELD(Preset, name, "name"),
                           ZARA_FIELD(Preset, count, "count"));
    }
};

} // namespace zara
