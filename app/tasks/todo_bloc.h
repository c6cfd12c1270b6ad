#pragma once

#include "platform/bloc.h"
#include "tasks/todo_state.h"

#include <memory>
#include <optional>

namespace zara::tasks {

class TodoRepository;

// The user's to-do list, one page at a time: a reload asks for page 0, each next page for the
// page after the last one asked for, and the page that arrives replaces the one on show. Every
// reload and reset starts a new generation: answers asked for in an older one are dropped. Not
// persisted.
class TodoBloc final : public Bloc<TodoEvent, TodoState>
{
public:
    explicit TodoBloc(std::shared_ptr<TodoRepository> repository, QObject *parent = nullptr);

    QString typeName() const override { return QStringLiteral("TodoBloc"); }

private:
    // A page, or the failure's text.
    struct TodoAnswer
    {
        std::optional<TodoModel> page;
        QString failure;
    };

    QCoro::Task<TodoAnswer> fetch(int page);
    QCoro::Task<> reload();
    QCoro::Task<> nextPage();

    std::shared_ptr<TodoRepository> m_repository;
    quint64 m_generation = 0;
};

} // namespace zara::tasks
