/*
 * Describes one calendar task as a plain record, with a field table that ties each member to the
 * key it has in the server's data.
 */
#pragma once

#include "data/record/record.h"

namespace zara::tasks {
ZARA_RECORD_NAMESPACE;

// One task as the task calendar shows it. The timestamps are seconds since 1970 UTC; the texts
// are the server's own.
struct TaskCalendar
{
    // A default record has id and status -1 and so differs from a task numbered 0.
    int id = -1;
    QString name;
    QString startAt;
    qint64 startAtTimestamp = 0;
    QString deadline;
    qint64 deadlineTimestamp = 0;
    QString solution;
    QString content;
    int status = -1;
    int taskDuration = 0;

    static constexpr auto fields()
    {
        // The strings are the server's keys, so a member can be renamed freely, but a changed
        // string would no longer match the data.
        return recordTable("TaskCalendar", ZARA_FIELD(TaskCalendar, id, "id"),
                           ZARA_FIELD(TaskCalendar, name, "name"),
                           ZARA_FIELD(TaskCalendar, startAt, "start_at"),
                           ZARA_FIELD(TaskCalendar, startAtTimestamp, "start_at_timestamp"),
                           ZARA_FIELD(TaskCalendar, deadline, "deadline"),
                           ZARA_FIELD(TaskCalendar, deadlineTimestamp, "deadline_timestamp"),
                           ZARA_FIELD(TaskCalendar, solution, "solution"),
                           ZARA_FIELD(TaskCalendar, content, "content"),
                           ZARA_FIELD(TaskCalendar, status, "status"),
                           ZARA_FIELD(TaskCalendar, taskDuration, "task_duration"));
    }
};

} // namespace zara::tasks
