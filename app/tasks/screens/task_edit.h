#pragma once

#include "data/models/task.h"
#include "tasks/screens/task_forms_shell.h"
#include "ui/sizing/relative_unit.h"

#include <QList>
#include <QPointer>
#include <QStringList>
#include <QWidget>

class QScrollArea;

namespace zara {
class BoxButton;
class NormalTextField;
} // namespace zara

namespace zara::tasks {

class TaskOvertimeSwitch;

// The page that changes a task's own data: name, new content, attachments, receiver, followers,
// priority, group and the overtime flag. It keeps the task's status, sends the edit as one
// processing request, leaves on success and announces the saved task on the bus.
class TaskEdit final : public QWidget
{
public:
    TaskEdit(Task task, TaskFormsDeps deps, QWidget *parent = nullptr);
    ~TaskEdit() override;

    int receiverId() const { return m_idReceiver; }
    const QList<int> &followerIds() const { return m_idFollowers; }
    int priorityId() const { return m_idPriority; }
    int groupId() const { return m_idTaskGroup; }
    bool isSubmitted() const { return m_submitted; }
    bool isBusy() const { return m_busy; }

    // Parts a person sees (null before the first show).
    NormalTextField *nameField() const { return m_nameField; }
    NormalTextField *contentField() const { return m_contentField; }
    NormalTextField *receiverField() const { return m_receiverField; }
    NormalTextField *followersField() const { return m_followersField; }
    NormalTextField *priorityField() const { return m_priorityField; }
    NormalTextField *groupField() const { return m_groupField; }
    TaskOvertimeSwitch *overtimeSwitch() const { return m_overtime; }
    BoxButton *updateButton() const { return m_button; }

    // What the Update button does.
    void startUpdating();

protected:
    void showEvent(QShowEvent *event) override;

private:
    QWidget *buildBody(const RelativeUnit &sy, const RelativeUnit &sx);
    void buildOptionFields();
    void markErrors();
    bool unchanged() const;
    void send();
    void setBusy(bool busy);

    Task m_task;
    TaskFormsDeps m_deps;
    RelativeUnit m_sy;
    RelativeUnit m_sx;
    bool m_built = false;
    QString m_name;
    QString m_content;
    int m_idReceiver = -1;
    QList<int> m_idFollowers;
    int m_idPriority = -1;
    int m_idTaskGroup = -1;
    bool m_isOvertime = false;
    QStringList m_files;
    QStringList m_images;
    bool m_submitted = false;
    bool m_busy = false;
    QPointer<QScrollArea> m_scroll;
    QPointer<QWidget> m_optionsSlot;
    NormalTextField *m_nameField = nullptr;
    NormalTextField *m_contentField = nullptr;
    NormalTextField *m_receiverField = nullptr;
    NormalTextField *m_followersField = nullptr;
    NormalTextField *m_priorityField = nullptr;
    NormalTextField *m_groupField = nullptr;
    TaskOvertimeSwitch *m_overtime = nullptr;
    BoxButton *m_button = nullptr;
};

} // namespace zara::tasks
