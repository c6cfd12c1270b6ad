#include "tasks/todo_client.h"

namespace zara::tasks {

TodoClient::TodoClient(std::shared_ptr<HttpClient> http, ApiBaseUrl baseUrl)
    : JsonCalls(std::move(http), std::move(baseUrl))
{
}

QCoro::Task<TodoModel> TodoClient::getTodo(QueryParams query)
{
    auto request = get(QStringLiteral("/v2/to-do/index"), std::move(query));
    const nlohmann::json answer = co_await request;
    auto page = zara::fromJson<TodoModel>(answer);
    co_return page;
}

} // namespace zara::tasks
