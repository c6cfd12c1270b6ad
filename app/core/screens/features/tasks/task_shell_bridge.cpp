/*
 * Opens task lists as dashboard sheets and registers the two task screens that need nothing from
 * the App. Both factories work from their arguments or from the providers around the widget, so
 * registration can happen before the App exists.
 */
#include "core/screens/features/tasks/task_shell_bridge.h"

#include "data/models/daily_tasks.h"
#include "shared_screens/feature_screens.h"
#include "shared_screens/my_dashboard_bottom_sheet.h"
#include "tasks/screens/task_chart.h"
#include "tasks/screens/todo_list_screen.h"

namespace zara {

void TaskShellBridge::showTaskList(QWidget *context, const QList<Task> &tasks)
{
    // The sheet takes untyped values, so each task is wrapped; an empty list still opens the
    // sheet.
    QVariantList list;
    for (const Task &task : tasks)
        list << QVariant::fromValue(task);
    MyDashboardBottomSheet::showTaskList(context, {}, {}, false, list);
}

void TaskShellBridge::registerScreens()
{
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    // The chart receives a plain pointer to this bridge, so it is static and outlives the charts
    // made by the factory.
    static TaskShellBridge shell;
    // "daily_tasks": the DailyTasks of the day.
    FeatureScreens::registerFactory(
        QStringLiteral("TaskChart"), [](const FeatureScreenArgs &args) -> QWidget * {
            const DailyTasks daily =
                args.values.value(QStringLiteral("daily_tasks")).value<DailyTasks>();
            return new tasks::TaskChart({}, {}, daily, &shell);
        });
    // The home page's to-do card; it finds its TodoBloc in the providers around it.
    FeatureScreens::registerFactory(
        QStringLiteral("TodoListScreen"),
        [](const FeatureScreenArgs &) -> QWidget * { return new tasks::TodoListScreen({}, {}); });
}

} // namespace zara
