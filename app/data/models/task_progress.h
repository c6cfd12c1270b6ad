#pragma once

#include "data/record/record.h"

namespace zara {

// How far a task has come; percent is -1 when the server gives no progress.
struct TaskProgress
{
    bool overTime = false;
    int percent = -1;
    QString msg;

    static constexpr auto fields()
    {
        return recordTable("TaskProgress", ZARA_FIELD(TaskProgress, overTime, "over_time"),
                           ZARA_FIELD(TaskProgress, percent, "percent"),
                           ZARA_FIELD(TaskProgress, msg, "msg"));
    }
};

} // namespace zara
