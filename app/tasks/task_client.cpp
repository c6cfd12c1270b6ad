/*
 * Sends the task requests through the inherited JSON calls and parses each answer into a typed
 * result. Plain lists go through getList and the two form uploads through postTaskForm, while the
 * calendar, the paged list and the single task are read in their own methods. Parsing starts only
 * after the awaited answer has arrived, so a failed request ends the coroutine before it.
 */
#include "tasks/task_client.h"

namespace zara::tasks {

TaskClient::TaskClient(std::shared_ptr<HttpClient> http, ApiBaseUrl baseUrl)
    : JsonCalls(std::move(http), std::move(baseUrl))
{
}

// Defined here and not in the header because its callers are all below; a use from another source
// file would not link.
template <typename T> QCoro::Task<BaseListResponse<T>> TaskClient::getList(QString path)
{
    auto request = get(std::move(path), {});
    const nlohmann::json answer = co_await request;
    auto list = BaseListResponse<T>::fromJson(answer);
    co_return list;
}

QCoro::Task<BaseResponse<Task>> TaskClient::postTaskForm(QString path, MultipartForm form)
{
    auto request = postForm(std::move(path), std::move(form), {});
    const nlohmann::json answer = co_await request;
    auto task = BaseResponse<Task>::fromJson(answer);
    co_return task;
}

QCoro::Task<BaseListResponse<TaskCalendar>> TaskClient::getTaskCalendar(nlohmann::json body)
{
    auto request = post(QStringLiteral("/v2/task/calendar"), std::move(body));
    const nlohmann::json answer = co_await request;
    auto list = BaseListResponse<TaskCalendar>::fromJson(answer);
    co_return list;
}

QCoro::Task<MetaListResponse<Task>> TaskClient::getTaskList(QueryParams query)
{
    auto request = get(QStringLiteral("/v2/task/index"), std::move(query));
    const nlohmann::json answer = co_await request;
    auto page = MetaListResponse<Task>::fromJson(answer);
    co_return page;
}

QCoro::Task<Task> TaskClient::getTaskInfo(QueryParams query)
{
    auto request = get(QStringLiteral("/v2/task/info"), std::move(query));
    const nlohmann::json answer = co_await request;
    // Parses the answer directly as a task, since this endpoint has no envelope around it, unlike
    // create and update.
    auto task = zara::fromJson<Task>(answer);
    co_return task;
}

QCoro::Task<BaseResponse<Task>> TaskClient::createNewTask(MultipartForm form)
{
    // Not a coroutine itself: it moves the form into postTaskForm, whose coroutine frame then owns
    // it while the request runs.
    return postTaskForm(QStringLiteral("/v2/task/create"), std::move(form));
}

QCoro::Task<BaseResponse<Task>> TaskClient::updateTask(MultipartForm form)
{
    return postTaskForm(QStringLiteral("/v2/task/process"), std::move(form));
}

QCoro::Task<BaseListResponse<Status>> TaskClient::getTaskStatuses()
{
    return getList<Status>(QStringLiteral("/task/get-statuses"));
}

QCoro::Task<BaseListResponse<IdName>> TaskClient::getTaskOwners()
{
    return getList<IdName>(QStringLiteral("/feedback/get-owners"));
}

QCoro::Task<BaseListResponse<IdName>> TaskClient::getTaskGroups()
{
    return getList<IdName>(QStringLiteral("/task/get-groups"));
}

QCoro::Task<BaseListResponse<Priority>> TaskClient::getTaskPriorities()
{
    return getList<Priority>(QStringLiteral("/task/get-priorities"));
}

} // namespace zara::tasks
