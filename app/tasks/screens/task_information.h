#pragma once

#include "data/models/task.h"
#include "tasks/screens/task_forms_shell.h"
#include "ui/sizing/relative_unit.h"

#include <QPointer>
#include <QWidget>
#include <optional>

class QLabel;
class QScrollArea;

namespace zara {
class ScrollController;
}

namespace zara::tasks {

class TaskProgressBar;

// One task in full, as the body of a sheet: name with the edit pencil, priority, status chip and
// progress, then content and solution, the people and the two times. It never loads anything;
// a saved copy of the same task from the bus redraws every block.
class TaskInformation final : public QWidget
{
public:
    TaskInformation(Task task, RelativeUnit sy, RelativeUnit sx, ScrollController *controller,
                    TaskFormsDeps deps, QWidget *parent = nullptr);

    // The task drawn: the latest saved copy when there is one, else the given one.
    const Task &shownTask() const { return m_latest ? *m_latest : m_task; }
    // Applies a saved task (what a pulse of the bus does): only the same task id redraws.
    void taskSaved(const Task &task);

    // Parts a person sees.
    QWidget *pencil() const { return m_pencil; }
    QWidget *statusChip() const { return m_chip; }
    TaskProgressBar *progressBar() const { return m_progress; }
    QWidget *overtimeBadge() const { return m_badge; }
    QList<QWidget *> avatars() const;
    // Every text shown, top to bottom.
    QStringList texts() const;

    // What the pencil and the status chip do.
    void editTask();
    void processTask();

private:
    void rebuild();
    QWidget *titleBlock();
    QWidget *contentBlock();
    QWidget *peopleBlock();
    QWidget *timeBlock();

    Task m_task;
    std::optional<Task> m_latest;
    RelativeUnit m_sy;
    RelativeUnit m_sx;
    TaskFormsDeps m_deps;
    QScrollArea *m_scroll = nullptr;
    QPointer<QWidget> m_pencil;
    QPointer<QWidget> m_chip;
    TaskProgressBar *m_progress = nullptr;
    QPointer<QWidget> m_badge;
};

} // namespace zara::tasks
