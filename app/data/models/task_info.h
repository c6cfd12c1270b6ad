/*
 * Holds a task's descriptive texts, state and progress as a plain record whose fields() table
 * pairs each member with its JSON key, so a new member needs both a declaration and an entry
 * there.
 */
#pragma once

#include "data/models/status.h"
#include "data/models/task_progress.h"
#include "data/record/record.h"

namespace zara {

// What a task is about, and in which state it is.
struct TaskInfo
{
    QString name;
    QString updatedAt;
    QString updatedBy;
    QString content;
    QString attachments;
    QString solution;
    // Separate from progress.overTime, which sits under "over_time" in the nested progress object;
    // nothing here keeps the two equal.
    bool isOvertime = false;
    TaskProgress progress;
    Status status;

    static constexpr auto fields()
    {
        return recordTable(
            "TaskInfo", ZARA_FIELD(TaskInfo, name, "name"),
            ZARA_FIELD(TaskInfo, updatedAt, "updated_at"),
            ZARA_FIELD(TaskInfo, updatedBy, "updated_by"), ZARA_FIELD(TaskInfo, content, "content"),
            ZARA_FIELD(TaskInfo, attachments, "attachments"),
            ZARA_FIELD(TaskInfo, solution, "solution"),
            ZARA_FIELD(TaskInfo, isOvertime, "is_overtime"),
            ZARA_FIELD(TaskInfo, progress, "progress"), ZARA_FIELD(TaskInfo, status, "status"));
    }
};

} // namespace zara
