/*
 * Runs the paged to-do list as a state machine. Page 0 starts a reload, other numbers move one
 * page on, and both go through fetch, which turns an exception into a value. After each wait the
 * caller checks that the bloc still lives and that the generation is unchanged before it emits.
 */
#include "tasks/todo_bloc.h"

#include "platform/guarded_zone.h"
#include "tasks/todo_repository.h"

namespace zara::tasks {

namespace {

bool lastPageOf(const TodoModel &page)
{
    return page.meta.next.is_null();
}

} // namespace

TodoBloc::TodoBloc(std::shared_ptr<TodoRepository> repository, QObject *parent)
    : Bloc(TodoInitial{}, parent)
    , m_repository(std::move(repository))
{
    // The number only tells a reload from a next page: with page 2 on show, an event carrying 5
    // still asks for page 3.
    on<FetchTodo>([this](FetchTodo e) { return e.page == 0 ? reload() : nextPage(); });
    on<ResetTodo>([this](ResetTodo) -> QCoro::Task<> {
        // Raised first, so that an answer still under way cannot overwrite the start state.
        ++m_generation;
        emit(TodoInitial{});
        co_return;
    });
}

QCoro::Task<TodoBloc::TodoAnswer> TodoBloc::fetch(int page)
{
    TodoAnswer answer;
    try {
        auto request = m_repository->getTodo(page);
        answer.page = co_await request;
    } catch (...) {
        answer.failure = GuardedZone::describe(std::current_exception());
    }
    co_return answer;
}

QCoro::Task<> TodoBloc::reload()
{
    std::weak_ptr<bool> alive = m_alive;
    // The new number makes older requests stale: if reload 4 starts while 3 waits, the answer to 3
    // is dropped.
    const quint64 generation = ++m_generation;
    emit(TodoLoading{});
    auto request = fetch(0);
    TodoAnswer answer = co_await request;
    if (alive.expired() || generation != m_generation)
        co_return;
    if (!answer.page) {
        TodoError error;
        error.message = answer.failure;
        emit(error);
        co_return;
    }
    TodoLoaded loaded;
    // Read before the page is moved out on the next line.
    loaded.hasReachedMax = lastPageOf(*answer.page);
    loaded.page = std::move(*answer.page);
    emit(loaded);
}

QCoro::Task<> TodoBloc::nextPage()
{
    const auto *current = std::get_if<TodoLoaded>(&state());
    // Only a loaded state can move on; while loading or after an error, a reload is needed first.
    if (!current || current->hasReachedMax)
        co_return;
    std::weak_ptr<bool> alive = m_alive;
    const quint64 generation = m_generation;
    // Worked out before the wait, since current points into the state, which may be replaced
    // meanwhile.
    const int requested = current->currentPage + 1;
    auto request = fetch(requested);
    TodoAnswer answer = co_await request;
    if (alive.expired() || generation != m_generation)
        co_return;
    if (!answer.page) {
        TodoError error;
        error.page = todoDataOf(state()).page;
        error.message = answer.failure;
        emit(error);
        co_return;
    }
    TodoLoaded loaded;
    loaded.hasReachedMax = lastPageOf(*answer.page);
    loaded.currentPage = requested;
    loaded.page = std::move(*answer.page);
    emit(loaded);
}

} // namespace zara::tasks
