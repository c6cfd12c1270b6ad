#pragma once

#include "data/models/language_type.h"
#include "tasks/models/task_calendar.h"
#include "tasks/task_calendar_rules.h"
#include "ui/sizing/relative_unit.h"

#include <QDateTime>
#include <QWidget>
#include <memory>
#include <optional>

class QLabel;
class QScrollArea;
class QVBoxLayout;

namespace zara {
class ScrollController;
}

namespace zara::tasks {

class TaskCalendarShell;
class TaskCalendarReading;

// What the slot sheet and its cards work with.
struct TasksCalendarDeps
{
    std::shared_ptr<TaskCalendarReading> reading; // the tasks it shows and opens
    std::shared_ptr<TaskCalendarShell> shell;
    LanguageType language = LanguageType::en;
};

// One task of a calendar slot: a card in its status colour with the name and the time line
// (with the worked time of a completed task). A tap loads the task and opens its information.
class TaskCalendarInfoCard final : public QWidget
{
public:
    TaskCalendarInfoCard(TaskCalendar task, RelativeUnit sy, RelativeUnit sx,
                         TasksCalendarDeps deps, QWidget *parent = nullptr);

    const TaskCalendar &task() const { return m_task; }
    QString timeText() const;
    QColor fill() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void goToTask();

    TaskCalendar m_task;
    RelativeUnit m_sy;
    RelativeUnit m_sx;
    TasksCalendarDeps m_deps;
};

// The sheet of a calendar cell that holds several tasks: the date and how many of them are
// completed in how much worked time, pinned above one card per task. Tasks saved anywhere in
// the application change their card and the totals at once.
class TasksCalendar final : public QWidget
{
public:
    TasksCalendar(QList<TaskCalendar> tasks, QDateTime date, RelativeUnit sy, RelativeUnit sx,
                  ScrollController *controller, TasksCalendarDeps deps, QWidget *parent = nullptr);

    // The list shown: the sheet's own copy once an update arrived, else the given one.
    const QList<TaskCalendar> &shownTasks() const { return m_own ? *m_own : m_tasks; }
    task_calendar_rules::CompletedTotals totals() const { return m_totals; }
    // The header's two lines as a person reads them.
    QString dateText() const;
    QString summaryText() const;
    QList<TaskCalendarInfoCard *> cards() const { return m_cards; }

    // Applies a saved task (what an update of the app-wide bus does).
    void updateTask(const Task &task);

private:
    void updateListStatus();
    void renderCards();

    QList<TaskCalendar> m_tasks;
    std::optional<QList<TaskCalendar>> m_own;
    QDateTime m_date;
    RelativeUnit m_sy;
    RelativeUnit m_sx;
    TasksCalendarDeps m_deps;
    task_calendar_rules::CompletedTotals m_totals;
    QLabel *m_dateLabel;
    QLabel *m_summary;
    QScrollArea *m_area;
    QVBoxLayout *m_column;
    QList<TaskCalendarInfoCard *> m_cards;
};

} // namespace zara::tasks
