#pragma once

#include "tasks/task_shell.h"

namespace zara {

// The shell's side of the task feature: its lists open as the dashboard's sheets. It also
// registers the task screens the dashboard makes by name: the task chart of the home statistics
// page and the home page's to-do card.
class TaskShellBridge final : public tasks::TaskShell
{
public:
    void showTaskList(QWidget *context, const QList<Task> &tasks) override;

    // Registers the factories once; later calls change nothing.
    static void registerScreens();
};

} // namespace zara
