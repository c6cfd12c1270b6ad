/*
 * Answers a page request by sending the number as the only query entry; page 0 is sent like any
 * other.
 */
#include "tasks/todo_repository_imp.h"

namespace zara::tasks {

ToDoRepositoryImp::ToDoRepositoryImp(std::shared_ptr<HttpClient> http, ApiBaseUrl baseUrl)
    : m_client(std::move(http), std::move(baseUrl))
{
}

QCoro::Task<TodoModel> ToDoRepositoryImp::getTodo(int page)
{
    auto request = m_client.getTodo(QueryParams{{QStringLiteral("page"), page}});
    auto answer = co_await request;
    co_return answer;
}

} // namespace zara::tasks
