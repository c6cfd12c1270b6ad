#pragma once

#include "tasks/models/todo_model.h"

#include <QString>
#include <variant>

namespace zara::tasks {

// What every to-do state carries: the page on show, whether the last answer had no next page,
// the number of the last page asked for, and a loading-more flag that stays false.
struct TodoData
{
    TodoModel page;
    bool hasReachedMax = false;
    int currentPage = 0;
    bool isLoadingMore = false;

    friend bool operator==(const TodoData &, const TodoData &) = default;
};

struct TodoInitial : TodoData
{
    friend bool operator==(const TodoInitial &, const TodoInitial &) = default;
};
struct TodoLoading : TodoData
{
    friend bool operator==(const TodoLoading &, const TodoLoading &) = default;
};
struct TodoLoaded : TodoData
{
    friend bool operator==(const TodoLoaded &, const TodoLoaded &) = default;
};
// The message is the failure's own text; it takes no part in equality.
struct TodoError : TodoData
{
    QString message;
    friend bool operator==(const TodoError &a, const TodoError &b)
    {
        return static_cast<const TodoData &>(a) == static_cast<const TodoData &>(b);
    }
};

using TodoState = std::variant<TodoInitial, TodoLoading, TodoLoaded, TodoError>;

inline const TodoData &todoDataOf(const TodoState &state)
{
    return std::visit([](const auto &s) -> const TodoData & { return s; }, state);
}

// 0 reloads the list from its start; any other number asks for the page after the last one.
struct FetchTodo
{
    int page = 0;
};
// Back to the start state; answers still under way are dropped (at logout).
struct ResetTodo
{
};

using TodoEvent = std::variant<FetchTodo, ResetTodo>;

} // namespace zara::tasks
