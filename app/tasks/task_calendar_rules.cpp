/*
 * Computes what the task calendar sends and shows, as functions without state of their own. Epoch
 * seconds become local times first, and the appointment end and the card's time line are built on
 * those. The current time and the language come in as arguments, so equal arguments describe the
 * same moment. The two update functions work on their own copy of the list and hand it back only
 * when an entry matched.
 */
#include "tasks/task_calendar_rules.h"

#include "data/utils/int_extension.h"
#include "tasks/localization/task_texts.h"

namespace zara::tasks::task_calendar_rules {

namespace {

QDateTime localOf(qint64 seconds)
{
    return QDateTime::fromSecsSinceEpoch(seconds).toLocalTime();
}

QString sideOf(const QDateTime &value, const QDateTime &now)
{
    QString text = value.toString(QStringLiteral("dd/MM"));
    if (value.date().year() != now.date().year())
        text += value.toString(QStringLiteral("/yyyy"));
    return text + value.toString(QStringLiteral(" HH:mm"));
}

} // namespace

QString dateFrom(const QDateTime &start)
{
    // Back by the weekday number, Monday 1 to Sunday 7.
    const QDate date = start.date();
    // dayOfWeek() is 1 to 7, so this always steps back at least one day. Wednesday 15 May 2024
    // gives Sunday 12 May, the same month, and the 15th is sent; Wednesday 1 May gives 28 April,
    // which is sent instead.
    const QDate sunday = date.addDays(-date.dayOfWeek());
    const bool sameMonth = sunday.year() == date.year() && sunday.month() == date.month();
    return (sameMonth ? date : sunday).toString(QStringLiteral("yyyy-MM-dd"));
}

QString dateTo(const QDateTime &end)
{
    return end.date().toString(QStringLiteral("yyyy-MM-dd"));
}

QDateTime startOf(const TaskCalendar &task)
{
    return localOf(task.startAtTimestamp);
}

QDateTime deadlineOf(const TaskCalendar &task)
{
    return localOf(task.deadlineTimestamp);
}

QDateTime appointmentEnd(const TaskCalendar &task)
{
    const QDateTime start = startOf(task);
    const QDateTime deadline = deadlineOf(task);
    if (deadline.date() == start.date())
        return deadline;
    // Keeps the appointment within one day: a start on 10 May at 22:00 with a deadline on 11 May
    // at 01:00 ends on 10 May at 23:59:59.
    return QDateTime(start.date(), QTime(23, 59, 59));
}

QString timeLine(const TaskCalendar &task, const QDateTime &now, LanguageType language)
{
    const QDateTime start = startOf(task);
    const QDateTime deadline = deadlineOf(task);
    QString text;
    if (start.date() == deadline.date())
        text = start.toString(QStringLiteral("HH:mm")) + QStringLiteral(" - ") +
               deadline.toString(QStringLiteral("HH:mm"));
    else
        text = sideOf(start, now) + QStringLiteral(" - ") + sideOf(deadline, now);
    if (task.status == completedStatus)
        text += QStringLiteral(" · ") + IntExtension::getHM(task.taskDuration, language);
    return text;
}

CompletedTotals completedOf(const QList<TaskCalendar> &tasks)
{
    CompletedTotals totals;
    for (const TaskCalendar &task : tasks) {
        if (task.status != completedStatus)
            continue;
        ++totals.count;
        totals.minutes += task.taskDuration;
    }
    return totals;
}

QStringList completedPieces(const CompletedTotals &totals, LanguageType language)
{
    const TaskTexts &texts = TaskTexts::of(language == LanguageType::vi);
    // Zero takes the plural word, as only a count of exactly 1 is singular.
    const QString word = texts.text(totals.count == 1 ? TaskText::taskOne : TaskText::taskMany);
    return {texts.text(TaskText::completed),
            QStringLiteral(" %1 %2 ").arg(totals.count).arg(word.toLower()),
            texts.text(TaskText::completedIn),
            QStringLiteral(" ") + IntExtension::getHM(totals.minutes, language)};
}

TaskCalendar fromCreated(const Task &task)
{
    TaskCalendar entry;
    entry.id = task.id;
    entry.name = task.info.name;
    entry.content = task.info.content;
    entry.solution = task.info.solution;
    entry.startAt = task.time.start;
    entry.startAtTimestamp = task.time.startAtTimestamp;
    entry.deadline = task.time.deadline;
    entry.deadlineTimestamp = task.time.deadlineTimestamp;
    entry.status = task.info.status.id;
    entry.taskDuration = task.taskDuration;
    return entry;
}

// Start times stay as they were, and the deadline moves only for a completed task. An empty
// optional tells the caller that the list does not hold this task, which differs from an empty
// list.
std::optional<QList<TaskCalendar>> withCalendarUpdate(QList<TaskCalendar> tasks, const Task &task)
{
    for (TaskCalendar &entry : tasks) {
        if (entry.id != task.id)
            continue;
        entry.name = task.info.name;
        entry.solution = task.info.solution;
        entry.content = task.info.content;
        entry.status = task.info.status.id;
        entry.taskDuration = task.taskDuration;
        // A completed task ends on the calendar when it was last updated.
        if (entry.status == completedStatus)
            entry.deadlineTimestamp = task.time.updatedAtTimestamp;
        return tasks;
    }
    return std::nullopt;
}

// Rebuilds the whole entry through fromCreated instead of patching it, so a field that fromCreated
// does not set falls back to its default. A completed task keeps its own deadline here, unlike in
// withCalendarUpdate.
std::optional<QList<TaskCalendar>> withSlotUpdate(QList<TaskCalendar> tasks, const Task &task)
{
    for (TaskCalendar &entry : tasks) {
        if (entry.id != task.id)
            continue;
        const int id = entry.id;
        entry = fromCreated(task);
        entry.id = id;
        return tasks;
    }
    return std::nullopt;
}

} // namespace zara::tasks::task_calendar_rules
