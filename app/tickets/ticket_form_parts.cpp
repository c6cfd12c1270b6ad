/*
 * Writes optional ids as form text; 0 becomes "0", not empty.
 */
#include "tickets/ticket_form_parts.h"

namespace zara::tickets {

QString TicketFormParts::idText(const std::optional<int> &id)
{
    return id ? QString::number(*id) : QString();
}

} // namespace zara::tickets
