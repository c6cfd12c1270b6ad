#pragma once

#include "data/models/task.h"
#include "tasks/models/task_calendar.h"
#include "ui/sizing/relative_unit.h"

#include <QDateTime>
#include <QList>
#include <QMetaObject>
#include <functional>
#include <variant>

class QObject;
class QWidget;

namespace zara::tasks {

// The app-wide announcements about tasks that the calendar and its slot sheet follow, as the
// shell hands them on from its event bus.
namespace task_calendar_pulses {
// A task was created.
struct Created
{
    Task task;
};
// A task was saved.
struct InfoUpdated
{
    Task task;
};
} // namespace task_calendar_pulses

using TaskCalendarPulse =
    std::variant<task_calendar_pulses::Created, task_calendar_pulses::InfoUpdated>;

// What the task calendar asks of the application shell: the task pulses of the event bus, the
// signed-in user's right to create tasks, and the dashboard's sheets it opens. The shell
// implements it and hands it in.
class TaskCalendarShell
{
public:
    virtual ~TaskCalendarShell() = default;

    // Hands each task announcement of the bus to listener while context lives.
    virtual QMetaObject::Connection
    listen(QObject *context, std::function<void(const TaskCalendarPulse &)> listener) = 0;
    // Whether the signed-in user may create tasks, as it is at the moment of asking, and a call
    // of onChange whenever the sign-in state changes while context lives.
    virtual bool canCreateTask() const = 0;
    virtual QMetaObject::Connection listenSignIn(QObject *context,
                                                 std::function<void()> onChange) = 0;

    // The task creation sheet, with no ticket and no user.
    virtual void showTaskCreating(QWidget *context) = 0;
    // The slot sheet of a calendar cell holding several tasks.
    virtual void showTaskCalendarList(QWidget *context, RelativeUnit sx, RelativeUnit sy,
                                      const QList<TaskCalendar> &tasks, const QDateTime &date) = 0;
    // The task information sheet of a loaded task.
    virtual void showTaskInformation(QWidget *context, RelativeUnit sx, RelativeUnit sy,
                                     const Task &task) = 0;
};

} // namespace zara::tasks
