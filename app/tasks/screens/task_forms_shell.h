#pragma once

#include "data/models/language_type.h"
#include "data/models/task.h"
#include "data/models/user.h"
#include "tasks/localization/task_texts.h"

#include <QMetaObject>
#include <functional>
#include <memory>

class QObject;
class QWidget;

namespace zara::tasks {

class TaskItemsBloc;
class TaskCalls;

// The ticket a new task belongs to, as the task forms need it.
struct TaskTicketRef
{
    int id = -1;
    QString name;
    int customerId = -1;
};

// What the task's own screens (information, processing, editing, creation) ask of the application
// shell: the app-wide bus, the signed-in user and the sheets and pages they open. The shell
// implements it and hands it in.
class TaskFormsShell
{
public:
    virtual ~TaskFormsShell() = default;

    // Calls listener with the task of every saved-task pulse of the bus while context lives.
    virtual QMetaObject::Connection listenUpdated(QObject *context,
                                                  std::function<void(const Task &)> listener) = 0;
    // Announces a saved task on the bus.
    virtual void announceUpdated(const Task &task) = 0;
    // Announces a task created for the ticket ticketId on the bus.
    virtual void announceCreated(int ticketId, const Task &task) = 0;
    // Whether the signed-in user may process tasks, create tickets and list tickets.
    virtual bool canUpdateTask() const = 0;
    virtual bool canCreateTicket() const = 0;
    virtual bool canListTicket() const = 0;
    // The signed-in user's id (-1 when nobody is signed in).
    virtual int signedInUserId() const = 0;
    virtual void showTaskUpdating(QWidget *context, const Task &task) = 0;
    virtual void showTaskEdit(QWidget *context, const Task &task) = 0;
    virtual void showUserDetail(QWidget *context, const User &user) = 0;
    // Opens the ticket list to pick one, or the new-ticket form; onTicket hears the ticket.
    virtual void pickTicket(QWidget *context,
                            std::function<void(const TaskTicketRef &)> onTicket) = 0;
    virtual void createTicket(QWidget *context,
                              std::function<void(const TaskTicketRef &)> onTicket) = 0;
};

// What the task's own screens work with.
struct TaskFormsDeps
{
    std::shared_ptr<TaskCalls> calls;
    std::shared_ptr<TaskItemsBloc> items;
    std::shared_ptr<TaskFormsShell> shell;
    LanguageType language = LanguageType::en;

    // The entry in the edition of the active language.
    QString text(TaskText entry) const
    {
        return TaskTexts::of(language == LanguageType::vi).text(entry);
    }
};

} // namespace zara::tasks
