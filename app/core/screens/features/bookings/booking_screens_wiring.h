#pragma once

namespace zara {

class App;

// Registers the booking screens for the dashboard's launchers: the reservation list and the
// form's pick lists around the widget a screen opens from, the shell's booking port, the
// signed-in user's rights and phone masking, and the language of the dashboard's text table.
class BookingScreensWiring final
{
public:
    static void install(App *app);
};

} // namespace zara
