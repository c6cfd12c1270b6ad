#pragma once

#include <QtGlobal>

namespace zara {

// The length of a span between two moments: each field is the whole span in its own unit
// (1 day 2 hours 3 minutes: days 1, hours 26, minutes 1563, seconds 93780).
struct TimeDifference
{
    qint64 days = 0;
    qint64 hours = 0;
    qint64 minutes = 0;
    qint64 seconds = 0;

    friend bool operator==(const TimeDifference &, const TimeDifference &) = default;
};

} // namespace zara
