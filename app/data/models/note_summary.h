#pragma once

#include "data/record/record.h"

namespace zara::customers {
ZARA_RECORD_NAMESPACE;

// One note about a customer; background and colour are the texts the server sends.
struct NoteSummary
{
    int index = -1;
    QString background;
    QString color;
    QString content;

    static constexpr auto fields()
    {
        return recordTable("NoteSummary", ZARA_FIELD(NoteSummary, index, "index"),
                           ZARA_FIELD(NoteSummary, background, "background"),
                           ZARA_FIELD(NoteSummary, color, "color"),
                           ZARA_FIELD(NoteSummary, content, "content"));
    }
};

} // namespace zara::customers
