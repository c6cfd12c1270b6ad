#pragma once

#include "data/record/record.h"

namespace zara {

// When a task starts, is due and was last changed (texts as the server sends them).
struct TaskTime
{
    QString start;
    QString deadline;
    QString updatedAt;
    qint64 startAtTimestamp = 0;
    qint64 deadlineTimestamp = 0;
    qint64 updatedAtTimestamp = 0;

    static constexpr auto fields()
    {
        return recordTable("TaskTime", ZARA_FIELD(TaskTime, start, "start_at"),
                           ZARA_FIELD(TaskTime, deadline, "deadline"),
                           ZARA_FIELD(TaskTime, updatedAt, "updated_at"),
                           ZARA_FIELD(TaskTime, startAtTimestamp, "start_at_timestamp"),
                           ZARA_FIELD(TaskTime, deadlineTimestamp, "deadline_timestamp"),
                           ZARA_FIELD(TaskTime, updatedAtTimestamp, "updated_at_timestamp"));
    }
};

} // namespace zara
