#pragma once

#include "data/record/record.h"

namespace zara {

// The ticket as the app-wide event bus carries it between the ticket screens and the home
// statistics. Only the fields that identify a ticket and what the user may do with it; the
// ticket feature's full record takes its place.
struct Ticket
{
    int id = -1;
    bool allowEdit = false;
    bool allowProcess = false;
    int idOwner = -1;

    static constexpr auto fields()
    {
        return recordTable("Ticket", ZARA_FIELD(Ticket, id, "id"),
                           ZARA_FIELD(Ticket, allowEdit, "allow_edit"),
                           ZARA_FIELD(Ticket, allowProcess, "allow_process"),
                           ZARA_FIELD(Ticket, idOwner, "id_owner"));
    }
};

} // namespace zara
