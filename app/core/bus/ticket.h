#pragma once

#include "data/models/ticket.h"

namespace zara {

// The ticket as the app-wide event bus carries it between the ticket screens, the cards and the
// home statistics: the ticket feature's own record, compared by value.
using Ticket = tickets::Ticket;

} // namespace zara
