/*
 * Models the state and the event as variants with one alternative each, so handlers are chosen by
 * type and states compare member by member.
 */
#pragma once

#include "tickets/models/ticket_new_modal.h"

#include <variant>

namespace zara::tickets {

// The one state of the new-ticket stub.
struct TicketNewInitial
{
    TicketNewModal modal;
    bool isLoading = false;
    bool hasReachedMax = false;
    int page = 0;
    friend bool operator==(const TicketNewInitial &, const TicketNewInitial &) = default;
};
using TicketNewState = std::variant<TicketNewInitial>;

struct FetchTicketNew
{
};
using TicketNewEvent = std::variant<FetchTicketNew>;

} // namespace zara::tickets
