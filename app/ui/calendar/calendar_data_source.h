#pragma once

#include <QColor>
#include <QDateTime>
#include <QString>

namespace zara {

// What a SchedulingCalendar shows: appointments read by index, each with its start, end,
// subject and colour in local time. Appointments are never all-day.
class CalendarDataSource
{
public:
    virtual ~CalendarDataSource() = default;

    virtual int count() const = 0;
    virtual QDateTime startTime(int index) const = 0;
    virtual QDateTime endTime(int index) const = 0;
    virtual QString subject(int index) const = 0;
    virtual QColor color(int index) const = 0;
};

} // namespace zara
