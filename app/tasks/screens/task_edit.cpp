/*
 * Shows one task's current values in a form and sends what the user changed as a single update.
 * The constructor copies the task into working members, and the page itself is built at the first
 * show, when the scaffold supplies the scaled units. Field callbacks write into those members, and
 * the selector fields are rebuilt from them when the item lists change state. The Update button
 * leads to startUpdating, which checks the name, compares the members with the untouched m_task,
 * and only then lets send fill the entity.
 */
#include "tasks/screens/task_edit.h"

#include "tasks/localization/task_texts.h"
#include "tasks/screens/task_form_kit.h"
#include "tasks/screens/tasks_style.h"
#include "tasks/task_calls.h"
#include "tasks/task_items_bloc.h"
#include "ui/buttons/box_button.h"
#include "ui/forms/normal_text_field.h"
#include "ui/motion/scroll_to_top.h"
#include "ui/pickers/files_and_images_picker.h"
#include "ui/pickers/qt_file_dialog_port.h"
#include "ui/scaffold/my_scaffold.h"
#include "ui/toast/my_toast.h"

#include <QFrame>
#include <QPropertyAnimation>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QVBoxLayout>

namespace zara::tasks {

namespace {

// Milliseconds for the scroll back to the top. The two lengths below are unscaled and go through
// sx and sy before use.
constexpr int editScrollMs = 320;
constexpr double editSide = 16;
constexpr double editGap = 12;

} // namespace

TaskEdit::TaskEdit(Task task, TaskFormsDeps deps, QWidget *parent)
    : QWidget(parent)
    , m_task(std::move(task))
    , m_deps(std::move(deps))
{
    setObjectName(QStringLiteral("TaskEdit"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The working copies start equal to m_task, which is not modified afterwards, so unchanged()
    // can compare the two. Followers are reduced to their ids here.
    m_name = m_task.info.name;
    m_idReceiver = m_task.users.solver.id;
    for (const User &user : m_task.users.related)
        m_idFollowers << user.id;
    m_idPriority = m_task.priority.id;
    m_isOvertime = m_task.info.isOvertime;
    if (m_deps.items) {
        // Before the first show there is no slot to fill, so a state change is skipped; buildBody
        // reads whatever state is current when it runs.
        connect(m_deps.items.get(), &BlocBase::stateChanged, this, [this] {
            if (m_optionsSlot)
                buildOptionFields();
        });
        // Requested after the connection above is made, so that a state change caused by this
        // request also reaches the page.
        if (std::holds_alternative<TaskItemsError>(m_deps.items->state()))
            m_deps.items->add(GetTaskItemsEvent{});
    }
}

TaskEdit::~TaskEdit() = default;

void TaskEdit::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_built)
        return;
    // A page can be hidden and shown again. Without this flag each show would add another scaffold
    // and replace the field pointers.
    m_built = true;
    MyScaffold::Options frame;
    frame.title = QStringLiteral("Chỉnh sửa công việc");
    frame.backgroundColor = QColor::fromRgba(TasksStyle::accent);
    frame.builder = [this](QWidget *, double, double, const RelativeUnit &sy,
                           const RelativeUnit &sx) { return buildBody(sy, sx); };
    frame.onTapAppBar = [this](QWidget *) {
        if (!m_scroll)
            return;
        animateScrollToTop(m_scroll, editScrollMs);
    };
    layout()->addWidget(new MyScaffold(std::move(frame)));
}

QWidget *TaskEdit::buildBody(const RelativeUnit &sy, const RelativeUnit &sx)
{
    // Kept as members because buildOptionFields also runs later from the bloc's signal, where no
    // scaffold passes the units in.
    m_sy = sy;
    m_sx = sx;
    auto *scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("TaskEditScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll = scroll;
    auto *body = new QWidget;
    body->setAutoFillBackground(true);
    QPalette palette = body->palette();
    palette.setColor(QPalette::Window, QColor::fromRgba(TasksStyle::white));
    body->setPalette(palette);
    auto *column = new QVBoxLayout(body);
    const int pad = int(sx(editSide));
    column->setContentsMargins(pad, int(sy(editGap)), pad, int(sy(editGap)));
    column->setSpacing(int(sy(editGap)));

    NormalTextField::Params name = task_form::nameParams(m_deps, NormalTextFieldType::text);
    name.initialText = m_task.info.name;
    name.onChanged = [this](const QString &text) {
        m_name = text;
        // An empty name is not marked while the user first types; after a rejected submit the mark
        // follows every edit.
        if (m_submitted && m_nameField)
            m_nameField->setInvalid(m_name.isEmpty());
    };
    m_nameField = new NormalTextField(sy, sx, std::move(name));
    column->addWidget(m_nameField);

    // The task's present content is not loaded: what is typed here is new content.
    NormalTextField::Params content = task_form::contentParams(m_deps, NormalTextFieldType::text);
    content.onChanged = [this](const QString &text) { m_content = text; };
    m_contentField = new NormalTextField(sy, sx, std::move(content));
    column->addWidget(m_contentField);

    // The picker gets the addresses of the two lists that unchanged() and send() read, so no
    // callback is needed here.
    column->addWidget(task_form::attachments(sy, sx, &m_images, &m_files));

    // The selectors live in their own slot so that they can be replaced without touching the name,
    // content and attachments above. The slot must be set before buildOptionFields, which clears
    // it first.
    m_optionsSlot = task_form::fieldSlot(int(sy(editGap)));
    column->addWidget(m_optionsSlot);
    buildOptionFields();

    m_overtime = task_form::addOvertimeRow(column, m_deps, sy, m_isOvertime,
                                           [this](bool on) { m_isOvertime = on; });

    BoxButton::Options button;
    button.label = m_deps.text(TaskText::update);
    m_button = new BoxButton([this] { startUpdating(); }, sx, sy, button);
    m_button->setObjectName(QStringLiteral("TaskEditUpdateButton"));
    column->addWidget(m_button);
    task_form::addBottomSpace(column, sy);
    // Takes up the spare height when the viewport is taller than the form, which keeps the fields
    // together at the top.
    column->addStretch(1);
    scroll->setWidget(body);
    return scroll;
}

void TaskEdit::buildOptionFields()
{
    QVBoxLayout *column = task_form::clearSlot(m_optionsSlot);
    // Without a bloc the lists stay empty and the selectors are still built. The ids come from the
    // members, so a choice made before the lists changed is carried into the new fields.
    const TaskItemsLists lists =
        m_deps.items ? taskItemsOf(m_deps.items->state()) : TaskItemsLists{};

    NormalTextField::Params receiver = task_form::receiverParams(m_deps, lists.owners);
    receiver.initialValue = m_idReceiver;
    receiver.isInvalid = m_submitted && m_idReceiver == -1;
    receiver.onSelected = [this](const QVariant &value) { m_idReceiver = task_form::idOf(value); };
    m_receiverField = new NormalTextField(m_sy, m_sx, std::move(receiver));
    column->addWidget(m_receiverField);

    NormalTextField::Params followers = task_form::followersParams(m_deps, lists.owners);
    followers.initialValues = m_idFollowers;
    followers.onMultiSelected = [this](const QList<int> &ids) { m_idFollowers = ids; };
    m_followersField = new NormalTextField(m_sy, m_sx, std::move(followers));
    column->addWidget(m_followersField);

    NormalTextField::Params priority = task_form::priorityParams(m_deps, lists.priorities);
    priority.initialValue = m_idPriority;
    priority.isInvalid = m_submitted && m_idPriority == -1;
    priority.onSelected = [this](const QVariant &value) { m_idPriority = task_form::idOf(value); };
    m_priorityField = new NormalTextField(m_sy, m_sx, std::move(priority));
    column->addWidget(m_priorityField);

    // The task record carries no group: an untouched group is sent as none rather than as the
    // first group of the list, so that a save does not move the task to another group.
    NormalTextField::Params group = task_form::groupParams(m_deps, lists.groups);
    if (m_idTaskGroup != -1)
        group.initialValue = m_idTaskGroup;
    group.isInvalid = m_submitted && m_idTaskGroup == -1;
    group.onSelected = [this](const QVariant &value) { m_idTaskGroup = task_form::idOf(value); };
    m_groupField = new NormalTextField(m_sy, m_sx, std::move(group));
    column->addWidget(m_groupField);
}

void TaskEdit::markErrors()
{
    // The fields exist only after the first show, while startUpdating is public and can run
    // earlier, hence the null checks.
    if (m_nameField)
        m_nameField->setInvalid(m_submitted && m_name.isEmpty());
    if (m_receiverField)
        m_receiverField->setInvalid(m_submitted && m_idReceiver == -1);
    if (m_priorityField)
        m_priorityField->setInvalid(m_submitted && m_idPriority == -1);
    if (m_groupField)
        m_groupField->setInvalid(m_submitted && m_idTaskGroup == -1);
}

bool TaskEdit::unchanged() const
{
    // Followers compare as a set: the same people picked again in another order is no change.
    QSet<int> related;
    for (const User &user : m_task.users.related)
        related.insert(user.id);
    // Picked ids 5, 3 against related ids 3, 5 give equal sets, and so does a repeated id.
    const QSet<int> picked(m_idFollowers.cbegin(), m_idFollowers.cend());
    // Content and attachments have no stored value to compare with, so anything entered there
    // counts as a change.
    return m_name == m_task.info.name && m_idReceiver == m_task.users.solver.id &&
           m_idPriority == m_task.priority.id && m_isOvertime == m_task.info.isOvertime &&
           picked == related && m_content.isEmpty() && m_files.isEmpty() && m_images.isEmpty();
}

void TaskEdit::startUpdating()
{
    // A press during a running request is dropped, which prevents a second update of the same
    // task.
    if (m_busy)
        return;
    if (m_name.isEmpty()) {
        task_form::toastMissing(m_deps);
        // Must be set before markErrors, which marks nothing while the flag is false. It is not
        // reset afterwards, so later rebuilds of the selectors keep showing missing values.
        m_submitted = true;
        markErrors();
        return;
    }
    if (unchanged()) {
        MyToast::show(m_deps.text(TaskText::noChangeNoticed), MyToastType::fail);
        return;
    }
    send();
}

void TaskEdit::setBusy(bool busy)
{
    // The flag blocks startUpdating even when there is no button yet to show the loading state.
    m_busy = busy;
    if (m_button)
        m_button->setLoading(busy);
}

void TaskEdit::send()
{
    TaskUpdatingEntity entity;
    entity.id = m_task.id;
    // The page has no status field, so the status the task arrived with is sent back.
    entity.idStatus = m_task.info.status.id;
    entity.name = m_name;
    entity.content = m_content;
    entity.idReceiver = m_idReceiver;
    entity.idFollowers = m_idFollowers;
    entity.idPriority = m_idPriority;
    if (m_idTaskGroup != -1)
        entity.idTaskGroup = m_idTaskGroup;
    entity.isOvertime = m_isOvertime;
    entity.files = m_files;
    entity.images = m_images;
    // The shared helper runs the request and reports its progress through the callback, which
    // locks startUpdating and drives the button together.
    task_form::sendUpdate(
        this, m_deps, std::move(entity), [this](bool busy) { setBusy(busy); },
        "[Tasks] the task could not be edited:", QStringLiteral("task editing"));
}

} // namespace zara::tasks
