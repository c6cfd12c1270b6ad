#pragma once

namespace zara {

class App;

// Puts the ticket screens at the shell's disposal: the dashboard's "TicketList", the shell's
// "ticket_detail" page, the "ticket_creating_sheet" and the ticket fetch of notifications, all over
// the providers of app.
class TicketScreensWiring final
{
public:
    static void install(App *app);
};

} // namespace zara
