#include "tasks/screens/task_screens.h"

#include "shared_screens/feature_screens.h"
#include "tasks/screens/task_filter.h"
#include "tasks/screens/tasks.h"

namespace zara::tasks {

namespace {

constexpr const char *kTaskScreenNames[] = {"Tasks", "TaskFilter"};

} // namespace

void TaskScreens::install(DepsSource deps)
{
    // "ticket": the ticket whose tasks are listed; "tasks": a fixed list of Task;
    // "show_creating_button"; "on_end" and "on_away_from_end": std::function<void()> told when
    // the list stands at its very end and when it leaves it. The result is each updated task.
    FeatureScreens::registerFactory(
        QStringLiteral("Tasks"), [deps](const FeatureScreenArgs &args) -> QWidget * {
            Tasks::Options options;
            const QVariant ticket = args.values.value(QStringLiteral("ticket"));
            if (ticket.canConvert<tickets::Ticket>() && ticket.isValid())
                options.ticket = ticket.value<tickets::Ticket>();
            if (args.values.contains(QStringLiteral("tasks"))) {
                QList<Task> tasks;
                for (const QVariant &task : args.values.value(QStringLiteral("tasks")).toList())
                    tasks << task.value<Task>();
                options.tasks = tasks;
            }
            options.showCreatingButton =
                args.values.value(QStringLiteral("show_creating_button")).toBool();
            options.scrollController = args.scrollController;
            options.onEnd =
                args.values.value(QStringLiteral("on_end")).value<std::function<void()>>();
            options.onAwayFromEnd = args.values.value(QStringLiteral("on_away_from_end"))
                                        .value<std::function<void()>>();
            if (auto result = args.onResult) {
                options.onUpdated = [result](const Task &task) {
                    result(QVariant::fromValue(task));
                };
            }
            return new Tasks(deps ? deps() : TaskScreensDeps{}, std::move(options));
        });
    // "filter": the criteria applied last. The result is the new criteria map.
    FeatureScreens::registerFactory(
        QStringLiteral("TaskFilter"), [deps](const FeatureScreenArgs &args) -> QWidget * {
            return new TaskFilter(deps ? deps() : TaskScreensDeps{},
                                  args.values.value(QStringLiteral("filter")).toMap(),
                                  [result = args.onResult](const QVariantMap &filter) {
                                      if (result)
                                          result(filter);
                                  });
        });
}

void TaskScreens::uninstall()
{
    for (const char *name : kTaskScreenNames)
        FeatureScreens::unregisterFactory(QString::fromLatin1(name));
}

} // namespace zara::tasks
