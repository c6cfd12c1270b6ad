#pragma once

#include "tasks/screens/task_info_card.h"
#include "tasks/screens/tasks_style.h"

namespace zara::tasks {

// One entry of the task list: the task card with the list's top margin.
struct TaskItem
{
    static TaskInfoCard *create(const TaskScreensDeps &deps, const Task &task,
                                TaskInfoCard::Updated onUpdated, QWidget *parent = nullptr)
    {
        const int side = qRound(deps.sx(TaskListStyle::listSide));
        const QMargins margin(side, qRound(deps.sy(TaskListStyle::itemTop)), side, 0);
        return new TaskInfoCard(deps, task, margin, std::move(onUpdated), parent);
    }
};

} // namespace zara::tasks
