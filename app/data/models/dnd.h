#pragma once

#include "data/record/record.h"

namespace zara {

// The do-not-disturb state: `type` is "active" when on; the application writes "deactive" for off.
struct DnD
{
    QString extension;
    QString type;
    QString reasonType;

    static constexpr auto fields()
    {
        return recordTable("DnD", ZARA_FIELD(DnD, extension, "extension"),
                           ZARA_FIELD(DnD, type, "type"),
                           ZARA_FIELD(DnD, reasonType, "reasonType"));
    }
};

} // namespace zara
