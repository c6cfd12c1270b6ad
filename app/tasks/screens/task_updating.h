#pragma once

#include "data/models/task.h"
#include "tasks/screens/task_forms_shell.h"
#include "ui/sizing/relative_unit.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>

namespace zara {
class BoxButton;
class FilesAndImagesPicker;
class NormalTextField;
class PinnedSections;
} // namespace zara

namespace zara::tasks {

// The sheet in which work on a task is recorded: a solution, attachments, a new status and, for
// the completed status (5), the worked minutes. It sends one processing request, closes itself
// on success and announces the saved task on the bus.
class TaskUpdating final : public QWidget
{
public:
    TaskUpdating(Task task, RelativeUnit sy, RelativeUnit sx, TaskFormsDeps deps,
                 QWidget *parent = nullptr);
    ~TaskUpdating() override;

    int chosenStatus() const { return m_status; }
    bool isSubmitted() const { return m_submitted; }
    bool isBusy() const { return m_busy; }

    // Parts a person sees.
    PinnedSections *sections() const { return m_sections; }
    QString headerText() const;
    NormalTextField *solutionField() const { return m_solutionField; }
    NormalTextField *statusField() const { return m_statusField; }
    NormalTextField *durationField() const { return m_durationField; }
    FilesAndImagesPicker *picker() const { return m_picker; }
    BoxButton *updateButton() const { return m_button; }
    // The field the form last scrolled into view for a missing value (null when none).
    QWidget *lastScrollTarget() const { return m_scrollTarget; }

    // What the Update button does.
    void startUpdating();

private:
    void buildStatusField();
    void buildDurationField();
    void markErrors();
    void send();
    void setBusy(bool busy);

    Task m_task;
    RelativeUnit m_sy;
    RelativeUnit m_sx;
    TaskFormsDeps m_deps;
    int m_status = -1;
    QString m_solution;
    QString m_duration;
    QStringList m_files;
    QStringList m_images;
    bool m_submitted = false;
    bool m_busy = false;
    PinnedSections *m_sections = nullptr;
    QWidget *m_statusSlot = nullptr;
    QWidget *m_durationSlot = nullptr;
    NormalTextField *m_solutionField = nullptr;
    NormalTextField *m_statusField = nullptr;
    NormalTextField *m_durationField = nullptr;
    FilesAndImagesPicker *m_picker = nullptr;
    BoxButton *m_button = nullptr;
    QPointer<QWidget> m_scrollTarget;
};

} // namespace zara::tasks
