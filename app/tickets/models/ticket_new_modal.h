#pragma once

#include "data/record/record.h"

namespace zara::tickets {
ZARA_RECORD_NAMESPACE;

// The record of the new-ticket stub: two values that are always none.
struct TicketNewModal
{
    nlohmann::json meta;
    nlohmann::json data;

    static constexpr auto fields()
    {
        return recordTable("TicketNewModal", ZARA_FIELD(TicketNewModal, meta, "meta"),
                           ZARA_FIELD(TicketNewModal, data, "data"));
    }
};

} // namespace zara::tickets
