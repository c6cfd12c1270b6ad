/*
 * Supplies the pieces task forms are put together from: option lists, field settings, small layout
 * parts and the call that saves an edited task. Model lists become options first, and the field
 * settings take those in together with translated texts. fieldSlot and clearSlot belong together,
 * since clearing relies on the column layout the slot was made with. sendUpdate is the
 * asynchronous part: its work can finish after the form is gone, so it keeps its own copies and
 * checks the form before touching it.
 */
#include "tasks/screens/task_form_kit.h"

#include "platform/guarded_zone.h"
#include "tasks/localization/task_texts.h"
#include "tasks/screens/task_overtime_switch.h"
#include "tasks/screens/tasks_style.h"
#include "tasks/task_calls.h"
#include "ui/navigation/sheet_closing.h"
#include "ui/pickers/files_and_images_picker.h"
#include "ui/pickers/qt_file_dialog_port.h"
#include "ui/sizing/keyboard_inset.h"
#include "ui/text/plain_label.h"
#include "ui/toast/my_toast.h"

#include <QDebug>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

namespace zara::tasks::task_form {

namespace {

constexpr double formSide = 16;
constexpr double formBottomSpace = 20;
// Serves both as the keyboard height to exceed and as a fixed part of the bottom space. It is in
// pixels and is not scaled by the relative unit, unlike the two values above.
constexpr int formBottomPx = 75;

// These ids are JSON values, and an item whose id is null or text is left out. The options can
// therefore be fewer than the items, so an option's index must not be used to look up its item.
template <typename Item> std::vector<FieldOption> numberedOptions(const QList<Item> &items)
{
    std::vector<FieldOption> options;
    for (const Item &item : items) {
        if (item.id.is_number_integer())
            options.push_back(
                FieldOption{QVariant(item.id.template get<int>()), item.name, {}, {}});
    }
    return options;
}

// For items whose id needs no JSON check: each one becomes an option, in the same order.
template <typename Item> std::vector<FieldOption> plainOptions(const QList<Item> &items)
{
    std::vector<FieldOption> options;
    for (const Item &item : items)
        options.push_back(FieldOption{QVariant(item.id), item.name, {}, {}});
    return options;
}

} // namespace

std::vector<FieldOption> ownerOptions(const QList<IdName> &owners)
{
    return numberedOptions(owners);
}

std::vector<FieldOption> groupOptions(const QList<IdName> &groups)
{
    return numberedOptions(groups);
}

std::vector<FieldOption> priorityOptions(const QList<Priority> &priorities)
{
    return plainOptions(priorities);
}

std::vector<FieldOption> statusOptions(const QList<Status> &statuses)
{
    return plainOptions(statuses);
}

// Gives -1 for an invalid variant or one that doesn't convert to a number, which keeps "nothing
// chosen" apart from a real id of 0. The text "12" gives 12.
int idOf(const QVariant &value)
{
    bool ok = false;
    const int id = value.toInt(&ok);
    return value.isValid() && ok ? id : -1;
}

// The slot is returned without a parent, so the caller has to place it in a layout or otherwise
// take ownership.
QWidget *fieldSlot(int spacing)
{
    auto *slot = new QWidget;
    auto *column = new QVBoxLayout(slot);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(spacing);
    return slot;
}

QVBoxLayout *clearSlot(QWidget *slot)
{
    // The cast is unchecked: the slot must have a QVBoxLayout, as those from fieldSlot do.
    auto *column = static_cast<QVBoxLayout *>(slot->layout());
    while (QLayoutItem *item = column->takeAt(0)) {
        // Taking an item out of the layout leaves its widget a child of the slot, so the widget is
        // deleted separately. This happens at once, and pointers kept to the old widgets are dead
        // afterwards. A spacer has no widget, and deleting null does nothing.
        delete item->widget();
        delete item;
    }
    return column;
}

NormalTextField::Params nameParams(const TaskFormsDeps &deps, NormalTextFieldType type)
{
    NormalTextField::Params params;
    params.type = type;
    params.title = deps.text(TaskText::taskName);
    params.hintText = deps.text(TaskText::inputTaskName);
    params.isInvalid = false;
    return params;
}

NormalTextField::Params contentParams(const TaskFormsDeps &deps, NormalTextFieldType type)
{
    NormalTextField::Params params;
    params.type = type;
    params.isMultiple = true;
    params.title = deps.text(TaskText::content);
    params.hintText = deps.text(TaskText::inputTaskContent);
    return params;
}

// Owners without an integer id are dropped by ownerOptions and so can't be offered here.
NormalTextField::Params receiverParams(const TaskFormsDeps &deps, const QList<IdName> &owners)
{
    NormalTextField::Params params;
    params.type = NormalTextFieldType::comboboxWithSearch;
    params.title = deps.text(TaskText::receiver);
    params.hintText = deps.text(TaskText::chooseReceiver);
    params.items = ownerOptions(owners);
    return params;
}

NormalTextField::Params followersParams(const TaskFormsDeps &deps, const QList<IdName> &owners)
{
    NormalTextField::Params params;
    params.type = NormalTextFieldType::comboboxWithSearch;
    // This is what sets the field apart from the receiver's, which draws on the same owner options
    // but leaves the flag at its default.
    params.isMultiple = true;
    params.title = deps.text(TaskText::followers);
    params.hintText = deps.text(TaskText::chooseFollowers);
    params.items = ownerOptions(owners);
    return params;
}

NormalTextField::Params priorityParams(const TaskFormsDeps &deps, const QList<Priority> &priorities)
{
    NormalTextField::Params params;
    params.type = NormalTextFieldType::combobox;
    params.title = deps.text(TaskText::priority);
    params.hintText = deps.text(TaskText::choosePriority);
    params.items = priorityOptions(priorities);
    return params;
}

NormalTextField::Params groupParams(const TaskFormsDeps &deps, const QList<IdName> &groups)
{
    NormalTextField::Params params;
    params.type = NormalTextFieldType::combobox;
    params.title = deps.text(TaskText::taskGroup);
    params.hintText = deps.text(TaskText::chooseTaskGroup);
    params.items = groupOptions(groups);
    return params;
}

// The callbacks write through both pointers whenever something is picked, so the two lists must
// outlive the picker. Each pick replaces the list's earlier content.
FilesAndImagesPicker *attachments(const RelativeUnit &sy, const RelativeUnit &sx,
                                  QStringList *images, QStringList *files)
{
    return new FilesAndImagesPicker(
        sy, sx, {}, [images](const QStringList &picked) { *images = picked; },
        [files](const QStringList &picked) { *files = picked; }, &QtFileDialogPort::global());
}

TaskOvertimeSwitch *addOvertimeRow(QVBoxLayout *column, const TaskFormsDeps &deps,
                                   const RelativeUnit &sy, bool on,
                                   std::function<void(bool)> onChanged)
{
    auto *divider = new QFrame;
    divider->setFrameShape(QFrame::HLine);
    divider->setStyleSheet(QStringLiteral("color: rgba(0,0,0,30);"));
    column->addWidget(divider);
    auto *row = new QHBoxLayout;
    // The stretch of 1 gives the label all spare width and pushes the switch to the row's far end.
    row->addWidget(new PlainLabel(deps.text(TaskText::overtimeTask)), 1);
    auto *overtime =
        new TaskOvertimeSwitch(on, int(sy(TasksStyle::overtimeSwitchHeight)), std::move(onChanged));
    row->addWidget(overtime);
    column->addLayout(row);
    return overtime;
}

void addBottomSpace(QVBoxLayout *column, const RelativeUnit &sy)
{
    // The height is read once, when the space is added, so a form must be laid out again to follow
    // the keyboard. At a height of 300 the space is sy(16); at exactly 75 it is still sy(20) + 75.
    const bool keyboard = KeyboardInset::height() > formBottomPx;
    column->addSpacing(keyboard ? int(sy(formSide)) : int(sy(formBottomSpace)) + formBottomPx);
}

void toastMissing(const TaskFormsDeps &deps)
{
    MyToast::show(deps.text(TaskText::requiredFieldsMissing), MyToastType::fail);
}

// Returns right after starting the request; the outcome shows later through setBusy, the toasts
// and the closing of the form. failureLog is kept as a bare pointer, so it must stay valid until
// then, as a string literal does.
void sendUpdate(QWidget *form, const TaskFormsDeps &deps, TaskUpdatingEntity entity,
                std::function<void(bool)> setBusy, const char *failureLog, const QString &what)
{
    // Leaving before setBusy(true) matters, since nothing would set it back to false.
    if (!deps.calls)
        return;
    setBusy(true);
    // Turns null when the form is deleted, which is how the coroutine learns that setBusy may no
    // longer be called.
    QPointer<QWidget> self(form);
    auto calls = deps.calls;
    auto shell = deps.shell;
    // A copy, because the caller's deps may be gone by the time the toasts need their texts.
    const TaskFormsDeps texts = deps;
    spawn(
        [self, calls, shell, texts, entity, setBusy, failureLog]() -> QCoro::Task<> {
            // Carries the task out of the try block, so the catch covers the request alone and
            // errors from the steps below aren't logged as a failed update.
            std::optional<Task> saved;
            try {
                auto request = calls->update(entity);
                Task task = co_await request;
                saved = std::move(task);
            } catch (const std::exception &error) {
                qWarning().noquote() << failureLog << error.what();
            }
            if (!saved) {
                MyToast::show(texts.text(TaskText::unachievable), MyToastType::fail);
                if (self)
                    setBusy(false);
                co_return;
            }
            // Busy is cleared while the form is still there, before closing it. If the form has
            // already gone, these steps are skipped but the success toast still appears, as the
            // task was saved.
            if (self) {
                setBusy(false);
                SheetClosing::close(self);
                if (shell)
                    shell->announceUpdated(*saved);
            }
            MyToast::show(texts.text(TaskText::taskUpdated));
        },
        what);
}

} // namespace zara::tasks::task_form
