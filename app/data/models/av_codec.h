#pragma once

#include "data/record/record.h"

namespace zara {

// One audio or video codec of a SIP call setting; the priority is a text.
struct AVCodec
{
    QString priority;
    QString name;

    static constexpr auto fields()
    {
        return recordTable("AVCodec", ZARA_FIELD(AVCodec, priority, "priority"),
                           ZARA_FIELD(AVCodec, name, "name"));
    }
};

} // namespace zara
