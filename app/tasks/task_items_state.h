#pragma once

#include "data/models/id_name.h"
#include "data/models/priority.h"
#include "data/models/status.h"

#include <QList>
#include <QString>
#include <variant>

namespace zara::tasks {

// The pick lists of the task forms and the task filter: priorities, groups and statuses in the
// server's order, owners sorted by name.
struct TaskItemsLists
{
    QList<Priority> priorities;
    QList<IdName> groups;
    QList<IdName> owners;
    QList<Status> statuses;

    friend bool operator==(const TaskItemsLists &, const TaskItemsLists &) = default;
};

struct TaskItemsInitial : TaskItemsLists
{
    friend bool operator==(const TaskItemsInitial &, const TaskItemsInitial &) = default;
};
// A load is under way; the lists are those held before it.
struct TaskItemsLoading : TaskItemsLists
{
    friend bool operator==(const TaskItemsLoading &, const TaskItemsLoading &) = default;
};
struct TaskItemsLoaded : TaskItemsLists
{
    friend bool operator==(const TaskItemsLoaded &, const TaskItemsLoaded &) = default;
};
// The last load failed; the lists are those held before it.
struct TaskItemsError : TaskItemsLists
{
    QString error;
    friend bool operator==(const TaskItemsError &a, const TaskItemsError &b)
    {
        return a.error == b.error &&
               static_cast<const TaskItemsLists &>(a) == static_cast<const TaskItemsLists &>(b);
    }
};

using TaskItemsState =
    std::variant<TaskItemsInitial, TaskItemsLoading, TaskItemsLoaded, TaskItemsError>;

inline const TaskItemsLists &taskItemsOf(const TaskItemsState &state)
{
    return std::visit([](const auto &s) -> const TaskItemsLists & { return s; }, state);
}

// The four lists, one request after the other.
struct GetTaskItemsEvent
{
};
// Back to the empty start state (at logout).
struct ResetTaskItemsEvent
{
};

using TaskItemsEvent = std::variant<GetTaskItemsEvent, ResetTaskItemsEvent>;

} // namespace zara::tasks
