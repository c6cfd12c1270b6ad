#pragma once

namespace zara {

class App;

// Puts a task's own screens at the shell's disposal: the dashboard's "TaskInformation",
// "TaskUpdating" and "TaskCreating" screens, the "TaskEdit" page and the shell's
// "task_creating_sheet", over the providers of app, with the shell's side of them (the task
// pulses of the event bus, the signed-in user and their rights, the sheets and pages they open).
class TaskFormsWiring final
{
public:
    static void install(App *app);
};

} // namespace zara
