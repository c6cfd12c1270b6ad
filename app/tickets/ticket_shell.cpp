/*
 * Supplies the defaults for shells without task lists or staff: an unconnected connection and a
 * TicketStaff with id -1.
 */
#include "tickets/ticket_shell.h"

namespace zara::tickets {

TicketShell::~TicketShell() = default;

QMetaObject::Connection TicketShell::listenTaskOwners(QObject *, std::function<void()>)
{
    return {};
}

TicketStaff TicketShell::staff() const
{
    return {};
}

} // namespace zara::tickets
