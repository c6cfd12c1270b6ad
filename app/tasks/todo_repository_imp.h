/*
 * Binds the to-do repository interface to the REST client, so that the bloc depends on the
 * interface alone.
 */
#pragma once

#include "tasks/todo_client.h"
#include "tasks/todo_repository.h"

namespace zara::tasks {

// The to-do repository over TodoClient.
class ToDoRepositoryImp final : public TodoRepository
{
public:
    ToDoRepositoryImp(std::shared_ptr<HttpClient> http, ApiBaseUrl baseUrl);

    QCoro::Task<TodoModel> getTodo(int page) override;

private:
    TodoClient m_client;
};

} // namespace zara::tasks
