#pragma once

#include "data/common/json_calls.h"
#include "tasks/models/todo_model.h"

namespace zara::tasks {

// REST client of the user's to-do list on "https://" + the session's server + "/apiv2",
// composed at each request.
class TodoClient final : private JsonCalls
{
public:
    TodoClient(std::shared_ptr<HttpClient> http, ApiBaseUrl baseUrl);

    // GET /v2/to-do/index: the whole body is the page.
    QCoro::Task<TodoModel> getTodo(QueryParams query);
};

} // namespace zara::tasks
