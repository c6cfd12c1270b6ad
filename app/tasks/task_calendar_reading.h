#pragma once

#include "data/models/task.h"
#include "tasks/models/task_calendar.h"
#include "tasks/task_repository.h"

#include <QList>
#include <QString>
#include <memory>
#include <qcoro/qcorotask.h>

namespace zara::tasks {

// What the task calendars read, and nothing more: the tasks of a date range and one task with
// its detail. Failures reach the caller unchanged.
class TaskCalendarReading
{
public:
    virtual ~TaskCalendarReading() = default;

    // Dates as "yyyy-MM-dd".
    virtual QCoro::Task<QList<TaskCalendar>> tasksBetween(QString dateFrom, QString dateTo) = 0;
    virtual QCoro::Task<Task> task(int id) = 0;
};

// The calendars' reading over the feature's repository, as the shell hands it in.
class TaskRepositoryCalendarReading final : public TaskCalendarReading
{
public:
    explicit TaskRepositoryCalendarReading(std::shared_ptr<TaskRepository> repository)
        : m_repository(std::move(repository))
    {
    }

    QCoro::Task<QList<TaskCalendar>> tasksBetween(QString dateFrom, QString dateTo) override
    {
        return m_repository->getTaskCalendar(std::move(dateFrom), std::move(dateTo));
    }
    QCoro::Task<Task> task(int id) override { return m_repository->getTaskInfo(id); }

    // None without a repository.
    static std::shared_ptr<TaskCalendarReading> over(std::shared_ptr<TaskRepository> repository)
    {
        if (!repository)
            return nullptr;
        return std::make_shared<TaskRepositoryCalendarReading>(std::move(repository));
    }

private:
    std::shared_ptr<TaskRepository> m_repository;
};

} // namespace zara::tasks
