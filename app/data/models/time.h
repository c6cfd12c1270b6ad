#pragma once

#include "data/record/record.h"

namespace zara {

// The length of a span: each field is the whole span in its own unit (1 day 2 hours 3
// minutes: days 1, hours 26, minutes 1563, seconds 93780). Never read from JSON.
struct Time
{
    qint64 days = 0;
    qint64 hours = 0;
    qint64 minutes = 0;
    qint64 seconds = 0;

    static constexpr auto fields()
    {
        return recordTable("Time", ZARA_FIELD(Time, days, "days"), ZARA_FIELD(Time, hours, "hours"),
                           ZARA_FIELD(Time, minutes, "minutes"),
                           ZARA_FIELD(Time, seconds, "seconds"));
    }
};

} // namespace zara
