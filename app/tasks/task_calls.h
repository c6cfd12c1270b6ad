#pragma once

#include "data/envelopes/meta_list_response.h"
#include "data/models/task.h"
#include "platform/http/query_params.h"
#include "tasks/task_creating_entity.h"
#include "tasks/task_repository.h"
#include "tasks/task_updating_entity.h"

#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

namespace zara::tasks {

// What the task list and the task forms ask of the server, and nothing more: a page of tasks
// (of one ticket, or of all), a new task and a saved change. Failures reach the caller unchanged.
class TaskCalls
{
public:
    virtual ~TaskCalls() = default;

    virtual QCoro::Task<MetaListResponse<Task>> tasks(std::optional<int> ticketId, int page,
                                                      QueryParams filter) = 0;
    virtual QCoro::Task<Task> create(TaskCreatingEntity entity) = 0;
    virtual QCoro::Task<Task> update(TaskUpdatingEntity entity) = 0;
};

// The screens' calls over the feature's repository, as the shell hands them in.
class RepositoryTaskCalls final : public TaskCalls
{
public:
    explicit RepositoryTaskCalls(std::shared_ptr<TaskRepository> repository)
        : m_repository(std::move(repository))
    {
    }

    QCoro::Task<MetaListResponse<Task>> tasks(std::optional<int> ticketId, int page,
                                              QueryParams filter) override
    {
        return m_repository->getTaskList(ticketId, page, std::move(filter));
    }
    QCoro::Task<Task> create(TaskCreatingEntity entity) override
    {
        return m_repository->createNewTask(std::move(entity));
    }
    QCoro::Task<Task> update(TaskUpdatingEntity entity) override
    {
        return m_repository->updateTask(std::move(entity));
    }

    // None without a repository.
    static std::shared_ptr<TaskCalls> over(std::shared_ptr<TaskRepository> repository)
    {
        if (!repository)
            return nullptr;
        return std::make_shared<RepositoryTaskCalls>(std::move(repository));
    }

private:
    std::shared_ptr<TaskRepository> m_repository;
};

} // namespace zara::tasks
