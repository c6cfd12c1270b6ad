/*
 * Clears the task package's data at logout, first by sending reset events to the blocs in memory,
 * then by deleting the persisted entries.
 */
#include "tasks/tasks_logout.h"

#include "data/local/forget_persisted_states.h"
#include "platform/provider_scope.h"
#include "tasks/task_calendar_cache_bloc.h"
#include "tasks/task_items_bloc.h"
#include "tasks/todo_bloc.h"

namespace zara::tasks {

QStringList TasksLogout::persistedKeys()
{
    return {QStringLiteral("TaskCalendarCacheBloc")};
}

QCoro::Task<> TasksLogout::resetAtLogout(ProviderScope &scope, StateStorage *storage)
{
    // Entries are lazy, so read alone would create a bloc just to reset it; the check leaves
    // unused ones unmade.
    if (scope.isCreated<TodoBloc>())
        scope.read<TodoBloc>()->add(ResetTodo{});
    if (scope.isCreated<TaskItemsBloc>())
        scope.read<TaskItemsBloc>()->add(ResetTaskItemsEvent{});
    if (scope.isCreated<TaskCalendarCacheBloc>())
        scope.read<TaskCalendarCacheBloc>()->add(ResetTaskCalendarStateEvent{});
    auto forget = forgetPersistedStates(storage, persistedKeys());
    co_await forget;
}

} // namespace zara::tasks
