#pragma once

namespace zara {

class App;

// Registers the programme screens for the dashboard's launchers: the feature's state machines
// and handover repository around the widget a screen opens from, the shell's gift port, staff
// profiles through the core controller, and the language of the dashboard's text table.
class ProgrammeScreensWiring final
{
public:
    static void install(App *app);
};

} // namespace zara
