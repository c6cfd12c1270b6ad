#pragma once

#include "data/record/record.h"

namespace zara {

// The home counters of new and incomplete tickets and tasks, each with the preset whose list
// shows them (-1: no preset lists them).
struct DashboardSummary
{
    int incompleteTicket = 0;
    int incompleteTicketPresetId = -1;
    int newTicket = 0;
    int newTicketPresetId = -1;
    int incompleteTask = 0;
    int incompleteTaskPresetId = -1;
    int newTask = 0;
    int newTaskPresetId = -1;

    static constexpr auto fields()
    {
        return recordTable(
            "DashboardSummary", ZARA_FIELD(DashboardSummary, incompleteTicket, "incomplete_ticket"),
            ZARA_FIELD(DashboardSummary, incompleteTicketPresetId, "incomplete_ticket_preset_id"),
            ZARA_FIELD(DashboardSummary, newTicket, "new_ticket"),
            ZARA_FIELD(DashboardSummary, newTicketPresetId, "new_ticket_preset_id"),
            ZARA_FIELD(DashboardSummary, incompleteTask, "incomplete_task"),
            ZARA_FIELD(DashboardSummary, incompleteTaskPresetId, "incomplete_task_preset_id"),
            ZARA_FIELD(DashboardSummary, newTask, "new_task"),
            ZARA_FIELD(DashboardSummary, newTaskPresetId, "new_task_preset_id"));
    }
};

} // namespace zara
