#pragma once

#include "data/models/status.h"
#include "data/models/task.h"
#include "data/record/record.h"

namespace zara {

// One slice of the daily task chart: a status, its share in percent and its tasks.
struct DailyTasksStatistic
{
    double percent = 0;
    Status status;
    QList<Task> tasks;

    static constexpr auto fields()
    {
        return recordTable("DailyTasksStatistic",
                           ZARA_FIELD(DailyTasksStatistic, percent, "percent"),
                           ZARA_FIELD(DailyTasksStatistic, status, "status"),
                           ZARA_FIELD(DailyTasksStatistic, tasks, "tasks"));
    }
};

} // namespace zara
