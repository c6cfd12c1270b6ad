#pragma once

#include "data/models/language_type.h"
#include "data/models/task.h"
#include "tasks/models/task_calendar.h"

#include <QDateTime>
#include <QList>
#include <QStringList>
#include <optional>

// The rules of the task calendar and its slot sheet that need no widget: the request's dates,
// an appointment's times, the time line of a card, the slot's completed totals and how a task
// from the app-wide bus changes the shown list.
namespace zara::tasks::task_calendar_rules {

// The status of completed tasks: only they show their worked time and count as done.
inline constexpr int completedStatus = 5;

// The first day sent for a picked start: the start itself, unless the Sunday before it (a week
// earlier for a Sunday) lies in another month, which is then sent. As "yyyy-MM-dd".
QString dateFrom(const QDateTime &start);
QString dateTo(const QDateTime &end);

// The appointment of a task, in local time: from its start to its deadline, or to 23:59:59 of
// the start's day when the deadline falls on another day.
QDateTime startOf(const TaskCalendar &task);
QDateTime deadlineOf(const TaskCalendar &task);
QDateTime appointmentEnd(const TaskCalendar &task);

// The card's second line: "HH:mm - HH:mm" on one day, else each side "dd/MM[/yyyy] HH:mm"
// (the year only when it is not now's); completed tasks add " · " and their worked time.
QString timeLine(const TaskCalendar &task, const QDateTime &now, LanguageType language);

// The completed tasks of a list and their minutes.
struct CompletedTotals
{
    int count = 0;
    int minutes = 0;

    friend bool operator==(const CompletedTotals &, const CompletedTotals &) = default;
};
CompletedTotals completedOf(const QList<TaskCalendar> &tasks);

// The slot sheet's summary in its four pieces: "Completed", " 3 tasks ", "in", " 2 hours 30
// minutes" (the second and fourth shown bold).
QStringList completedPieces(const CompletedTotals &totals, LanguageType language);

// The calendar entry of a task just created.
TaskCalendar fromCreated(const Task &task);

// The calendar's list with an updated task applied to the first entry of its id (its deadline
// becomes the update time when the task is completed); nothing when no entry has that id.
std::optional<QList<TaskCalendar>> withCalendarUpdate(QList<TaskCalendar> tasks, const Task &task);

// The slot sheet's list with an updated task applied to the first entry of its id (its times
// taken from the task); nothing when no entry has that id.
std::optional<QList<TaskCalendar>> withSlotUpdate(QList<TaskCalendar> tasks, const Task &task);

} // namespace zara::tasks::task_calendar_rules
