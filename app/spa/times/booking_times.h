#pragma once

#include <QList>
#include <QString>

namespace zara::spa {

// A time of day as the booking form steps it: compared and stepped in minutes since midnight.
struct TimeOfDay
{
    int hour = 0;
    int minute = 0;

    int minutes() const { return hour * 60 + minute; }
    static TimeOfDay fromMinutes(int minutes) { return {minutes / 60, minutes % 60}; }
    friend bool operator==(const TimeOfDay &, const TimeOfDay &) = default;
};

// Reads "H" (minute 0) or "H:mm". Any other shape throws std::invalid_argument ("Chuỗi không
// hợp lệ", or the number reader's complaint for a part that is not an integer); the failure is
// written to the spa debug log first. Hours and minutes are not range-tested.
TimeOfDay parseTimeOfDay(const QString &text);

// The starts a booking may take: from start in 15-minute steps up to 45 minutes before the
// close ("22" or "22:30"); the single latest start when start lies beyond it; empty (with a
// debug line) for a close or start that does not read or a close earlier than 00:45.
QList<TimeOfDay> getTimeOptionsFromString(const QString &start, const QString &close);

// The ends a booking from start may take: from 45 minutes after it in 15-minute steps up to the
// close; the close alone when that comes earlier; empty for a close that does not read.
QList<TimeOfDay> getTimeOptionsFromTime(TimeOfDay start, const QString &close);

// "HH:mm", 24-hour, as bookings carry their times.
QString formatTime(TimeOfDay time);

} // namespace zara::spa
