/*
 * Describes one entry of a ticket's history as a plain record, with the people, unit and status
 * nested as records of their own and fields() tying each member to its JSON key.
 */
#pragma once

#include "data/models/process_unit.h"
#include "data/models/status.h"
#include "data/models/user.h"
#include "data/record/record.h"

namespace zara::tickets {
ZARA_RECORD_NAMESPACE;

// One processing step of a ticket; its solution is HTML.
struct TicketHistory
{
    // Keyed "id_history" on the wire, not "id" as in Ticket; -1 is the value before one is read.
    int id = -1;
    QString date;
    QString solution;
    // Has a key of its own and is not derived from solution here, so changing one leaves the other
    // as it was.
    QString plainSolution;
    User creator;
    User solver;
    ProcessUnit processUnit;
    Status status;

    static constexpr auto fields()
    {
        return recordTable("TicketHistory", ZARA_FIELD(TicketHistory, id, "id_history"),
                           ZARA_FIELD(TicketHistory, date, "date"),
                           ZARA_FIELD(TicketHistory, solution, "solution"),
                           ZARA_FIELD(TicketHistory, plainSolution, "plain_solution"),
                           ZARA_FIELD(TicketHistory, creator, "creator"),
                           ZARA_FIELD(TicketHistory, solver, "solver"),
                           ZARA_FIELD(TicketHistory, processUnit, "process_unit"),
                           ZARA_FIELD(TicketHistory, status, "status"));
    }
};

} // namespace zara::tickets
