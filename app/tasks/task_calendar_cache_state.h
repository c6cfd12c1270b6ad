#pragma once

#include "tasks/models/task_calendar.h"

#include <QDateTime>
#include <QList>
#include <variant>

namespace zara::tasks {

// The tasks the calendar showed last and their range, in local time.
struct TaskCalendarCacheData
{
    QList<TaskCalendar> tasks;
    QDateTime startDate;
    QDateTime endDate;

    friend bool operator==(const TaskCalendarCacheData &, const TaskCalendarCacheData &) = default;
};

// No tasks and the default range.
struct TaskCalendarCacheInitial : TaskCalendarCacheData
{
    friend bool operator==(const TaskCalendarCacheInitial &,
                           const TaskCalendarCacheInitial &) = default;
};
// Saved by the calendar or restored from storage.
struct TaskCalendarCacheLoaded : TaskCalendarCacheData
{
    friend bool operator==(const TaskCalendarCacheLoaded &,
                           const TaskCalendarCacheLoaded &) = default;
};

using TaskCalendarCacheState = std::variant<TaskCalendarCacheInitial, TaskCalendarCacheLoaded>;

inline const TaskCalendarCacheData &calendarCacheOf(const TaskCalendarCacheState &state)
{
    return std::visit([](const auto &s) -> const TaskCalendarCacheData & { return s; }, state);
}

struct SaveTaskCalendarStateEvent
{
    QList<TaskCalendar> tasks;
    QDateTime startDate;
    QDateTime endDate;
};
// Forgets the tasks and goes back to the default range (at logout).
struct ResetTaskCalendarStateEvent
{
};

using TaskCalendarCacheEvent =
    std::variant<SaveTaskCalendarStateEvent, ResetTaskCalendarStateEvent>;

} // namespace zara::tasks
