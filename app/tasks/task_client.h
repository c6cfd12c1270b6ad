#pragma once

#include "data/common/json_calls.h"
#include "data/envelopes/base_list_response.h"
#include "data/envelopes/base_response.h"
#include "data/envelopes/meta_list_response.h"
#include "data/models/id_name.h"
#include "data/models/priority.h"
#include "data/models/status.h"
#include "data/models/task.h"
#include "tasks/models/task_calendar.h"

namespace zara::tasks {

// REST client of the task endpoints, one operation per endpoint with its fixed method and path,
// on "https://" + the session's server + "/apiv2" composed at each request. Answers are read into
// their envelopes; transport and read failures reach the caller as they came.
class TaskClient final : private JsonCalls
{
public:
    TaskClient(std::shared_ptr<HttpClient> http, ApiBaseUrl baseUrl);

    // POST /v2/task/calendar with the body as JSON.
    QCoro::Task<BaseListResponse<TaskCalendar>> getTaskCalendar(nlohmann::json body);
    // GET /v2/task/index
    QCoro::Task<MetaListResponse<Task>> getTaskList(QueryParams query);
    // GET /v2/task/info: the body itself is the task.
    QCoro::Task<Task> getTaskInfo(QueryParams query);
    // POST /v2/task/create with a multipart body.
    QCoro::Task<BaseResponse<Task>> createNewTask(MultipartForm form);
    // POST /v2/task/process with a multipart body.
    QCoro::Task<BaseResponse<Task>> updateTask(MultipartForm form);
    // GET /task/get-statuses
    QCoro::Task<BaseListResponse<Status>> getTaskStatuses();
    // GET /feedback/get-owners
    QCoro::Task<BaseListResponse<IdName>> getTaskOwners();
    // GET /task/get-groups
    QCoro::Task<BaseListResponse<IdName>> getTaskGroups();
    // GET /task/get-priorities
    QCoro::Task<BaseListResponse<Priority>> getTaskPriorities();

private:
    template <typename T> QCoro::Task<BaseListResponse<T>> getList(QString path);
    QCoro::Task<BaseResponse<Task>> postTaskForm(QString path, MultipartForm form);
};

} // namespace zara::tasks
