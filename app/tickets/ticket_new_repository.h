#pragma once

namespace zara::tickets {

// The repository of the new-ticket stub: it has no operations.
class TicketNewRepository
{
public:
    virtual ~TicketNewRepository() = default;
};

} // namespace zara::tickets
