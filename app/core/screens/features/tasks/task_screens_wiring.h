#pragma once

namespace zara {

class App;

// Puts the task list and the task filter at the shell's disposal ("Tasks" and "TaskFilter" of
// the dashboard and the ticket page), over the providers of app: the bus's task announcements,
// the signed-in user, the task and ticket option lists and the task repository.
class TaskScreensWiring final
{
public:
    static void install(App *app);
};

} // namespace zara
