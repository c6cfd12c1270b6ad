/*
 * Edits an existing ticket through a form whose working state is m_values. The constructor fills
 * it from the ticket and requests the option lists; the fields are built only on the first show,
 * and their callbacks write back into it. Each new state of the lists runs showOptions, which
 * refills the choices and selects again what m_values holds. The update button goes through
 * updateTicket, which stops on missing values, and then send, which passes the saved ticket to the
 * shell and closes the route.
 */
#include "tickets/screens/ticket_editing_screen.h"

#include "platform/guarded_zone.h"
#include "tickets/localization/ticket_texts.h"
#include "tickets/screens/ticket_form_kit.h"
#include "tickets/screens/tickets_style.h"
#include "tickets/ticket_calls.h"
#include "tickets/ticket_items_bloc.h"
#include "tickets/ticket_shell.h"
#include "ui/buttons/box_button.h"
#include "ui/forms/normal_text_field_cs_view.h"
#include "ui/pickers/files_and_images_picker.h"
#include "ui/scaffold/my_scaffold.h"
#include "ui/scaffold/pinned_sections.h"
#include "ui/theme/app_colors.h"
#include "ui/toast/my_toast.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace zara::tickets {

using namespace ticket_form;

namespace {

// The id is a JSON value, so it is read only when it is an integer. Null or a string such as "12"
// gives -1, which this form uses for "nothing chosen".
int idOfRecord(const IdName &record)
{
    return record.id.is_number_integer() ? record.id.get<int>() : -1;
}

} // namespace

TicketEditingScreen::TicketEditingScreen(TicketScreenDeps deps, Ticket ticket, QWidget *parent)
    : QWidget(parent)
    , m_deps(std::move(deps))
    , m_ticket(std::move(ticket))
{
    setObjectName(QStringLiteral("TicketEditingScreen"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_values.idFeedback = m_ticket.id;
    m_values.name = m_ticket.info.name;
    // Ids below 1 become -1 so that showOptions selects nothing and markRequired sees the field as
    // empty.
    m_values.idType = m_ticket.type.id >= 1 ? m_ticket.type.id : -1;
    QList<int> followers;
    for (const User &user : m_ticket.users.related)
        followers << int(user.id);
    m_values.idFollowers = followers;
    // The ticket's own category and owner, not the list's first entry and the signed-in user.
    const int category = idOfRecord(m_ticket.serviceCategory);
    m_values.idServiceCategory = category >= 1 ? category : -1;
    m_values.idProcessUnit = m_ticket.processUnit.id;
    m_values.idOwner = m_ticket.idOwner;
    m_values.dateDue = parseDate(m_ticket.time.deadline);
    m_values.dateAppoint = parseDate(m_ticket.time.appointedAt);
    m_values.content = m_ticket.info.content;
    m_values.idPriority = m_ticket.priority.id;
    m_values.idContactChannel = 0;
    m_values.idRelated = 0;
    m_values.idStatus = m_ticket.info.status.id;
    // The lists are requested before the form exists. Owners depend on the process unit, so those
    // of the ticket's own unit are requested here too; otherwise its current owner might have no
    // entry to be selected from.
    if (m_deps.items) {
        m_deps.items->add(GetTicketItemsEvent{});
        m_deps.items->add(GetProcessUnitOwnersEvent{m_ticket.processUnit.id});
        if (category >= 1)
            m_deps.items->add(GetRelatedServiceCategoriesEvent{category});
    }
}

// Turns the ticket's date text into the form's format by dropping the seconds: "2024-05-01
// 14:30:00" becomes "2024-05-01 14:30". Empty text, another layout or an impossible date gives an
// empty string.
QString TicketEditingScreen::parseDate(const QString &text)
{
    if (text.isEmpty())
        return {};
    const QDateTime read = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    return read.isValid() ? read.toString(QStringLiteral("yyyy-MM-dd HH:mm")) : QString();
}

NormalTextField *TicketEditingScreen::field(const QString &title) const
{
    return fieldTitled(this, title);
}

void TicketEditingScreen::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A widget gets a show event each time it is shown again, so the form is built only once; a
    // second build would add another scaffold to the layout. The flag is set before building, so a
    // show event arriving meanwhile finds it set.
    if (m_built)
        return;
    m_built = true;
    MyScaffold::Options frame;
    frame.builder = [this](QWidget *context, double, double, const RelativeUnit &sy,
                           const RelativeUnit &sx) { return buildBody(context, sy, sx); };
    frame.backgroundColor = AppColors::of(AppColors::transparent);
    frame.title = m_deps.text(TicketText::edit);
    frame.onTapAppBar = [this](QWidget *) {
        // m_sections is set by buildBody, which the scaffold calls through the builder, so it is
        // checked before use.
        if (m_sections)
            m_sections->scrollToTop(tickets_style::formScrollMs);
    };
    layout()->addWidget(new TicketFormBackdrop(new MyScaffold(std::move(frame))));
}

TicketChoiceSlot *TicketEditingScreen::choice(const RelativeUnit &sy, const RelativeUnit &sx,
                                              TicketText title, std::optional<TicketText> hint,
                                              bool searchable, bool required,
                                              std::function<void(const QVariant &)> onSelected)
{
    NormalTextField::Params params;
    params.type =
        searchable ? NormalTextFieldType::comboboxWithSearch : NormalTextFieldType::combobox;
    params.title = m_deps.text(title);
    if (hint)
        params.hintText = m_deps.text(*hint);
    // Required fields start out explicitly as not invalid, and markRequired changes that through
    // setInvalid; other fields keep the default of the parameter.
    if (required)
        params.isInvalid = false;
    params.onSelected = std::move(onSelected);
    return new TicketChoiceSlot(sy, sx, std::move(params), true, false);
}

QWidget *TicketEditingScreen::buildBody(QWidget *context, const RelativeUnit &sy,
                                        const RelativeUnit &sx)
{
    using namespace tickets_style;
    m_sections = new PinnedSections(context);
    m_sections->setObjectName(QStringLiteral("TicketEditingSections"));
    QWidget *body = sectionBody(sy, sx);
    // The cast relies on sectionBody giving its widget a QVBoxLayout. It is unchecked, so another
    // layout type there would be undefined behaviour here.
    auto *column = static_cast<QVBoxLayout *>(body->layout());
    const auto text = [&](TicketText title, bool multiple, const QString &initial,
                          std::function<void(const QString &)> changed) {
        NormalTextField::Params params;
        params.type = NormalTextFieldType::speakToText;
        params.title = m_deps.text(title);
        params.isMultiple = multiple;
        params.initialText = initial;
        params.onChanged = std::move(changed);
        return new NormalTextFieldCsView(sy, sx, NormalTextFieldType1::speakToText,
                                         std::move(params));
    };
    // The callback writes straight through a pointer into m_values. That holds because the field
    // lives inside this screen and m_values is one of its members, so the target must not become a
    // local or temporary value.
    const auto date = [&](TicketText title, TicketText hint, const QString &shown, QString *value) {
        NormalTextField::Params params;
        params.type = NormalTextFieldType::datePicker;
        params.title = m_deps.text(title);
        params.hintText = m_deps.text(hint);
        params.initialText = shown;
        params.onDateChanged = [value](const std::optional<QDateTime> &moment) {
            *value = formDate(moment);
        };
        return new NormalTextFieldCsView(sy, sx, NormalTextFieldType1::datePicker,
                                         std::move(params));
    };

    column->addWidget(text(TicketText::ticketName, false, m_values.name.value_or(QString()),
                           [this](const QString &typed) { m_values.name = typed; }));
    // A selection without a usable id is stored as -1, which counts as empty again.
    m_type = choice(sy, sx, TicketText::ticketType, std::nullopt, false, true,
                    [this](const QVariant &v) { m_values.idType = idOf(v).value_or(-1); });
    // Built by hand because choice() only wires the single-selection callback, while followers
    // report a whole list of ids that replaces the previous one.
    NormalTextField::Params followers;
    followers.type = NormalTextFieldType::comboboxWithSearch;
    followers.isMultiple = true;
    followers.title = m_deps.text(TicketText::followers);
    followers.onMultiSelected = [this](const QList<int> &ids) { m_values.idFollowers = ids; };
    m_followers = new TicketChoiceSlot(sy, sx, std::move(followers), true, false);
    // Category and process unit go through their own methods, since a new value also requests
    // dependent lists. A selection without an id is ignored here, so the earlier value stays.
    m_category = choice(sy, sx, TicketText::serviceCategory, TicketText::chooseServiceCategory,
                        false, true, [this](const QVariant &v) {
                            if (auto id = idOf(v))
                                onServiceCategorySelected(*id);
                        });
    m_unit = choice(sy, sx, TicketText::processUnit, TicketText::chooseProcessUnit, false, true,
                    [this](const QVariant &v) {
                        if (auto id = idOf(v))
                            onProcessUnitSelected(*id);
                    });
    m_owner = choice(sy, sx, TicketText::owner, TicketText::chooseOwner, true, true,
                     [this](const QVariant &v) { m_values.idOwner = idOf(v).value_or(-1); });
    for (QWidget *slot : {static_cast<QWidget *>(m_type), static_cast<QWidget *>(m_followers),
                          static_cast<QWidget *>(m_category), static_cast<QWidget *>(m_unit),
                          static_cast<QWidget *>(m_owner)})
        column->addWidget(slot);
    auto *dates = new QHBoxLayout;
    dates->setSpacing(column->spacing());
    // The field starts with the ticket's own text, while m_values.dateDue already holds the
    // shortened form from parseDate. Picking a date replaces the latter through the pointer.
    dates->addWidget(date(TicketText::deadline, TicketText::chooseDeadline, m_ticket.time.deadline,
                          &m_values.dateDue),
                     1);
    // The appointment the page holds and sends unless another is picked.
    dates->addWidget(date(TicketText::appointmentDate, TicketText::chooseAppointmentDate,
                          m_ticket.time.appointedAt, &m_values.dateAppoint),
                     1);
    column->addLayout(dates);
    column->addWidget(text(TicketText::content, true, m_values.content.value_or(QString()),
                           [this](const QString &typed) { m_values.content = typed; }));
    column->addWidget(new FilesAndImagesPicker(
        sy, sx, QMarginsF(), [this](const QStringList &images) { m_values.images = images; },
        [this](const QStringList &files) { m_values.files = files; }, dialogsOf(m_deps)));
    m_priority = choice(sy, sx, TicketText::priority, std::nullopt, false, false,
                        [this](const QVariant &v) { m_values.idPriority = idOf(v).value_or(-1); });
    // Unlike the other single choices, the contact channel keeps the optional as it is, so no
    // selection is stored as an empty value and not as -1.
    m_channel = choice(sy, sx, TicketText::contactChannel, std::nullopt, false, false,
                       [this](const QVariant &v) { m_values.idContactChannel = idOf(v); });
    m_status = choice(sy, sx, TicketText::status, std::nullopt, false, false,
                      [this](const QVariant &v) { m_values.idStatus = idOf(v).value_or(-1); });
    for (QWidget *slot : {static_cast<QWidget *>(m_priority), static_cast<QWidget *>(m_channel),
                          static_cast<QWidget *>(m_status)})
        column->addWidget(slot);
    // The solution starts empty and is not filled from the ticket; m_values.solution is written
    // when the text changes.
    column->addWidget(text(TicketText::solution, true, QString(),
                           [this](const QString &typed) { m_values.solution = typed; }));
    m_sections->addSection(nullptr, body, AppColors::of(white), sy(formSectionRadius));

    BoxButton::Options button;
    button.label = m_deps.text(TicketText::update);
    m_button = new BoxButton([this] { updateTicket(); }, sx, sy, button);
    m_button->setObjectName(QStringLiteral("TicketEditingButton"));
    m_sections->addSection(nullptr, buttonBand(sy, sx, m_button), AppColors::of(white), 0);

    // Later list changes arrive through the listener, while the direct call below covers lists
    // that were loaded before the form was built. The slots must exist by then, so both come after
    // they are created.
    if (m_deps.items)
        m_deps.items->listen(this, [this](const TicketItemsState &) { showOptions(); });
    showOptions();
    return m_sections;
}

// Runs again for every state of the lists, so it must only read m_values and never reset it: a
// list that arrives late then still gets the right entry selected. It returns early while the
// slots are not built.
void TicketEditingScreen::showOptions()
{
    if (!m_deps.items || !m_type)
        return;
    const TicketItemsLists &lists = ticketItemsOf(m_deps.items->state());
    // Translates the stored marker for the slots: 3 stays 3, while -1 or an empty value becomes no
    // selection.
    const auto held = [](const std::optional<int> &id) {
        return id && *id != -1 ? id : std::nullopt;
    };
    m_type->setOptions(options(lists.types), held(m_values.idType));
    m_followers->setOptions(options(lists.users), m_values.idFollowers);
    m_category->setOptions(options(lists.serviceCategories), held(m_values.idServiceCategory));
    // Until a unit is picked in this form the slot gets no selection, although m_values already
    // holds the ticket's own unit, which is sent if nothing else is picked.
    m_unit->setOptions(options(lists.processUnits),
                       m_unitPicked ? std::optional<int>(m_values.idProcessUnit) : std::nullopt);
    m_owner->setOptions(options(lists.processUnitOwners), held(m_values.idOwner));
    m_priority->setOptions(options(lists.priorities), held(m_values.idPriority));
    m_channel->setOptions(options(lists.contactChannels), m_values.idContactChannel);
    m_status->setOptions(options(lists.statuses), held(m_values.idStatus));
}

void TicketEditingScreen::onServiceCategorySelected(int id)
{
    // Choosing the category already held changes nothing and sends no second request.
    if (m_values.idServiceCategory == id)
        return;
    m_values.idServiceCategory = id;
    if (m_deps.items)
        m_deps.items->add(GetRelatedServiceCategoriesEvent{id});
}

void TicketEditingScreen::onProcessUnitSelected(int id)
{
    // The first pick always goes through, even for the ticket's own unit. With unit 4 and owner 9,
    // picking 4 clears the owner and requests the owners of 4; picking 4 once more does nothing.
    if (m_unitPicked && m_values.idProcessUnit == id)
        return;
    m_unitPicked = true;
    m_values.idProcessUnit = id;
    // Owners belong to a unit, so the old one is dropped and updateTicket refuses to send until
    // another is chosen. It is cleared before the request, so that the refresh following the new
    // list selects no stale owner.
    m_values.idOwner = -1;
    if (m_deps.items)
        m_deps.items->add(GetProcessUnitOwnersEvent{id});
}

void TicketEditingScreen::markRequired()
{
    // A field is marked only once an update has been refused, so a form that was just opened shows
    // no errors. An empty value is treated like -1.
    const auto mark = [this](TicketChoiceSlot *slot, const std::optional<int> &value) {
        if (slot)
            slot->setInvalid(m_validating && value.value_or(-1) == -1);
    };
    mark(m_type, m_values.idType);
    mark(m_category, m_values.idServiceCategory);
    mark(m_unit, m_values.idProcessUnit);
    mark(m_owner, m_values.idOwner);
}

void TicketEditingScreen::updateTicket()
{
    // Ignores further presses while an update is running, so one edit is not sent twice.
    if (m_sending)
        return;
    // Content must not be empty, and owner, priority and status need ids above 0, so both -1 and 0
    // stop the update. A refusal shows the toast, turns on m_validating and only then marks the
    // fields, since markRequired reads that flag.
    if (m_values.content.value_or(QString()).isEmpty() || m_values.idOwner <= 0 ||
        m_values.idPriority <= 0 || m_values.idStatus <= 0) {
        toastMissing(m_deps);
        m_validating = true;
        markRequired();
        return;
    }
    send();
}

void TicketEditingScreen::send()
{
    // sendUpdate receives the address of m_sending, the same flag updateTicket tests, along with
    // the button. The handler tells the shell before closing the route, and without a shell the
    // form still closes.
    sendUpdate(
        this, m_deps, m_values, m_button, &m_sending,
        // The shell is held by the handler: closing the route may delete this screen.
        [this, shell = m_deps.shell](const Ticket &saved) {
            if (shell)
                shell->updateTicketInfo(saved);
            closeRouteOf(this);
        },
        "[Tickets] the ticket could not be updated:", QStringLiteral("ticket editing"));
}

} // namespace zara::tickets
