#pragma once

#include "data/models/ticket.h"

#include <variant>

namespace zara::tickets {

// The app-wide announcements about tickets that the ticket screens follow, as the shell hands
// them on from its event bus. Every open list, card and page hears each one once.
namespace ticket_pulses {
// A ticket was just created by this user.
struct MyCreated
{
};
// The ticket lists are out of date.
struct ListsOutdated
{
};
// A ticket was saved.
struct InfoUpdated
{
    Ticket ticket;
};
// The tasks of a ticket changed.
struct Refreshed
{
    Ticket ticket;
};
// A task was created for a ticket.
struct TaskCreated
{
    qint64 ticketId = 0;
};
// The list screens show the tab of a preset.
struct PresetChanged
{
    qint64 id = 0;
};
// The list of the selected tab goes back to its top.
struct ScrollToTop
{
};
} // namespace ticket_pulses

using TicketPulse =
    std::variant<ticket_pulses::MyCreated, ticket_pulses::ListsOutdated, ticket_pulses::InfoUpdated,
                 ticket_pulses::Refreshed, ticket_pulses::TaskCreated, ticket_pulses::PresetChanged,
                 ticket_pulses::ScrollToTop>;

} // namespace zara::tickets
