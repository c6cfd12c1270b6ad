#pragma once

#include <QString>

namespace zara::tasks {

// The named entries of the task text table.
enum class TaskText {
    taskSchedule,
    startEllipsis,
    finishEllipsis,
    noTask,
    taskCreating,
    ticketCreating,
    ticketSearching,
    create,
    taskInformation,
    ticket,
    noTicketChosen,
    name,
    code,
    unachievable,
    taskCreated,
    update,
    noChangeNoticed,
    customerInformation,
    overtimeTask,
    standardHoursTask,
    reset,
    apply,
    customerCreating,
    customerSearching,
    noCustomerChosen,
    phoneNumber,
    period,
    choosePeriod,
    status,
    chooseStatus,
    storeName,
    chooseStore,
    assigner,
    chooseAssigner,
    followers,
    chooseFollowers,
    priority,
    choosePriority,
    content,
    inputTaskContent,
    deadline,
    appointmentDate,
    start,
    finish,
    taskName,
    inputTaskName,
    receiver,
    chooseReceiver,
    taskGroup,
    chooseTaskGroup,
    requiredFieldsMissing,
    taskUpdated,
    owner,
    you,
    solution,
    requester,
    inputSolution,
    workingDuration,
    inputWorkingDuration,
    inputSearchKeywords,
    reload,
    noTaskFound,
    toDoList,
    type,
    noData,
    todoLoadFailed,
    noChart,
    // The calendar's line of completed work: "Completed 3 tasks in 2h 5m".
    completed,
    taskOne,
    taskMany,
    completedIn,
};

// The task feature's text table: a Vietnamese and an English edition; the screens take the
// edition of the active language.
class TaskTexts
{
public:
    virtual ~TaskTexts();
    virtual QString text(TaskText entry) const = 0;

    static const TaskTexts &vietnamese();
    static const TaskTexts &english();
    static const TaskTexts &of(bool vietnamese)
    {
        return vietnamese ? TaskTexts::vietnamese() : english();
    }
};

} // namespace zara::tasks
