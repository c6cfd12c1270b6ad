#pragma once

#include "data/models/task.h"

#include <QList>

class QWidget;

namespace zara::tasks {

// What the task feature asks of the application shell: the dashboard's sheets that it opens.
// The shell implements it and hands it in.
class TaskShell
{
public:
    virtual ~TaskShell();

    // Opens the task list sheet from context with these tasks as its fixed list.
    virtual void showTaskList(QWidget *context, const QList<Task> &tasks) = 0;
};

} // namespace zara::tasks
