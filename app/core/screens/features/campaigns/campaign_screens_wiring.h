#pragma once

namespace zara {

class App;

// Registers the campaign screens for the dashboard's launchers: the feature's state machines and
// repositories around the widget a screen opens from, the shell's campaign port, and the language
// of the dashboard's text table.
class CampaignScreensWiring final
{
public:
    static void install(App *app);
};

} // namespace zara
