#pragma once

#include "data/record/record.h"

namespace zara::tickets {
ZARA_RECORD_NAMESPACE;

// How far a ticket has come; the percent is -1 when the server leaves it out.
struct TicketProgress
{
    bool overTime = false;
    int percent = -1;
    QString msg;

    static constexpr auto fields()
    {
        return recordTable("TicketProgress", ZARA_FIELD(TicketProgress, overTime, "over_time"),
                           ZARA_FIELD(TicketProgress, percent, "percent"),
                           ZARA_FIELD(TicketProgress, msg, "msg"));
    }
};

} // namespace zara::tickets
