#pragma once

#include "data/models/daily_tasks_statistic.h"
#include "data/record/record.h"

namespace zara {

// The task chart of one day, one slice per task status.
struct DailyTasks
{
    int total = 0;
    QList<DailyTasksStatistic> statistic;

    static constexpr auto fields()
    {
        return recordTable("DailyTasks", ZARA_FIELD(DailyTasks, total, "total"),
                           ZARA_FIELD(DailyTasks, statistic, "statistic"));
    }
};

} // namespace zara
