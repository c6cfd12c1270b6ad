/*
 * Shows a form that creates a task for a ticket and sends it. The body is built on the first show;
 * from then on the fields write into members, and those members, not the widgets, are what gets
 * checked and sent. This lets the choice fields be thrown away and rebuilt whenever the item lists
 * change state. startCreating() either hands over to create() or switches on marking, after which
 * each change to a required field or the ticket refreshes the red marks. create() runs the request
 * in a coroutine that may outlive the form.
 */
#include "tasks/screens/task_creating.h"

#include "platform/guarded_zone.h"
#include "tasks/localization/task_texts.h"
#include "tasks/screens/task_form_kit.h"
#include "tasks/screens/tasks_style.h"
#include "tasks/task_calls.h"
#include "tasks/task_items_bloc.h"
#include "ui/buttons/box_button.h"
#include "ui/forms/normal_text_field.h"
#include "ui/navigation/sheet_closing.h"
#include "ui/pickers/files_and_images_picker.h"
#include "ui/pickers/qt_file_dialog_port.h"
#include "ui/scaffold/my_scaffold.h"
#include "ui/scaffold/pinned_sections.h"
#include "ui/scaffold/scroll_controller.h"
#include "ui/text/plain_label.h"
#include "ui/toast/my_toast.h"

#include <QDebug>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollBar>
#include <QVBoxLayout>

namespace zara::tasks {

namespace {

constexpr QRgb missing = 0xFFF44336;
constexpr QRgb quiet = 0x99000000;
constexpr int scrollMs = 320;
// Passed to scrollToWidget() with the first missing field, after scaling by m_sy.
constexpr double scrollTop = 76;
constexpr double side = 16;
constexpr double gap = 12;

// A label that runs an action when clicked.
class TapText final : public PlainLabel
{
public:
    // Made without a parent; the layout it is added to gives it one and with it an owner.
    TapText(const QString &text, std::function<void()> onTap)
        : PlainLabel(text)
        , m_onTap(std::move(onTap))
    {
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        QLabel::mouseReleaseEvent(event);
        // Dragging off the label before letting go cancels the click.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) &&
            m_onTap)
            m_onTap();
    }

private:
    std::function<void()> m_onTap;
};

QLabel *sectionHeading(const QString &text, const RelativeUnit &sy)
{
    auto *label = new PlainLabel(text);
    QFont font = label->font();
    font.setBold(true);
    // The scaled size is cut to a whole number and kept at 1 or more, because QFont accepts only
    // pixel sizes above 0; 0.8 would otherwise become 0.
    font.setPixelSize(std::max(1, int(sy(TasksStyle::formHeadingSize))));
    label->setFont(font);
    return label;
}

// Writes a colour for a style sheet with alpha from 0 to 255: 0x99000000 becomes
// "rgba(0,0,0,153)".
QString colourCss(QRgb rgba)
{
    const QColor colour = QColor::fromRgba(rgba);
    return QStringLiteral("rgba(%1,%2,%3,%4)")
        .arg(colour.red())
        .arg(colour.green())
        .arg(colour.blue())
        .arg(colour.alpha());
}

} // namespace

TaskCreating::TaskCreating(Options options, TaskFormsDeps deps, QWidget *parent)
    : QWidget(parent)
    , m_options(std::move(options))
    , m_deps(std::move(deps))
{
    setObjectName(QStringLiteral("TaskCreating"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (m_deps.items) {
        connect(m_deps.items.get(), &BlocBase::stateChanged, this, [this] {
            // Until buildBody() has made the slot there is nothing to rebuild; it fills the slot
            // itself from the state current at that time.
            if (m_optionsSlot)
                buildOptionFields();
        });
        // Only an earlier failure is loaded again; in other states the form uses what the bloc
        // holds or waits for its next change.
        if (std::holds_alternative<TaskItemsError>(m_deps.items->state()))
            m_deps.items->add(GetTaskItemsEvent{});
    }
}

TaskCreating::~TaskCreating() = default;

// A ticket given in the options takes precedence over one picked in the form. Empty means that
// neither exists.
std::optional<TaskTicketRef> TaskCreating::ticketInUse() const
{
    return m_options.ticket ? m_options.ticket : m_picked;
}

void TaskCreating::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A widget can be shown many times, for example after being hidden; without this flag each
    // show would add another scaffold and lose the input.
    if (m_built)
        return;
    m_built = true;
    MyScaffold::Options frame;
    frame.builder = [this](QWidget *context, double, double, const RelativeUnit &sy,
                           const RelativeUnit &sx) { return buildBody(context, sy, sx); };
    frame.backgroundColor = QColor::fromRgba(TasksStyle::accent);
    if (m_options.inSheet) {
        frame.contentOnly = true;
    } else {
        frame.title = m_deps.text(TaskText::taskCreating);
        frame.onTapAppBar = [this](QWidget *) {
            if (m_sections)
                m_sections->scrollToTop(scrollMs);
        };
    }
    layout()->addWidget(new MyScaffold(std::move(frame)));
}

QWidget *TaskCreating::buildBody(QWidget *context, const RelativeUnit &sy, const RelativeUnit &sx)
{
    // Kept because the option fields are rebuilt later, outside this builder, and need the same
    // scaling.
    m_sy = sy;
    m_sx = sx;
    m_sections = new PinnedSections(context);
    m_sections->setObjectName(QStringLiteral("TaskCreatingSections"));
    if (m_options.scrollController)
        m_options.scrollController->attach(m_sections);
    const int pad = int(sx(side));
    const double radius = sy(TasksStyle::formSectionRadius);

    // The band of ticket actions, for users who may both create and list tickets.
    auto *band = new QWidget;
    band->setObjectName(QStringLiteral("TaskCreatingBand"));
    auto *bandRow = new QHBoxLayout(band);
    bandRow->setContentsMargins(pad, int(sy(gap)), pad, int(sy(gap)));
    // With both rights the two actions stand here; with exactly one, ticketHeader() puts a single
    // button beside the heading instead. Otherwise the band is added without buttons.
    if (m_deps.shell && m_deps.shell->canCreateTicket() && m_deps.shell->canListTicket()) {
        const QString css = QStringLiteral("color: white; font-weight: bold;");
        auto *create =
            new TapText(QStringLiteral("＋ ") + m_deps.text(TaskText::ticketCreating), [this] {
                m_deps.shell->createTicket(this, [this](const TaskTicketRef &t) { setPicked(t); });
            });
        create->setObjectName(QStringLiteral("TaskBandCreateTicket"));
        create->setStyleSheet(css);
        auto *search =
            new TapText(QStringLiteral("⌕ ") + m_deps.text(TaskText::ticketSearching), [this] {
                m_deps.shell->pickTicket(this, [this](const TaskTicketRef &t) { setPicked(t); });
            });
        search->setObjectName(QStringLiteral("TaskBandPickTicket"));
        search->setStyleSheet(css);
        bandRow->addWidget(create, 1, Qt::AlignCenter);
        bandRow->addWidget(search, 1, Qt::AlignCenter);
    }
    m_band = band;
    m_sections->addSection(nullptr, band, QColor::fromRgba(TasksStyle::accent), 0);
    // As the band scrolls away its buttons slide down and fade into the band colour.
    QList<QWidget *> buttons;
    // Adding the labels to the band's layout made them its direct children, so they are found
    // here; without them the scroll handler is not connected.
    for (QWidget *button : band->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        auto *fade = new QGraphicsOpacityEffect(button);
        button->setGraphicsEffect(fade);
        buttons << button;
    }
    if (!buttons.isEmpty()) {
        // The band is the connection's context, so the handler ends with the band and never uses
        // the captured pointers after it is destroyed.
        connect(m_sections->verticalScrollBar(), &QScrollBar::valueChanged, band,
                [band, bandRow, buttons, sy](int value) {
                    // At least 1, so a band without height causes no division by zero. With a
                    // height of 50 and a scroll value of 25, away is 0.5 and the buttons are half
                    // faded.
                    const double height = std::max(1, band->height());
                    const double away = std::clamp(value / height, 0.0, 1.0);
                    for (QWidget *button : buttons) {
                        if (auto *fade =
                                qobject_cast<QGraphicsOpacityEffect *>(button->graphicsEffect()))
                            fade->setOpacity(1.0 - away);
                    }
                    const int top = int(sy(gap));
                    // What the top margin gains the bottom one loses: with a gap of 12 and away at
                    // 0.5 they become 18 and 6. The sum stays 24, so the band keeps its height
                    // while scrolling.
                    bandRow->setContentsMargins(
                        bandRow->contentsMargins().left(), top + int(away * top),
                        bandRow->contentsMargins().right(), std::max(0, top - int(away * top)));
                });
    }

    auto *ticketBody = new QWidget;
    auto *ticketColumn = new QVBoxLayout(ticketBody);
    ticketColumn->setContentsMargins(pad, int(sy(gap)), pad, int(sy(gap)));
    m_ticketText = new PlainLabel;
    m_ticketText->setObjectName(QStringLiteral("TaskTicketText"));
    m_ticketText->setWordWrap(true);
    ticketColumn->addWidget(m_ticketText);
    m_sections->addSection(ticketHeader(), ticketBody, QColor::fromRgba(TasksStyle::white), radius);
    // Needs both the text label and the heading button, which ticketHeader() has just created or
    // set to null.
    showTicket();

    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(pad, int(sy(gap)), pad, int(sy(gap)));
    column->setSpacing(int(sy(gap)));
    NormalTextField::Params name = task_form::nameParams(m_deps, NormalTextFieldType::speakToText);
    name.onChanged = [this](const QString &text) {
        m_name = text;
        markErrors();
    };
    m_nameField = new NormalTextField(sy, sx, std::move(name));
    column->addWidget(m_nameField);
    NormalTextField::Params content =
        task_form::contentParams(m_deps, NormalTextFieldType::speakToText);
    // The field starts unmarked; markErrors() may turn the mark on after a failed attempt.
    content.isInvalid = false;
    content.onChanged = [this](const QString &text) {
        m_content = text;
        markErrors();
    };
    m_contentField = new NormalTextField(sy, sx, std::move(content));
    column->addWidget(m_contentField);
    // The picker gets pointers to the two lists, and create() later reads the chosen files from
    // these same members.
    column->addWidget(task_form::attachments(sy, sx, &m_images, &m_files));
    // A container of its own lets buildOptionFields() replace the choice fields without touching
    // the name, content or attachments around them.
    m_optionsSlot = task_form::fieldSlot(int(sy(gap)));
    column->addWidget(m_optionsSlot);
    buildOptionFields();
    m_overtime = task_form::addOvertimeRow(column, m_deps, sy, false,
                                           [this](bool on) { m_isOvertime = on; });
    BoxButton::Options button;
    button.label = m_deps.text(TaskText::create);
    m_button = new BoxButton([this] { startCreating(); }, sx, sy, button);
    m_button->setObjectName(QStringLiteral("TaskCreateButton"));
    column->addWidget(m_button);
    task_form::addBottomSpace(column, sy);
    auto *taskHeader = new QWidget;
    auto *taskHeaderRow = new QHBoxLayout(taskHeader);
    taskHeaderRow->setContentsMargins(pad, int(sy(gap)), pad,
                                      int(sy(TasksStyle::formHeadingBottom)));
    taskHeaderRow->addWidget(sectionHeading(m_deps.text(TaskText::taskInformation), sy));
    m_sections->addSection(taskHeader, body, QColor::fromRgba(0xFFF2F2F2), radius);
    return m_sections;
}

QWidget *TaskCreating::ticketHeader()
{
    auto *header = new QWidget;
    auto *row = new QHBoxLayout(header);
    row->setContentsMargins(int(m_sx(side)), int(m_sy(gap)), int(m_sx(side)),
                            int(m_sy(TasksStyle::formHeadingBottom)));
    row->addWidget(sectionHeading(m_deps.text(TaskText::ticket), m_sy), 1);
    // Reset first, so showTicket() skips the button when none is made below.
    m_headingButton = nullptr;
    if (!m_options.ticket && m_deps.shell) {
        const bool create = m_deps.shell->canCreateTicket();
        const bool list = m_deps.shell->canListTicket();
        // One button only when the user has exactly one of the two rights.
        if (create != list) {
            auto *button =
                new TapText(create ? QStringLiteral("＋") : QStringLiteral("⌕"), [this, create] {
                    const auto onTicket = [this](const TaskTicketRef &t) { setPicked(t); };
                    if (create)
                        m_deps.shell->createTicket(this, onTicket);
                    else
                        m_deps.shell->pickTicket(this, onTicket);
                });
            button->setObjectName(create ? QStringLiteral("TaskHeadingCreateTicket")
                                         : QStringLiteral("TaskHeadingPickTicket"));
            QFont font = button->font();
            font.setBold(true);
            font.setPixelSize(std::max(1, int(m_sy(TasksStyle::formHeadingButtonSize))));
            button->setFont(font);
            row->addWidget(button);
            m_headingButton = button;
        }
    }
    return header;
}

// The new ticket also clears the red marks, as showTicket() works out its colours afresh.
void TaskCreating::setPicked(const TaskTicketRef &ticket)
{
    m_picked = ticket;
    showTicket();
}

void TaskCreating::showTicket()
{
    if (m_headingButton) {
        // Looking at m_picked alone is enough, because the button exists only when the options
        // bring no ticket.
        const bool red = m_marking && !m_picked;
        m_headingButton->setStyleSheet(
            QStringLiteral("color: %1;").arg(colourCss(red ? missing : TasksStyle::accent)));
    }
    if (!m_ticketText)
        return;
    const std::optional<TaskTicketRef> ticket = ticketInUse();
    if (!ticket) {
        m_ticketText->setAlignment(Qt::AlignCenter);
        m_ticketText->setTextFormat(Qt::PlainText);
        m_ticketText->setText(m_deps.text(TaskText::noTicketChosen));
        m_ticketText->setStyleSheet(
            QStringLiteral("color: %1;").arg(colourCss(m_marking ? missing : quiet)));
        return;
    }
    m_ticketText->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // From here the label shows HTML, so the ticket's name is escaped below and a less-than sign
    // in it appears as text instead of starting a tag.
    OutsideText::markSanitisedHtml(m_ticketText);
    // Removes the grey or red colour left from the state without a ticket.
    m_ticketText->setStyleSheet({});
    m_ticketText->setText(m_deps.text(TaskText::name) + QStringLiteral(": <b>") +
                          ticket->name.toHtmlEscaped() + QStringLiteral("</b><br>") +
                          m_deps.text(TaskText::code) + QStringLiteral(": #") +
                          QString::number(ticket->id));
}

// Replaces the receiver, followers, priority and group fields with new ones made from the current
// lists. It runs once from buildBody() and again on each state change of the items, so earlier
// choices are put back from the members. The field pointers are reassigned too; older ones must
// not be kept across a call.
void TaskCreating::buildOptionFields()
{
    QVBoxLayout *column = task_form::clearSlot(m_optionsSlot);
    const TaskItemsLists lists =
        m_deps.items ? taskItemsOf(m_deps.items->state()) : TaskItemsLists{};
    // The starting choices come once, from the lists present when the fields first appear.
    const bool first = !m_initialApplied;
    m_initialApplied = true;

    NormalTextField::Params receiver = task_form::receiverParams(m_deps, lists.owners);
    if (first) {
        // The user named in the options comes first, then the signed-in user, and -1 stands for
        // nobody. With a userId of 7 the field starts at 7 whoever is signed in.
        receiver.initialValue =
            m_options.userId.value_or(m_deps.shell ? m_deps.shell->signedInUserId() : -1);
    } else if (m_idReceiver != -1) {
        receiver.initialValue = m_idReceiver;
    }
    // A field rebuilt after a failed attempt has to show its mark again, as the new widget knows
    // nothing of the old one's state.
    receiver.isInvalid = m_marking && m_idReceiver == -1;
    receiver.onSelected = [this](const QVariant &value) {
        m_idReceiver = task_form::idOf(value);
        markErrors();
    };
    m_receiverField = new NormalTextField(m_sy, m_sx, std::move(receiver));
    column->addWidget(m_receiverField);

    NormalTextField::Params followers = task_form::followersParams(m_deps, lists.owners);
    // Followers are optional: they are restored on a rebuild but neither marked nor checked before
    // sending.
    followers.initialValues = m_idFollowers;
    followers.onMultiSelected = [this](const QList<int> &ids) { m_idFollowers = ids; };
    m_followersField = new NormalTextField(m_sy, m_sx, std::move(followers));
    column->addWidget(m_followersField);

    NormalTextField::Params priority = task_form::priorityParams(m_deps, lists.priorities);
    // A choice already made wins on every rebuild. The first priority is proposed only on the
    // first build, and only if the list has one, since first() needs an element.
    if (m_idPriority != -1)
        priority.initialValue = m_idPriority;
    else if (first && !lists.priorities.isEmpty())
        priority.initialValue = lists.priorities.first().id;
    priority.isInvalid = m_marking && m_idPriority == -1;
    priority.onSelected = [this](const QVariant &value) {
        m_idPriority = task_form::idOf(value);
        markErrors();
    };
    m_priorityField = new NormalTextField(m_sy, m_sx, std::move(priority));
    column->addWidget(m_priorityField);

    NormalTextField::Params group = task_form::groupParams(m_deps, lists.groups);
    // Same rule as for the priority, but the proposal is taken from the items prepared by
    // groupParams(), so it matches the first entry the field offers.
    if (m_idTaskGroup != -1)
        group.initialValue = m_idTaskGroup;
    else if (first && !group.items.empty())
        group.initialValue = group.items.front().id;
    group.isInvalid = m_marking && m_idTaskGroup == -1;
    group.onSelected = [this](const QVariant &value) {
        m_idTaskGroup = task_form::idOf(value);
        markErrors();
    };
    m_groupField = new NormalTextField(m_sy, m_sx, std::move(group));
    column->addWidget(m_groupField);
}

// Does nothing until a creation attempt has failed, so a fresh form shows no errors. Afterwards
// the field callbacks call it, and a mark disappears as soon as its value is filled.
void TaskCreating::markErrors()
{
    if (!m_marking)
        return;
    if (m_nameField)
        m_nameField->setInvalid(m_name.isEmpty());
    if (m_contentField)
        m_contentField->setInvalid(m_content.isEmpty());
    if (m_receiverField)
        m_receiverField->setInvalid(m_idReceiver == -1);
    if (m_priorityField)
        m_priorityField->setInvalid(m_idPriority == -1);
    if (m_groupField)
        m_groupField->setInvalid(m_idTaskGroup == -1);
    showTicket();
}

void TaskCreating::startCreating()
{
    // A second tap while a request is running would otherwise create the task twice.
    if (m_busy)
        return;
    const bool ticket = ticketInUse().has_value();
    if (ticket && !m_name.isEmpty() && !m_content.isEmpty() && m_idReceiver != -1 &&
        m_idPriority != -1 && m_idTaskGroup != -1) {
        create();
        return;
    }
    task_form::toastMissing(m_deps);
    // Has to be set before markErrors(), which returns at once while marking is off.
    m_marking = true;
    markErrors();
    if (!m_sections)
        return;
    // The ticket section stands above the fields, so a missing ticket is shown first by scrolling
    // to the top, whatever else is missing.
    if (!ticket) {
        m_scrollTarget = this;
        m_sections->scrollToTop(scrollMs);
        return;
    }
    // The first missing field, in the order of the form.
    QWidget *target = nullptr;
    // With a name but neither content nor receiver, the content field is the target. The last
    // branch needs no test: the ticket and the four values before it are present, so only the
    // group can be missing.
    if (m_name.isEmpty())
        target = m_nameField;
    else if (m_content.isEmpty())
        target = m_contentField;
    else if (m_idReceiver == -1)
        target = m_receiverField;
    else if (m_idPriority == -1)
        target = m_priorityField;
    else
        target = m_groupField;
    m_scrollTarget = target;
    if (target)
        m_sections->scrollToWidget(target, int(m_sy(scrollTop)), scrollMs);
}

void TaskCreating::setBusy(bool busy)
{
    m_busy = busy;
    if (m_button)
        m_button->setLoading(busy);
}

void TaskCreating::create()
{
    // Leaves before the form becomes busy, so the button does not stay in its loading state.
    if (!m_deps.calls)
        return;
    // Reading the optional without a test relies on startCreating() having found a ticket; other
    // callers would have to check first.
    const TaskTicketRef ticket = *ticketInUse();
    setBusy(true);
    TaskCreatingEntity entity;
    entity.idCustomer = ticket.customerId;
    entity.idFeedback = ticket.id;
    entity.name = m_name;
    entity.note = m_content;
    entity.idReceiver = m_idReceiver;
    entity.idFollowers = m_idFollowers;
    entity.idPriority = m_idPriority;
    entity.idTaskGroup = m_idTaskGroup;
    entity.isOvertime = m_isOvertime;
    entity.files = m_files;
    entity.images = m_images;
    // The form can be destroyed while the request is pending; this pointer then turns null. The
    // calls, shell, texts and entity are captured as copies, so the coroutine does not need the
    // form to reach them.
    QPointer<TaskCreating> self(this);
    auto calls = m_deps.calls;
    auto shell = m_deps.shell;
    const TaskFormsDeps texts = m_deps;
    spawn(
        [self, calls, shell, texts, entity, ticket]() -> QCoro::Task<> {
            // Stays empty when the request throws, which is how the code after the try block tells
            // failure from success.
            std::optional<Task> created;
            try {
                auto request = calls->create(entity);
                Task task = co_await request;
                created = std::move(task);
            } catch (const std::exception &error) {
                qWarning().noquote() << "[Tasks] the task could not be created:" << error.what();
            }
            if (!created) {
                // The failure is reported even if the form is gone; only releasing the button
                // depends on the form, and the input stays there for another try.
                MyToast::show(texts.text(TaskText::unachievable), MyToastType::fail);
                if (self)
                    self->setBusy(false);
                co_return;
            }
            // When the user closed the form meanwhile, nothing more happens here.
            if (!self)
                co_return;
            self->setBusy(false);
            // The new task is announced while the form is still open, and only then is the form
            // closed.
            if (shell)
                shell->announceCreated(ticket.id, *created);
            SheetClosing::close(self);
            // Uses the copied texts, not the form's, because the form may be gone once it has been
            // closed.
            MyToast::show(texts.text(TaskText::taskCreated));
        },
        QStringLiteral("task creation"));
}

} // namespace zara::tasks
