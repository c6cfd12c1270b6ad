/*
 * Pairs a ticket's task list with two counts, each read from its own JSON key.
 */
#pragma once

#include "data/models/task.h"
#include "data/record/record.h"

namespace zara::tickets {
ZARA_RECORD_NAMESPACE;

// The tasks of a ticket with their counts.
struct TaskData
{
    QList<Task> data;
    // Not recomputed from data, so adding or removing a task leaves both counts unchanged.
    int countUnfinished = 0;
    int countTotal = 0;

    static constexpr auto fields()
    {
        return recordTable("TaskData", ZARA_FIELD(TaskData, data, "data"),
                           ZARA_FIELD(TaskData, countUnfinished, "count_unfinished"),
                           ZARA_FIELD(TaskData, countTotal, "count_total"));
    }
};

} // namespace zara::tickets
