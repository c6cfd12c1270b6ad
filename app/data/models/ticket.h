#pragma once

#include "data/models/file_model.h"
#include "data/models/id_name.h"
#include "data/models/priority.h"
#include "data/models/process_unit.h"
#include "data/models/task_data.h"
#include "data/models/ticket_customer.h"
#include "data/models/ticket_history.h"
#include "data/models/ticket_info.h"
#include "data/models/ticket_progress.h"
#include "data/models/ticket_time.h"
#include "data/models/type_model.h"
#include "data/models/users.h"
#include "data/record/record.h"

namespace zara::tickets {
ZARA_RECORD_NAMESPACE;

// A customer request ("feedback" on the wire) as the ticket endpoints deliver it and every ticket
// screen and the app-wide event bus hold it. Id -1 marks the blank ticket. The elements of
// orders are kept exactly as they came.
struct Ticket
{
    int id = -1;
    TicketCustomer customer;
    TicketInfo info;
    TicketProgress progress;
    TicketTime time;
    Users users;
    Priority priority;
    QList<nlohmann::json> orders;
    TaskData tasks;
    TypeModel type;
    IdName serviceName;
    IdName serviceCategory;
    ProcessUnit processUnit;
    QList<TicketHistory> history;
    bool allowEdit = false;
    bool allowProcess = false;
    int idOwner = -1;
    QList<FileModel> files;

    static constexpr auto fields()
    {
        return recordTable(
            "Ticket", ZARA_FIELD(Ticket, id, "id"), ZARA_FIELD(Ticket, customer, "customer"),
            ZARA_FIELD(Ticket, info, "info"), ZARA_FIELD(Ticket, progress, "progress"),
            ZARA_FIELD(Ticket, time, "time"), ZARA_FIELD(Ticket, users, "users"),
            ZARA_FIELD(Ticket, priority, "priority"), ZARA_FIELD(Ticket, orders, "orders"),
            ZARA_FIELD(Ticket, tasks, "tasks"), ZARA_FIELD(Ticket, type, "type"),
            ZARA_FIELD(Ticket, serviceName, "service_name"),
            ZARA_FIELD(Ticket, serviceCategory, "service_category"),
            ZARA_FIELD(Ticket, processUnit, "process_unit"), ZARA_FIELD(Ticket, history, "history"),
            ZARA_FIELD(Ticket, allowEdit, "allow_edit"),
            ZARA_FIELD(Ticket, allowProcess, "allow_process"),
            ZARA_FIELD(Ticket, idOwner, "id_owner"), ZARA_FIELD(Ticket, files, "files"));
    }
};

} // namespace zara::tickets
