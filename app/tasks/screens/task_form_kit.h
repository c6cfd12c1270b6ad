#pragma once

#include "data/models/id_name.h"
#include "data/models/priority.h"
#include "data/models/status.h"
#include "tasks/screens/task_forms_shell.h"
#include "tasks/task_updating_entity.h"
#include "ui/forms/field_option.h"
#include "ui/forms/normal_text_field.h"
#include "ui/sizing/relative_unit.h"

#include <QList>
#include <functional>
#include <vector>

class QVBoxLayout;
class QWidget;

namespace zara {
class FilesAndImagesPicker;
} // namespace zara

namespace zara::tasks {

class TaskOvertimeSwitch;

// What the task forms (creating, editing, processing) share.
namespace task_form {

// Choice options of the people, priorities, groups and statuses the task lists hold; entries with
// a non-numeric id are passed over.
std::vector<FieldOption> ownerOptions(const QList<IdName> &owners);
std::vector<FieldOption> groupOptions(const QList<IdName> &groups);
std::vector<FieldOption> priorityOptions(const QList<Priority> &priorities);
std::vector<FieldOption> statusOptions(const QList<Status> &statuses);

// The id a choice field reported; -1 for an empty or unreadable choice.
int idOf(const QVariant &value);

// A borderless column holder whose fields are made again as the lists change.
QWidget *fieldSlot(int spacing = 0);
// Deletes every widget the slot's column holds; answers that column.
QVBoxLayout *clearSlot(QWidget *slot);

// The fields both task forms show, with their titles, hints and options; the caller adds what it
// starts on and what it hears.
NormalTextField::Params nameParams(const TaskFormsDeps &deps, NormalTextFieldType type);
NormalTextField::Params contentParams(const TaskFormsDeps &deps, NormalTextFieldType type);
NormalTextField::Params receiverParams(const TaskFormsDeps &deps, const QList<IdName> &owners);
NormalTextField::Params followersParams(const TaskFormsDeps &deps, const QList<IdName> &owners);
NormalTextField::Params priorityParams(const TaskFormsDeps &deps,
                                       const QList<Priority> &priorities);
NormalTextField::Params groupParams(const TaskFormsDeps &deps, const QList<IdName> &groups);

// The files-and-pictures picker; what is picked goes to images and files, which must outlive it.
FilesAndImagesPicker *attachments(const RelativeUnit &sy, const RelativeUnit &sx,
                                  QStringList *images, QStringList *files);
// A thin rule, then "Overtime task" with its switch; answers the switch.
TaskOvertimeSwitch *addOvertimeRow(QVBoxLayout *column, const TaskFormsDeps &deps,
                                   const RelativeUnit &sy, bool on,
                                   std::function<void(bool)> onChanged);
// The room under a form's last field: small while the on-screen keyboard is up, else enough to
// clear the bottom bar.
void addBottomSpace(QVBoxLayout *column, const RelativeUnit &sy);

// "Please completely fill in the required fields!" as a failure toast.
void toastMissing(const TaskFormsDeps &deps);

// Sends an update of a task in the background, holding the form busy meanwhile (setBusy is called
// only while form lives). A saved task closes the form's sheet and goes on the bus; a failure is
// logged with failureLog and shown as a toast. what names the work for the guard.
void sendUpdate(QWidget *form, const TaskFormsDeps &deps, TaskUpdatingEntity entity,
                std::function<void(bool)> setBusy, const char *failureLog, const QString &what);

} // namespace task_form

} // namespace zara::tasks
