/*
 * Answers the calendar's questions about a task by its position in the list handed over at
 * construction, taking times from the calendar rules and the colour from the status.
 */
#include "tasks/screens/task_calendar_source.h"

#include "tasks/screens/tasks_style.h"
#include "tasks/task_calendar_rules.h"

namespace zara::tasks {

TaskCalendarSource::TaskCalendarSource(QList<TaskCalendar> tasks)
    : m_tasks(std::move(tasks))
{
}

QDateTime TaskCalendarSource::startTime(int index) const
{
    // For a position outside the list, value() gives a default task.
    return task_calendar_rules::startOf(m_tasks.value(index));
}

QDateTime TaskCalendarSource::endTime(int index) const
{
    return task_calendar_rules::appointmentEnd(m_tasks.value(index));
}

QString TaskCalendarSource::subject(int index) const
{
    if (index < 0 || index >= m_tasks.size())
        return {};
    return m_tasks[index].name;
}

QColor TaskCalendarSource::color(int index) const
{
    return QColor::fromRgba(TasksStyle::statusColour(m_tasks.value(index).status));
}

} // namespace zara::tasks
