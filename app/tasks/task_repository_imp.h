/*
 * Implements the task repository interface on top of the REST client, which it owns by value.
 * Callers see only the interface; each override makes one client call and gives back the data, not
 * the transport.
 */
#pragma once

#include "tasks/task_client.h"
#include "tasks/task_repository.h"

namespace zara::tasks {

// The task repository over TaskClient; it keeps no state of its own.
class TaskRepositoryImp final : public TaskRepository
{
public:
    TaskRepositoryImp(std::shared_ptr<HttpClient> http, ApiBaseUrl baseUrl);

    QCoro::Task<QList<TaskCalendar>> getTaskCalendar(QString dateFrom, QString dateTo) override;
    // The one call that returns the envelope itself, so the caller has to check whether it holds
    // data.
    QCoro::Task<MetaListResponse<Task>> getTaskList(std::optional<int> idFeedback, int page,
                                                    QueryParams filter) override;
    QCoro::Task<Task> getTaskInfo(int id) override;
    // Fails when the answer has no task, as updateTask does.
    QCoro::Task<Task> createNewTask(TaskCreatingEntity entity) override;
    QCoro::Task<Task> updateTask(TaskUpdatingEntity entity) override;
    QCoro::Task<QList<Status>> getTaskStatuses() override;
    QCoro::Task<QList<IdName>> getTaskOwners() override;
    QCoro::Task<QList<IdName>> getTaskGroups() override;
    QCoro::Task<QList<Priority>> getTaskPriorities() override;

private:
    TaskClient m_client;
};

} // namespace zara::tasks
