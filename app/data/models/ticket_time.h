/*
 * Groups the times of a ticket in one record, each moment held as a text and as a number under
 * separate JSON keys listed in fields().
 */
#pragma once

#include "data/record/record.h"

namespace zara::tickets {
ZARA_RECORD_NAMESPACE;

// The times of a ticket: date-times as the server writes them, and their timestamps (0 when
// left out).
struct TicketTime
{
    QString start;
    QString deadline;
    QString appointedAt;
    QString updatedAt;
    // Nothing here computes a timestamp from the text beside it: setting deadline leaves
    // deadlineTimestamp unchanged.
    qint64 startTimestamp = 0;
    qint64 deadlineTimestamp = 0;
    qint64 appointedAtTimestamp = 0;
    qint64 updatedAtTimestamp = 0;

    static constexpr auto fields()
    {
        // The keys differ from those of TaskTime, which uses "start_at" and "start_at_timestamp"
        // for its start, so the two tables can't be swapped.
        return recordTable("TicketTime", ZARA_FIELD(TicketTime, start, "start"),
                           ZARA_FIELD(TicketTime, deadline, "deadline"),
                           ZARA_FIELD(TicketTime, appointedAt, "appointed_at"),
                           ZARA_FIELD(TicketTime, updatedAt, "updated_at"),
                           ZARA_FIELD(TicketTime, startTimestamp, "start_timestamp"),
                           ZARA_FIELD(TicketTime, deadlineTimestamp, "deadline_timestamp"),
                           ZARA_FIELD(TicketTime, appointedAtTimestamp, "appointed_at_timestamp"),
                           ZARA_FIELD(TicketTime, updatedAtTimestamp, "updated_at_timestamp"));
    }
};

} // namespace zara::tickets
