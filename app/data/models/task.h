/*
 * Assembles a task from nested records for its info, times, users and priority, each under its own
 * JSON key in fields().
 */
#pragma once

#include "data/models/priority.h"
#include "data/models/task_info.h"
#include "data/models/task_time.h"
#include "data/models/users.h"
#include "data/record/record.h"

namespace zara {

// One task (a unit of work, often attached to a ticket) with its parts.
struct Task
{
    int id = -1;
    TaskInfo info;
    TaskTime time;
    Users users;
    Priority priority;
    // Optional, so a missing parent is an empty value and not -1, the default that id uses; test
    // it before reading.
    std::optional<int> idParent;
    int taskDuration = 0;

    static constexpr auto fields()
    {
        return recordTable("Task", ZARA_FIELD(Task, id, "id"), ZARA_FIELD(Task, info, "info"),
                           ZARA_FIELD(Task, time, "time"), ZARA_FIELD(Task, users, "users"),
                           ZARA_FIELD(Task, priority, "priority"),
                           ZARA_FIELD(Task, idParent, "id_parent"),
                           ZARA_FIELD(Task, taskDuration, "task_duration"));
    }
};

} // namespace zara
