#pragma once

#include "tickets/ticket_new_repository.h"

namespace zara::tickets {

// The new-ticket stub's repository; it holds no client, as it sends nothing.
class TicketNewRepositoryImp final : public TicketNewRepository
{
};

} // namespace zara::tickets
