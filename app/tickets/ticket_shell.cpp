#include "tickets/ticket_shell.h"

namespace zara::tickets {

TicketShell::~TicketShell() = default;

} // namespace zara::tickets
