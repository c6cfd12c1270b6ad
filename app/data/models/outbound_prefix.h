#pragma once

#include "data/record/record.h"

namespace zara {

// The outbound dialling prefixes of a SIP call setting.
struct OutboundPrefix
{
    QString outbound;
    QString outbound1;

    static constexpr auto fields()
    {
        return recordTable("OutboundPrefix", ZARA_FIELD(OutboundPrefix, outbound, "outbound"),
                           ZARA_FIELD(OutboundPrefix, outbound1, "outbound1"));
    }
};

} // namespace zara
