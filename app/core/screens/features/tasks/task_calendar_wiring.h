#pragma once

namespace zara {

class App;

// Puts the task calendar at the shell's disposal: the dashboard's "TasksCalendar" slot sheet
// and the "MyTaskCalendar" page, over the providers of app, with the shell's side of the
// calendar (the task pulses of the event bus, the create right, the dashboard's sheets).
class TaskCalendarWiring final
{
public:
    static void install(App *app);
};

} // namespace zara
