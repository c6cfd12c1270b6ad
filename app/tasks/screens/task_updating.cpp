/*
 * Builds a form that records work on one task and sends it as a single update. Field callbacks
 * copy the input into members, and startUpdating and send read those members instead of the
 * widgets. The status and duration fields are rebuilt in fixed slots whenever the status lists or
 * the picked status change, so what the user entered has to live in m_status and m_duration. A
 * press on the button goes through startUpdating, which checks the input and either marks and
 * scrolls to what is missing or hands over to send.
 */
#include "tasks/screens/task_updating.h"

#include "tasks/localization/task_texts.h"
#include "tasks/screens/task_form_kit.h"
#include "tasks/screens/tasks_style.h"
#include "tasks/task_calls.h"
#include "tasks/task_items_bloc.h"
#include "ui/buttons/box_button.h"
#include "ui/forms/normal_text_field.h"
#include "ui/pickers/files_and_images_picker.h"
#include "ui/pickers/qt_file_dialog_port.h"
#include "ui/scaffold/pinned_sections.h"
#include "ui/text/plain_label.h"
#include "ui/toast/my_toast.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace zara::tasks {

namespace {

// The status that needs a duration: it makes the duration field editable and an empty duration an
// error.
constexpr int updatingCompleted = 5;
constexpr int updatingScrollMs = 320;
constexpr double updatingScrollTop = 132;
constexpr double updatingSide = 16;
constexpr double updatingGap = 12;

} // namespace

// The slots have to be in the column before the two build methods run, because these put their
// fields into them.
TaskUpdating::TaskUpdating(Task task, RelativeUnit sy, RelativeUnit sx, TaskFormsDeps deps,
                           QWidget *parent)
    : QWidget(parent)
    , m_task(std::move(task))
    , m_sy(std::move(sy))
    , m_sx(std::move(sx))
    , m_deps(std::move(deps))
{
    setObjectName(QStringLiteral("TaskUpdating"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_sections = new PinnedSections(this);
    m_sections->setObjectName(QStringLiteral("TaskUpdatingSections"));
    layout->addWidget(m_sections);

    auto *header = new QWidget;
    header->setObjectName(QStringLiteral("TaskUpdatingHeader"));
    auto *headerColumn = new QVBoxLayout(header);
    headerColumn->setContentsMargins(int(m_sx(updatingSide)), int(m_sy(updatingGap)),
                                     int(m_sx(updatingSide)), int(m_sy(updatingGap)));
    auto *title = new PlainLabel(headerText());
    QFont titleFont = title->font();
    titleFont.setBold(true);
    // QFont accepts only pixel sizes above zero, so a very small scale still gives 1.
    titleFont.setPixelSize(std::max(1, int(m_sy(TasksStyle::updateTitleSize))));
    title->setFont(titleFont);
    title->setAlignment(Qt::AlignCenter);
    headerColumn->addWidget(title);
    auto *name = new PlainLabel;
    name->setObjectName(QStringLiteral("TaskUpdatingName"));
    name->setTextFormat(Qt::PlainText);
    name->setAlignment(Qt::AlignCenter);
    name->setWordWrap(true);
    // At most two lines, cut with an ellipsis.
    const int width = int(m_sx(TasksStyle::updateNameWidth));
    QString shown = m_task.info.name;
    const QFontMetrics metrics(name->font());
    // The name is measured as one line against twice the label width. With a width of 300 and an
    // average character of 8, a name of up to 600 px stays whole and a longer one is cut to 592.
    if (metrics.horizontalAdvance(shown) > 2 * width)
        shown = metrics.elidedText(shown, Qt::ElideRight, 2 * width - metrics.averageCharWidth());
    name->setText(shown);
    // Takes the full name from the task, as the label may hold the cut one.
    name->setToolTip(OutsideText::toolTip(m_task.info.name));
    headerColumn->addWidget(name);

    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    const int pad = int(m_sx(updatingSide));
    column->setContentsMargins(pad, int(m_sy(updatingGap)), pad, int(m_sy(updatingGap)));
    column->setSpacing(int(m_sy(updatingGap)));

    NormalTextField::Params solution;
    solution.type = NormalTextFieldType::speakToText;
    solution.isMultiple = true;
    solution.title = m_deps.text(TaskText::solution);
    solution.hintText = m_deps.text(TaskText::inputSolution);
    solution.onChanged = [this](const QString &text) { m_solution = text; };
    m_solutionField = new NormalTextField(m_sy, m_sx, std::move(solution));
    column->addWidget(m_solutionField);

    // The picker works with the addresses of both member lists, which startUpdating and send read
    // later. Images come before files in the arguments.
    m_picker = task_form::attachments(m_sy, m_sx, &m_images, &m_files);
    column->addWidget(m_picker);

    // An empty slot holds the field's place in the column, so a rebuilt field appears between the
    // same neighbours.
    m_statusSlot = task_form::fieldSlot();
    column->addWidget(m_statusSlot);
    m_durationSlot = task_form::fieldSlot();
    column->addWidget(m_durationSlot);

    BoxButton::Options button;
    button.label = m_deps.text(TaskText::update);
    m_button = new BoxButton([this] { startUpdating(); }, m_sx, m_sy, button);
    m_button->setObjectName(QStringLiteral("TaskUpdateButton"));
    column->addWidget(m_button);
    task_form::addBottomSpace(column, m_sy);

    m_sections->addSection(header, body, QColor::fromRgba(TasksStyle::white), 0);

    buildStatusField();
    buildDurationField();
    if (m_deps.items) {
        // With this form as the context, Qt drops the connection when the form is destroyed.
        connect(m_deps.items.get(), &BlocBase::stateChanged, this, [this] { buildStatusField(); });
        // Asks for the lists again after an earlier failure. The connection above already exists,
        // so the resulting state change rebuilds the status field.
        if (std::holds_alternative<TaskItemsError>(m_deps.items->state()))
            m_deps.items->add(GetTaskItemsEvent{});
    }
}

TaskUpdating::~TaskUpdating() = default;

QString TaskUpdating::headerText() const
{
    return m_deps.text(TaskText::update) + QStringLiteral(" #") + QString::number(m_task.id);
}

// Makes a new field each time instead of changing the old one. The pick survives because it is
// kept in m_status.
void TaskUpdating::buildStatusField()
{
    NormalTextField::Params params;
    params.type = NormalTextFieldType::combobox;
    params.title = m_deps.text(TaskText::status);
    params.hintText = m_deps.text(TaskText::chooseStatus);
    if (m_deps.items)
        params.items = task_form::statusOptions(taskItemsOf(m_deps.items->state()).statuses);
    // The field starts on the task's status, or on the one picked before the lists changed.
    const int start = m_status != -1 ? m_status : m_task.info.status.id;
    // The shown start is not copied into m_status here. For a task on status 2 the field starts on
    // 2 while m_status is still -1, which startUpdating treats as no choice made.
    if (start != -1)
        params.initialValue = start;
    params.isInvalid = m_submitted && m_status == -1;
    params.onSelected = [this](const QVariant &value) {
        const int picked = task_form::idOf(value);
        // Picking the same status again leaves the duration field, and the cursor in it, alone.
        if (picked == m_status)
            return;
        m_status = picked;
        // Whether the duration can be edited depends on the status and is set when the field is
        // made, so the field is made anew. markErrors comes after it to reach the new field.
        buildDurationField();
        markErrors();
    };
    m_statusField = new NormalTextField(m_sy, m_sx, std::move(params));
    m_statusField->setObjectName(QStringLiteral("TaskStatusField"));
    task_form::clearSlot(m_statusSlot)->addWidget(m_statusField);
}

void TaskUpdating::buildDurationField()
{
    NormalTextField::Params params;
    params.type = NormalTextFieldType::textWIcon;
    params.title = m_deps.text(TaskText::workingDuration);
    params.hintText = m_deps.text(TaskText::inputWorkingDuration);
    params.initialText = m_duration;
    // Editable only for the updatingCompleted status; the typed text stays when another is chosen.
    params.isEditable = m_status == updatingCompleted;
    params.isInvalid = m_submitted && m_status == updatingCompleted && m_duration.isEmpty();
    params.onChanged = [this](const QString &text) {
        m_duration = text;
        // On the first build m_durationField is null until the constructor below returns.
        if (m_durationField && m_submitted)
            m_durationField->setInvalid(m_status == updatingCompleted && m_duration.isEmpty());
    };
    m_durationField = new NormalTextField(m_sy, m_sx, std::move(params));
    m_durationField->setObjectName(QStringLiteral("TaskDurationField"));
    // The hint is meant for the input method. The text itself stays a string in m_duration.
    if (QLineEdit *input = m_durationField->input())
        input->setInputMethodHints(Qt::ImhDigitsOnly);
    task_form::clearSlot(m_durationSlot)->addWidget(m_durationField);
}

// Until a first incomplete attempt sets m_submitted, both fields are shown as valid.
void TaskUpdating::markErrors()
{
    if (m_statusField)
        m_statusField->setInvalid(m_submitted && m_status == -1);
    if (m_durationField)
        m_durationField->setInvalid(m_submitted && m_status == updatingCompleted &&
                                    m_duration.isEmpty());
}

// The checks run in order: a running request, missing values, nothing changed. Only input that
// passes them all reaches send.
void TaskUpdating::startUpdating()
{
    if (m_busy)
        return;
    if (m_status == -1 || (m_status == updatingCompleted && m_duration.isEmpty())) {
        task_form::toastMissing(m_deps);
        // Must be set before markErrors, which marks nothing while it is false.
        m_submitted = true;
        markErrors();
        // A missing status goes first. The duration is the target only when status 5 is picked and
        // its text is empty.
        QWidget *target = m_status == -1 ? static_cast<QWidget *>(m_statusField)
                                         : static_cast<QWidget *>(m_durationField);
        m_scrollTarget = target;
        if (target)
            m_sections->scrollToWidget(target, int(m_sy(updatingScrollTop)), updatingScrollMs);
        return;
    }
    // With a task on status 3, picking 3 and adding nothing else stops here. Status 5 is exempt
    // because it has a duration by now, so a task already on 5 can still be sent with new minutes.
    if (m_status != updatingCompleted && m_status == m_task.info.status.id &&
        m_solution.isEmpty() && m_files.isEmpty() && m_images.isEmpty()) {
        MyToast::show(m_deps.text(TaskText::noChangeNoticed), MyToastType::fail);
        return;
    }
    send();
}

// Sets the flag that makes startUpdating ignore further presses, together with the button's
// loading look.
void TaskUpdating::setBusy(bool busy)
{
    m_busy = busy;
    if (m_button)
        m_button->setLoading(busy);
}

// Expects the checks of startUpdating to have passed, so m_status is a real pick and not -1. The
// busy state is not set here but through the callback given to sendUpdate.
void TaskUpdating::send()
{
    TaskUpdatingEntity entity;
    entity.id = m_task.id;
    entity.idStatus = m_status;
    entity.content = m_solution;
    // The typed minutes go as typed, also after moving away from the updatingCompleted status.
    entity.duration = m_duration;
    entity.files = m_files;
    entity.images = m_images;
    task_form::sendUpdate(
        this, m_deps, std::move(entity), [this](bool busy) { setBusy(busy); },
        "[Tasks] the task could not be processed:", QStringLiteral("task processing"));
}

} // namespace zara::tasks
