#pragma once

#include "tasks/models/task_calendar.h"
#include "ui/calendar/calendar_data_source.h"

#include <QList>

class QPainter;
class QRectF;

namespace zara::tasks {

// The task calendar's appointments: one per task, from its start to its deadline (cut at the
// end of the start's day), named after the task and coloured by its status.
class TaskCalendarSource final : public CalendarDataSource
{
public:
    explicit TaskCalendarSource(QList<TaskCalendar> tasks);

    int count() const override { return int(m_tasks.size()); }
    QDateTime startTime(int index) const override;
    QDateTime endTime(int index) const override;
    QString subject(int index) const override;
    QColor color(int index) const override;

    const QList<TaskCalendar> &tasks() const { return m_tasks; }

private:
    QList<TaskCalendar> m_tasks;
};

} // namespace zara::tasks
