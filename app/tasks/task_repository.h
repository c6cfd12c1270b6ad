#pragma once

#include "data/envelopes/meta_list_response.h"
#include "data/models/id_name.h"
#include "data/models/priority.h"
#include "data/models/status.h"
#include "data/models/task.h"
#include "platform/http/query_params.h"
#include "tasks/models/task_calendar.h"
#include "tasks/task_creating_entity.h"
#include "tasks/task_updating_entity.h"

#include <optional>
#include <qcoro/qcorotask.h>

namespace zara::tasks {

// Where tasks, the task calendar and the task option lists come from. Failures reach the caller
// unchanged; an answer without data fails every call but the task list, which is handed over as
// received.
class TaskRepository
{
public:
    virtual ~TaskRepository() = default;

    // Dates as "yyyy-MM-dd".
    virtual QCoro::Task<QList<TaskCalendar>> getTaskCalendar(QString dateFrom, QString dateTo) = 0;
    // The query is feedback_related (a bare key without a ticket), page, then filter in its
    // order; an entry of filter named feedback_related or page replaces that value in its place.
    virtual QCoro::Task<MetaListResponse<Task>> getTaskList(std::optional<int> idFeedback, int page,
                                                            QueryParams filter) = 0;
    virtual QCoro::Task<Task> getTaskInfo(int id) = 0;
    virtual QCoro::Task<Task> createNewTask(TaskCreatingEntity entity) = 0;
    virtual QCoro::Task<Task> updateTask(TaskUpdatingEntity entity) = 0;
    virtual QCoro::Task<QList<Status>> getTaskStatuses() = 0;
    virtual QCoro::Task<QList<IdName>> getTaskOwners() = 0;
    virtual QCoro::Task<QList<IdName>> getTaskGroups() = 0;
    virtual QCoro::Task<QList<Priority>> getTaskPriorities() = 0;
};

} // namespace zara::tasks
