#pragma once

#include "data/models/task.h"
#include "tasks/screens/task_screens_deps.h"

#include <QImage>
#include <QWidget>
#include <functional>
#include <optional>

class QLabel;

namespace zara::tasks {

// One task of the task list as a white card: its number and name, the person in charge ("You"
// for the signed-in user; a tap opens the profile), the status chip (a tap opens the processing
// form, with the right to update tasks), the priority, the start and the deadline coloured by
// progress, and an overtime badge. A tap elsewhere opens the task's information, with the right
// to view tasks. It takes every update of its task announced on the bus and tells its list.
class TaskInfoCard final : public QWidget
{
public:
    using Updated = std::function<void(const Task &)>;

    TaskInfoCard(TaskScreensDeps deps, Task task, QMargins margin, Updated onUpdated,
                 QWidget *parent = nullptr);

    const Task &shownTask() const { return m_current ? *m_current : m_task; }

    // Parts a person sees.
    QLabel *titleLabel() const { return m_title; }
    QLabel *ownerLabel() const { return m_owner; }
    QLabel *statusChip() const { return m_status; }
    QLabel *priorityLabel() const { return m_priority; }
    QLabel *startLabel() const { return m_start; }
    QLabel *deadlineLabel() const { return m_deadline; }
    QWidget *overtimeBadge() const { return m_badge; }
    QRgb priorityColour() const;
    QRgb deadlineColour() const;
    QRgb statusColour() const;

    // What the taps do.
    void tapOwner();
    void tapStatus();
    void tapCard();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void build();
    void renderContent();
    void renderTaskStatus();
    void renderDate();
    void onSuccess(const Task &task);
    void placeBadge();

    TaskScreensDeps m_deps;
    Task m_task;
    std::optional<Task> m_current;
    QMargins m_margin;
    Updated m_onUpdated;
    QLabel *m_title = nullptr;
    QLabel *m_ownerCaption = nullptr;
    QLabel *m_owner = nullptr;
    QLabel *m_status = nullptr;
    QLabel *m_priorityIcon = nullptr;
    QLabel *m_priority = nullptr;
    QLabel *m_startIcon = nullptr;
    QLabel *m_start = nullptr;
    QLabel *m_deadlineIcon = nullptr;
    QLabel *m_deadline = nullptr;
    QWidget *m_badge = nullptr;
    QImage m_shadow;
    QPointF m_shadowOrigin;
};

} // namespace zara::tasks
