#pragma once

namespace zara {

class App;

// Registers the order screens for the dashboard's launchers and the home grid: the feature's
// state machines around the widget a screen opens from, the signed-in user's id, rights and
// phone masking, the saved server address, the shell's order port and the language of the
// dashboard's text table.
class OrderScreensWiring final
{
public:
    static void install(App *app);
};

} // namespace zara
