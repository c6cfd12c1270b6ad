#pragma once

namespace zara {

class App;

// Registers the spa screens for the dashboard's launchers: the feature's state machines and save
// API around the widget a screen opens from, the shell's spa port, the language of the
// dashboard's text table and the active window's relative units.
class SpaScreensWiring final
{
public:
    static void install(App *app);
};

} // namespace zara
