#pragma once

#include "tasks/screens/task_forms_shell.h"
#include "ui/sizing/relative_unit.h"

#include <QList>
#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <optional>

class QLabel;

namespace zara {
class BoxButton;
class NormalTextField;
class PinnedSections;
class ScrollController;
} // namespace zara

namespace zara::tasks {

class TaskOvertimeSwitch;

// The form that creates a task for a ticket: the ticket (given, picked from the ticket list or
// created on the spot), then name, content, attachments, receiver, followers, priority, group
// and the overtime flag. On success it closes and announces the new task on the bus.
class TaskCreating final : public QWidget
{
public:
    struct Options
    {
        std::optional<TaskTicketRef> ticket;
        std::optional<int> userId;
        // The sheet's scroll position; the form makes its own when null.
        ScrollController *scrollController = nullptr;
        bool inSheet = false;
    };

    TaskCreating(Options options, TaskFormsDeps deps, QWidget *parent = nullptr);
    ~TaskCreating() override;

    // The ticket in use: the given one, else the picked one.
    std::optional<TaskTicketRef> ticketInUse() const;
    int receiverId() const { return m_idReceiver; }
    int priorityId() const { return m_idPriority; }
    int groupId() const { return m_idTaskGroup; }
    bool isMarking() const { return m_marking; }
    bool isBusy() const { return m_busy; }

    // Parts a person sees (null before the first show).
    PinnedSections *sections() const { return m_sections; }
    QWidget *band() const { return m_band; }
    QWidget *headingButton() const { return m_headingButton; }
    QLabel *ticketText() const { return m_ticketText; }
    NormalTextField *nameField() const { return m_nameField; }
    NormalTextField *contentField() const { return m_contentField; }
    NormalTextField *receiverField() const { return m_receiverField; }
    NormalTextField *priorityField() const { return m_priorityField; }
    NormalTextField *groupField() const { return m_groupField; }
    BoxButton *createButton() const { return m_button; }
    // The field the form last scrolled into view for a missing value (the form itself for the
    // top; null when none).
    QWidget *lastScrollTarget() const { return m_scrollTarget; }

    // What the Create button does.
    void startCreating();

protected:
    void showEvent(QShowEvent *event) override;

private:
    QWidget *buildBody(QWidget *context, const RelativeUnit &sy, const RelativeUnit &sx);
    QWidget *ticketHeader();
    void showTicket();
    void buildOptionFields();
    void markErrors();
    void setPicked(const TaskTicketRef &ticket);
    void create();
    void setBusy(bool busy);

    Options m_options;
    TaskFormsDeps m_deps;
    RelativeUnit m_sy;
    RelativeUnit m_sx;
    RelativeUnit m_windowSy;
    bool m_built = false;
    bool m_initialApplied = false;
    std::optional<TaskTicketRef> m_picked;
    QString m_name;
    QString m_content;
    QStringList m_files;
    QStringList m_images;
    int m_idReceiver = -1;
    QList<int> m_idFollowers;
    int m_idPriority = -1;
    int m_idTaskGroup = -1;
    bool m_isOvertime = false;
    bool m_marking = false;
    bool m_busy = false;
    PinnedSections *m_sections = nullptr;
    QWidget *m_band = nullptr;
    QWidget *m_headingButton = nullptr;
    QLabel *m_ticketText = nullptr;
    QWidget *m_optionsSlot = nullptr;
    NormalTextField *m_nameField = nullptr;
    NormalTextField *m_contentField = nullptr;
    NormalTextField *m_receiverField = nullptr;
    NormalTextField *m_followersField = nullptr;
    NormalTextField *m_priorityField = nullptr;
    NormalTextField *m_groupField = nullptr;
    TaskOvertimeSwitch *m_overtime = nullptr;
    BoxButton *m_button = nullptr;
    QPointer<QWidget> m_scrollTarget;
};

} // namespace zara::tasks
