#pragma once

#include "auth/models/hide_phone_number_options.h"
#include "auth/models/permissions_checker.h"
#include "data/common/pick_list_source.h"
#include "data/models/task.h"
#include "data/models/user.h"
#include "tasks/localization/task_texts.h"
#include "ui/sizing/relative_unit.h"

#include <QMetaObject>
#include <QString>
#include <functional>
#include <memory>
#include <variant>

class QObject;
class QWidget;

namespace zara::tasks {

class TaskItemsBloc;
class TaskCalls;

// The task announcements of the app-wide bus that the task list and its cards follow.
namespace task_pulses {
struct Created
{
    int ticketId = -1;
    Task task;
};
struct Updated
{
    Task task;
};
} // namespace task_pulses
using TaskPulse = std::variant<task_pulses::Created, task_pulses::Updated>;

// What the task list, its cards and the task filter ask of the application shell: the bus's
// task announcements, the signed-in user (id, rights, phone masking) and a staff profile. The
// shell implements it over its state machines and controller and hands it in.
class TaskListShell
{
public:
    virtual ~TaskListShell() = default;

    // Hands each task announcement of the bus to listener while context lives.
    virtual QMetaObject::Connection listen(QObject *context,
                                           std::function<void(const TaskPulse &)> listener) = 0;
    // As they are at the moment of asking.
    virtual PermissionsChecker permissions() const = 0;
    virtual int signedInUserId() const = 0;
    virtual HidePhoneNumberOptions masking() const = 0;
    // Pushes the staff profile of user from the screen context.
    virtual void viewUserDetail(QWidget *context, const User &user) = 0;
};

// What the task list, its cards and the task filter are made with. Any part may be null: the
// screens then do without it (no request, no announcement, no rights).
struct TaskScreensDeps
{
    std::shared_ptr<TaskListShell> shell;
    std::shared_ptr<TaskCalls> calls;
    std::shared_ptr<TaskItemsBloc> taskItems;
    // The stores of the filter, kept with the ticket option lists.
    std::shared_ptr<PickListSource> ticketStores;
    RelativeUnit sx = [](double v) { return v; };
    RelativeUnit sy = [](double v) { return v; };
    bool vietnamese = true;

    // The entry in the edition of the active language.
    QString text(TaskText entry) const { return TaskTexts::of(vietnamese).text(entry); }
    PermissionsChecker permissions() const
    {
        return shell ? shell->permissions() : PermissionsChecker{};
    }
};

} // namespace zara::tasks
