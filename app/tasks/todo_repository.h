#pragma once

#include "tasks/models/todo_model.h"

#include <qcoro/qcorotask.h>

namespace zara::tasks {

// Where the pages of the user's to-do list come from. Failures reach the caller unchanged.
class TodoRepository
{
public:
    virtual ~TodoRepository() = default;

    virtual QCoro::Task<TodoModel> getTodo(int page) = 0;
};

} // namespace zara::tasks
