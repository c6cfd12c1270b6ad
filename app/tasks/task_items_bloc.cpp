/*
 * Loads the four task option lists one after the other and publishes them together. A load first
 * shows the lists already held, gathers the answers in a local value and then emits one final
 * state, so a half-filled result is never shown. The reset event puts the empty start state back.
 */
#include "tasks/task_items_bloc.h"

#include "platform/guarded_zone.h"
#include "tasks/task_repository.h"

#include <algorithm>

namespace zara::tasks {

TaskItemsBloc::TaskItemsBloc(std::shared_ptr<TaskRepository> repository, QObject *parent)
    : Bloc(TaskItemsInitial{}, parent)
    , m_repository(std::move(repository))
{
    on<GetTaskItemsEvent>([this](GetTaskItemsEvent) { return getTaskItems(); });
    on<ResetTaskItemsEvent>([this](ResetTaskItemsEvent) -> QCoro::Task<> {
        emit(TaskItemsInitial{});
        co_return;
    });
}

QCoro::Task<> TaskItemsBloc::getTaskItems()
{
    std::weak_ptr<bool> alive = m_alive;
    emit(TaskItemsLoading{taskItemsOf(state())});
    TaskItemsLoaded loaded;
    QString failure;
    bool failed = false;
    try {
        // The first request that fails skips those after it, and the lists already fetched in this
        // run are dropped.
        auto priorities = m_repository->getTaskPriorities();
        loaded.priorities = co_await priorities;
        auto groups = m_repository->getTaskGroups();
        loaded.groups = co_await groups;
        auto owners = m_repository->getTaskOwners();
        loaded.owners = co_await owners;
        auto statuses = m_repository->getTaskStatuses();
        loaded.statuses = co_await statuses;
    } catch (...) {
        // The exception is current only inside the handler, so its text is taken here and emitted
        // later.
        failure = GuardedZone::describe(std::current_exception());
        failed = true;
    }
    // The bloc may have been destroyed during the requests, so this comes before the state is read
    // or emitted.
    if (alive.expired())
        co_return;
    if (failed) {
        // Reads the state anew: another load may have brought newer lists during the requests, and
        // those are kept.
        TaskItemsError error{taskItemsOf(state())};
        error.error = failure;
        emit(error);
        co_return;
    }
    // Code unit order: upper case before lower case, accented letters after plain ones.
    std::stable_sort(loaded.owners.begin(), loaded.owners.end(),
                     [](const IdName &a, const IdName &b) { return a.name < b.name; });
    emit(loaded);
}

} // namespace zara::tasks
