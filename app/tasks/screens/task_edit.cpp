#include "tasks/screens/task_edit.h"

#include "platform/guarded_zone.h"
#include "tasks/screens/task_overtime_switch.h"
#include "tasks/screens/tasks_style.h"
#include "tasks/task_items_bloc.h"
#include "tasks/task_repository.h"
#include "ui/buttons/box_button.h"
#include "ui/forms/normal_text_field.h"
#include "ui/pickers/files_and_images_picker.h"
#include "ui/pickers/qt_file_dialog_port.h"
#include "ui/scaffold/my_scaffold.h"
#include "ui/sheets/sheet_closing.h"
#include "ui/sizing/keyboard_inset.h"
#include "ui/toast/my_toast.h"

#include <QDebug>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPropertyAnimation>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QVBoxLayout>

namespace zara::tasks {

namespace {

constexpr int editScrollMs = 320;
constexpr double editSide = 16;
constexpr double editGap = 12;
constexpr double editBottomSpace = 20;
constexpr int editBottomPx = 75;

std::vector<FieldOption> editOwnerOptions(const QList<IdName> &owners)
{
    std::vector<FieldOption> options;
    for (const IdName &owner : owners) {
        if (owner.id.is_number_integer())
            options.push_back(FieldOption{QVariant(owner.id.get<int>()), owner.name, {}, {}});
    }
    return options;
}

int editIdOf(const QVariant &value)
{
    bool ok = false;
    const int id = value.toInt(&ok);
    return value.isValid() && ok ? id : -1;
}

} // namespace

TaskEdit::TaskEdit(Task task, TaskFormsDeps deps, QWidget *parent)
    : QWidget(parent)
    , m_task(std::move(task))
    , m_deps(std::move(deps))
{
    setObjectName(QStringLiteral("TaskEdit"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_name = m_task.info.name;
    m_idReceiver = m_task.users.solver.id;
    for (const User &user : m_task.users.related)
        m_idFollowers << user.id;
    m_idPriority = m_task.priority.id;
    m_isOvertime = m_task.info.isOvertime;
    if (m_deps.items) {
        connect(m_deps.items.get(), &BlocBase::stateChanged, this, [this] {
            if (m_optionsSlot)
                buildOptionFields();
        });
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
    m_built = true;
    MyScaffold::Options frame;
    frame.title = QStringLiteral("Chỉnh sửa công việc");
    frame.backgroundColor = QColor::fromRgba(tasks_style::accent);
    frame.builder = [this](QWidget *, double, double, const RelativeUnit &sy,
                           const RelativeUnit &sx) { return buildBody(sy, sx); };
    frame.onTapAppBar = [this](QWidget *) {
        if (!m_scroll)
            return;
        auto *animation = new QPropertyAnimation(m_scroll->verticalScrollBar(), "value", this);
        animation->setDuration(editScrollMs);
        animation->setEasingCurve(QEasingCurve::InOutQuad);
        animation->setEndValue(0);
        animation->start(QAbstractAnimation::DeleteWhenStopped);
    };
    layout()->addWidget(new MyScaffold(std::move(frame)));
}

QWidget *TaskEdit::buildBody(const RelativeUnit &sy, const RelativeUnit &sx)
{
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
    palette.setColor(QPalette::Window, QColor::fromRgba(tasks_style::white));
    body->setPalette(palette);
    auto *column = new QVBoxLayout(body);
    const int pad = int(sx(editSide));
    column->setContentsMargins(pad, int(sy(editGap)), pad, int(sy(editGap)));
    column->setSpacing(int(sy(editGap)));

    NormalTextField::Params name;
    name.type = NormalTextFieldType::text;
    name.title = m_deps.pick("Tên công việc", "Task name");
    name.hintText = m_deps.pick("Nhập tên công việc...", "Input task name...");
    name.initialText = m_task.info.name;
    name.isInvalid = false;
    name.onChanged = [this](const QString &text) {
        m_name = text;
        if (m_submitted && m_nameField)
            m_nameField->setInvalid(m_name.isEmpty());
    };
    m_nameField = new NormalTextField(sy, sx, std::move(name));
    column->addWidget(m_nameField);

    // The task's present content is not loaded: what is typed here is new content.
    NormalTextField::Params content;
    content.type = NormalTextFieldType::text;
    content.isMultiple = true;
    content.title = m_deps.pick("Nội dung", "Content");
    content.hintText = m_deps.pick("Nhập nội dung công việc...", "Input task content...");
    content.onChanged = [this](const QString &text) { m_content = text; };
    m_contentField = new NormalTextField(sy, sx, std::move(content));
    column->addWidget(m_contentField);

    column->addWidget(new FilesAndImagesPicker(
        sy, sx, {}, [this](const QStringList &images) { m_images = images; },
        [this](const QStringList &files) { m_files = files; }, &QtFileDialogPort::global()));

    auto *slot = new QWidget;
    auto *slotColumn = new QVBoxLayout(slot);
    slotColumn->setContentsMargins(0, 0, 0, 0);
    slotColumn->setSpacing(int(sy(editGap)));
    m_optionsSlot = slot;
    column->addWidget(slot);
    buildOptionFields();

    auto *row = new QHBoxLayout;
    row->addWidget(new QLabel(m_deps.pick("Công việc ngoài giờ", "Overtime task")), 1);
    m_overtime =
        new TaskOvertimeSwitch(m_isOvertime, int(sy(24)), [this](bool on) { m_isOvertime = on; });
    row->addWidget(m_overtime);
    auto *divider = new QFrame;
    divider->setFrameShape(QFrame::HLine);
    divider->setStyleSheet(QStringLiteral("color: rgba(0,0,0,30);"));
    column->addWidget(divider);
    column->addLayout(row);

    BoxButton::Options button;
    button.label = m_deps.pick("Cập nhật", "Update");
    m_button = new BoxButton([this] { startUpdating(); }, sx, sy, button);
    m_button->setObjectName(QStringLiteral("TaskEditUpdateButton"));
    column->addWidget(m_button);
    const bool keyboard = KeyboardInset::height() > editBottomPx;
    column->addSpacing(keyboard ? int(sy(editSide)) : int(sy(editBottomSpace)) + editBottomPx);
    column->addStretch(1);
    scroll->setWidget(body);
    return scroll;
}

void TaskEdit::buildOptionFields()
{
    auto *column = static_cast<QVBoxLayout *>(m_optionsSlot->layout());
    while (QLayoutItem *item = column->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const TaskItemsLists lists =
        m_deps.items ? taskItemsOf(m_deps.items->state()) : TaskItemsLists{};

    NormalTextField::Params receiver;
    receiver.type = NormalTextFieldType::comboboxWithSearch;
    receiver.title = m_deps.pick("Người nhận", "Receiver");
    receiver.hintText = m_deps.pick("Chọn người nhận...", "Choose receiver...");
    receiver.items = editOwnerOptions(lists.owners);
    receiver.initialValue = m_idReceiver;
    receiver.isInvalid = m_submitted && m_idReceiver == -1;
    receiver.onSelected = [this](const QVariant &value) { m_idReceiver = editIdOf(value); };
    m_receiverField = new NormalTextField(m_sy, m_sx, std::move(receiver));
    column->addWidget(m_receiverField);

    NormalTextField::Params followers;
    followers.type = NormalTextFieldType::comboboxWithSearch;
    followers.isMultiple = true;
    followers.title = m_deps.pick("Người theo dõi", "Followers");
    followers.hintText = m_deps.pick("Chọn người theo dõi...", "Choose followers...");
    followers.items = editOwnerOptions(lists.owners);
    followers.initialValues = m_idFollowers;
    followers.onMultiSelected = [this](const QList<int> &ids) { m_idFollowers = ids; };
    m_followersField = new NormalTextField(m_sy, m_sx, std::move(followers));
    column->addWidget(m_followersField);

    NormalTextField::Params priority;
    priority.type = NormalTextFieldType::combobox;
    priority.title = m_deps.pick("Mức độ ưu tiên", "Priority");
    priority.hintText = m_deps.pick("Chọn mức độ ưu tiên...", "Choose priority...");
    for (const Priority &item : lists.priorities)
        priority.items.push_back(FieldOption{QVariant(item.id), item.name, {}, {}});
    priority.initialValue = m_idPriority;
    priority.isInvalid = m_submitted && m_idPriority == -1;
    priority.onSelected = [this](const QVariant &value) { m_idPriority = editIdOf(value); };
    m_priorityField = new NormalTextField(m_sy, m_sx, std::move(priority));
    column->addWidget(m_priorityField);

    // The task record carries no group: an untouched group is sent as none rather than as the
    // first group of the list, so that a save does not move the task to another group.
    NormalTextField::Params group;
    group.type = NormalTextFieldType::combobox;
    group.title = m_deps.pick("Nhóm công việc", "Task group");
    group.hintText = m_deps.pick("Chọn nhóm công việc...", "Choose task group...");
    for (const IdName &item : lists.groups) {
        if (item.id.is_number_integer())
            group.items.push_back(FieldOption{QVariant(item.id.get<int>()), item.name, {}, {}});
    }
    if (m_idTaskGroup != -1)
        group.initialValue = m_idTaskGroup;
    group.isInvalid = m_submitted && m_idTaskGroup == -1;
    group.onSelected = [this](const QVariant &value) { m_idTaskGroup = editIdOf(value); };
    m_groupField = new NormalTextField(m_sy, m_sx, std::move(group));
    column->addWidget(m_groupField);
}

void TaskEdit::markErrors()
{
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
    const QSet<int> picked(m_idFollowers.cbegin(), m_idFollowers.cend());
    return m_name == m_task.info.name && m_idReceiver == m_task.users.solver.id &&
           m_idPriority == m_task.priority.id && m_isOvertime == m_task.info.isOvertime &&
           picked == related && m_content.isEmpty() && m_files.isEmpty() && m_images.isEmpty();
}

void TaskEdit::startUpdating()
{
    if (m_busy)
        return;
    if (m_name.isEmpty()) {
        MyToast::show(m_deps.pick("Vui lòng điền đầy đủ vào các mục bắt buộc!",
                                  "Please completely fill in the required fields!"),
                      MyToastType::fail);
        m_submitted = true;
        markErrors();
        return;
    }
    if (unchanged()) {
        MyToast::show(m_deps.pick("Không nhận thấy thay đổi nào!", "No change noticed!"),
                      MyToastType::fail);
        return;
    }
    send();
}

void TaskEdit::setBusy(bool busy)
{
    m_busy = busy;
    if (m_button)
        m_button->setLoading(busy);
}

void TaskEdit::send()
{
    if (!m_deps.repository)
        return;
    setBusy(true);
    TaskUpdatingEntity entity;
    entity.id = m_task.id;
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
    QPointer<TaskEdit> self(this);
    auto repository = m_deps.repository;
    auto shell = m_deps.shell;
    const TaskFormsDeps texts = m_deps;
    spawn(
        [self, repository, shell, texts, entity]() -> QCoro::Task<> {
            std::optional<Task> saved;
            try {
                auto request = repository->updateTask(entity);
                Task task = co_await request;
                saved = std::move(task);
            } catch (const std::exception &error) {
                qWarning().noquote() << "[Tasks] the task could not be edited:" << error.what();
            }
            if (!saved) {
                MyToast::show(texts.pick("Không thể thực hiện!", "Unachievable!"),
                              MyToastType::fail);
                if (self)
                    self->setBusy(false);
                co_return;
            }
            if (self) {
                self->setBusy(false);
                SheetClosing::close(self);
                if (shell)
                    shell->announceUpdated(*saved);
            }
            MyToast::show(texts.pick("Cập nhật công việc thành công.",
                                     "Task has been updated successfully."));
        },
        QStringLiteral("task editing"));
}

} // namespace zara::tasks
