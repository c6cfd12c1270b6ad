#pragma once

#include "tasks/screens/todo_list_screen.h"

namespace zara::tasks {

// The to-do card for a parent that gives it a fixed height: the same card, its list filling
// all the height below the header.
class TodoListScreenHorizontal final : public TodoListScreen
{
public:
    TodoListScreenHorizontal(RelativeUnit sx, RelativeUnit sy,
                             std::shared_ptr<TodoBloc> bloc = nullptr, QWidget *parent = nullptr)
        : TodoListScreen(std::move(sx), std::move(sy), std::move(bloc), true, parent)
    {
        setObjectName(QStringLiteral("TodoListScreenHorizontal"));
    }
};

} // namespace zara::tasks
