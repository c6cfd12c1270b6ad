/*
 * Tells the application how to make the task package's blocs and repositories. The module object
 * passes the shared service dependencies to two free functions, which return lists of lazy
 * factories. A bloc's factory looks up its repository in the scope it is given, so the repository
 * entries must be reachable from there.
 */
#include "tasks/tasks_module.h"

#include "tasks/task_calendar_cache_bloc.h"
#include "tasks/task_items_bloc.h"
#include "tasks/task_repository_imp.h"
#include "tasks/todo_bloc.h"
#include "tasks/todo_repository_imp.h"

namespace zara::tasks {

namespace {

// Wraps a factory in the std::function type that Provider::of is given, with T as the type of the
// entry. The factory may return a pointer to a derived class: the TaskRepository entry makes a
// TaskRepositoryImp.
template <typename T, typename Make> Provider featureEntry(Make make)
{
    return Provider::of<T>(std::function<std::shared_ptr<T>(ProviderScope &)>(std::move(make)));
}

class TasksModuleImp final : public TasksModule
{
public:
    QString name() const override { return QStringLiteral("tasks"); }

    std::vector<Provider> blocProviders() const override
    {
        return taskBlocProviders(FeatureDependencies::fromServices());
    }

    std::vector<Provider> repositoryProviders() const override
    {
        return taskRepositoryProviders(FeatureDependencies::fromServices());
    }
};

} // namespace

std::shared_ptr<TasksModule> TasksModule::instance()
{
    // Made on the first call and shared by later ones; the language makes this initialization
    // thread-safe.
    static const auto module = std::make_shared<TasksModuleImp>();
    return module;
}

std::vector<Provider> taskBlocProviders(const FeatureDependencies &deps)
{
    // The factories run after this function has returned, so deps is captured by value; a captured
    // reference could dangle by then.
    return {
        featureEntry<TaskCalendarCacheBloc>([deps](ProviderScope &) {
            return std::make_shared<TaskCalendarCacheBloc>(deps.storage());
        }),
        featureEntry<TaskItemsBloc>([](ProviderScope &scope) {
            return std::make_shared<TaskItemsBloc>(scope.read<TaskRepository>());
        }),
        featureEntry<TodoBloc>([](ProviderScope &scope) {
            return std::make_shared<TodoBloc>(scope.read<TodoRepository>());
        }),
    };
}

std::vector<Provider> taskRepositoryProviders(const FeatureDependencies &deps)
{
    // Callers ask the scope for the interface types, so the implementing classes are named only
    // inside these factories.
    return {
        featureEntry<TaskRepository>([deps](ProviderScope &) {
            return std::make_shared<TaskRepositoryImp>(deps.http(), ApiBaseUrl(deps.serverAddress));
        }),
        featureEntry<TodoRepository>([deps](ProviderScope &) {
            return std::make_shared<ToDoRepositoryImp>(deps.http(), ApiBaseUrl(deps.serverAddress));
        }),
    };
}

} // namespace zara::tasks
