#pragma once

#include "tasks/screens/task_screens_deps.h"

#include <functional>

class QWidget;

namespace zara::tasks {

// Registers the task screens the dashboard and the ticket page make by name: "Tasks" (the task
// list of a ticket's tab and of the task sheets) and "TaskFilter" (the task list's filter sheet).
// Each screen is made with the dependencies as deps answers them then.
class TaskScreens final
{
public:
    using DepsSource = std::function<TaskScreensDeps()>;

    static void install(DepsSource deps);
    static void uninstall();
};

} // namespace zara::tasks
