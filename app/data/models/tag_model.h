#pragma once

#include "data/record/record.h"

namespace zara {

// A tag of a conversation.
struct TagModel
{
    int id = -1;
    QString name;

    static constexpr auto fields()
    {
        return recordTable("TagModel", ZARA_FIELD(TagModel, id, "id_tag"),
                           ZARA_FIELD(TagModel, name, "name"));
    }
};

} // namespace zara
