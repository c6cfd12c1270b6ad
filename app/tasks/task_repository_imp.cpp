/*
 * Answers the repository's calls by building the query, JSON or form body, sending it through the
 * client and unwrapping what comes back. List calls leave the unwrapping to listDataOf, while
 * creating and updating a task share taskData; both are told what was asked for, to name it in a
 * failure. The task list and the single task are passed on as the client returns them.
 */
#include "tasks/task_repository_imp.h"

#include "data/envelopes/list_data_of.h"

#include <stdexcept>

namespace zara::tasks {

namespace {

// Moves the task out of its envelope, or throws when the envelope has none. The text in what
// completes the message: "task creation" gives "The task creation answer carries no task".
Task taskData(BaseResponse<Task> answer, const char *what)
{
    if (!answer.data)
        throw std::runtime_error(std::string("The ") + what + " answer carries no task");
    // The answer is this function's own copy, so its task can be moved out without touching the
    // caller's.
    return std::move(*answer.data);
}

} // namespace

TaskRepositoryImp::TaskRepositoryImp(std::shared_ptr<HttpClient> http, ApiBaseUrl baseUrl)
    : m_client(std::move(http), std::move(baseUrl))
{
}

QCoro::Task<QList<TaskCalendar>> TaskRepositoryImp::getTaskCalendar(QString dateFrom,
                                                                    QString dateTo)
{
    nlohmann::json body = {{"date_from", dateFrom.toStdString()},
                           {"date_to", dateTo.toStdString()}};
    // There is no co_await here: the method is a plain function that hands on the task made by
    // listDataOf. The other list methods do the same.
    return listDataOf(m_client.getTaskCalendar(std::move(body)), MissingListData::Fails,
                      "task calendar");
}

QCoro::Task<MetaListResponse<Task>> TaskRepositoryImp::getTaskList(std::optional<int> idFeedback,
                                                                   int page, QueryParams filter)
{
    // A default json value is null, which stands for "no ticket"; with ticket 7 the value becomes
    // the number 7.
    nlohmann::json related;
    if (idFeedback)
        related = *idFeedback;
    QueryParams query{{QStringLiteral("feedback_related"), related},
                      {QStringLiteral("page"), page}};
    // Merged last, so that the filter's entries win over the two set above.
    query.merge(filter);
    auto request = m_client.getTaskList(std::move(query));
    auto answer = co_await request;
    co_return answer;
}

QCoro::Task<Task> TaskRepositoryImp::getTaskInfo(int id)
{
    auto request = m_client.getTaskInfo(QueryParams{{QStringLiteral("id"), id}});
    auto task = co_await request;
    co_return task;
}

QCoro::Task<Task> TaskRepositoryImp::createNewTask(TaskCreatingEntity entity)
{
    // The form is built before the request is made, so a file that cannot be read ends the call
    // with nothing sent.
    MultipartForm form = entity.toFormData();
    auto request = m_client.createNewTask(std::move(form));
    auto answer = co_await request;
    co_return taskData(std::move(answer), "task creation");
}

QCoro::Task<Task> TaskRepositoryImp::updateTask(TaskUpdatingEntity entity)
{
    // As with creation, a failure while building the form comes before any request.
    MultipartForm form = entity.toFormData();
    auto request = m_client.updateTask(std::move(form));
    auto answer = co_await request;
    co_return taskData(std::move(answer), "task processing");
}

QCoro::Task<QList<Status>> TaskRepositoryImp::getTaskStatuses()
{
    return listDataOf(m_client.getTaskStatuses(), MissingListData::Fails, "task status");
}

QCoro::Task<QList<IdName>> TaskRepositoryImp::getTaskOwners()
{
    return listDataOf(m_client.getTaskOwners(), MissingListData::Fails, "task owner");
}

QCoro::Task<QList<IdName>> TaskRepositoryImp::getTaskGroups()
{
    return listDataOf(m_client.getTaskGroups(), MissingListData::Fails, "task group");
}

QCoro::Task<QList<Priority>> TaskRepositoryImp::getTaskPriorities()
{
    return listDataOf(m_client.getTaskPriorities(), MissingListData::Fails, "task priority");
}

} // namespace zara::tasks
