/*
 * Describes the task feature to the shell as a module and two callbacks; no callback runs here.
 * The first one sets up what needs no App, namely the logout reset and the screens of
 * TaskShellBridge. The second one receives the App and wires the calendar, the lists and the forms
 * to it.
 */
#include "core/screens/features/tasks/tasks_shell_feature.h"

#include "core/controllers/logout_resets.h"
#include "core/screens/features/tasks/task_calendar_wiring.h"
#include "core/screens/features/tasks/task_forms_wiring.h"
#include "core/screens/features/tasks/task_screens_wiring.h"
#include "core/screens/features/tasks/task_shell_bridge.h"
#include "platform/guarded_zone.h"
#include "platform/provider_scope.h"
#include "platform/state_storage.h"
#include "tasks/tasks_logout.h"
#include "tasks/tasks_module.h"

namespace zara {

ShellFeature tasksShellFeature()
{
    ShellFeature feature;
    feature.module = tasks::TasksModule::instance();
    feature.initEnv = [] {
        // The task package resets its to-do list, option lists and calendar cache and deletes the
        // cache's stored entry.
        LogoutResets::global().define(
            QStringLiteral("TaskCalendarCacheBloc"), [](ProviderScope &scope) {
                // The reset is started as a guarded task, so the scope, captured by reference, has
                // to stay alive while it runs.
                spawn(
                    [&scope] {
                        return tasks::TasksLogout::resetAtLogout(scope, StateStorage::global());
                    },
                    QStringLiteral("task reset at logout"));
            });
        TaskShellBridge::registerScreens();
    };
    // The three wirings register separate screens and do not depend on each other's order.
    feature.install = [](App *app) {
        TaskCalendarWiring::install(app);
        TaskScreensWiring::install(app);
        TaskFormsWiring::install(app);
    };
    return feature;
}

} // namespace zara
