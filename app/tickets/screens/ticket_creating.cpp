/*
 * Shows the form for a new ticket, checks it and sends it. The body is built at the first show;
 * from then on m_values holds the choices and typed text, m_customer holds the customer, and the
 * widgets are redrawn from these two. Selecting a category, a related category or a process unit
 * clears the choices that depend on it and asks the items bloc for the matching lists, whose
 * arrival runs showOptions(). The create button leads to startCreating(), which either marks what
 * is missing and scrolls there or hands over to create(), where the request runs on even if the
 * form is closed.
 */
#include "tickets/screens/ticket_creating.h"

#include "platform/guarded_zone.h"
#include "shared_screens/hide_phone_number.h"
#include "shared_screens/my_dashboard_bottom_sheet.h"
#include "shared_screens/phone_mask.h"
#include "tickets/localization/ticket_texts.h"
#include "tickets/screens/ticket_detail.h"
#include "tickets/screens/ticket_form_kit.h"
#include "tickets/screens/tickets_style.h"
#include "tickets/ticket_calls.h"
#include "tickets/ticket_items_bloc.h"
#include "tickets/ticket_shell.h"
#include "ui/assets/picture_widget.h"
#include "ui/buttons/box_button.h"
#include "ui/forms/normal_text_field_cs_view.h"
#include "ui/navigation/navigator.h"
#include "ui/navigation/page_transition.h"
#include "ui/navigation/route.h"
#include "ui/pickers/files_and_images_picker.h"
#include "ui/scaffold/my_scaffold.h"
#include "ui/scaffold/pinned_sections.h"
#include "ui/scaffold/scroll_controller.h"
#include "ui/sizing/static_relative_builder.h"
#include "ui/theme/app_colors.h"
#include "ui/theme/app_fonts.h"
#include "ui/toast/my_toast.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

namespace zara::tickets {

using namespace ticket_form;

// A customer passed in the options opens the customer section expanded; otherwise it starts
// collapsed with a hint.
TicketCreating::TicketCreating(TicketScreenDeps deps, Options options, QWidget *parent)
    : QWidget(parent)
    , m_deps(std::move(deps))
    , m_options(std::move(options))
    , m_customer(m_options.customer)
    , m_expanded(m_options.customer.has_value())
{
    setObjectName(QStringLiteral("TicketCreating"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Called ahead of the form, which is built only at the first show; applyPresets() then works
    // with whatever lists have come in by that time.
    askItems(m_deps);
}

// Looks a field up by its visible title, so the caller has to pass the wording of the active
// language.
NormalTextField *TicketCreating::field(const QString &title) const
{
    return fieldTitled(this, title);
}

void TicketCreating::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A widget gets a show event each time it reappears. Without this flag a second scaffold would
    // be added beside the first.
    if (m_built)
        return;
    m_built = true;
    MyScaffold::Options frame;
    frame.builder = [this](QWidget *context, double, double, const RelativeUnit &sy,
                           const RelativeUnit &sx) { return buildBody(context, sy, sx); };
    frame.backgroundColor = AppColors::of(AppColors::transparent);
    // In a sheet the scaffold brings only its content: no title, no tap on the bar and no
    // backdrop.
    if (m_options.inSheet) {
        frame.contentOnly = true;
        layout()->addWidget(new MyScaffold(std::move(frame)));
        return;
    }
    frame.title = m_deps.text(TicketText::ticketCreating);
    // m_sections is created by the builder, so it is looked up when the bar is tapped and not
    // captured here.
    frame.onTapAppBar = [this](QWidget *) {
        if (m_sections)
            m_sections->scrollToTop(tickets_style::formScrollMs);
    };
    layout()->addWidget(new TicketFormBackdrop(new MyScaffold(std::move(frame))));
}

// Creates the sections from top to bottom, then fills them. The presets come before showOptions()
// so that the first drawing already has the preset choices, and renderCustomer() puts the first
// content into the still empty customer body.
QWidget *TicketCreating::buildBody(QWidget *context, const RelativeUnit &sy, const RelativeUnit &sx)
{
    using namespace tickets_style;
    StaticRelativeBuilder units(this);
    // Units taken from this widget, kept apart from the scaffold's sy; startCreating() measures
    // its scroll margin with them.
    m_windowSy = units.syFunction();
    m_sy = sy;
    m_sx = sx;
    const PermissionsChecker rights =
        m_deps.shell ? m_deps.shell->permissions() : PermissionsChecker{};
    // With both rights the band is told to offer both ways to a customer. With exactly one of
    // them, the != below puts a single button in the section header instead, and with neither
    // right there is no header button.
    const bool both = rights.createCustomer && rights.listCustomer;

    m_sections = new PinnedSections(context);
    m_sections->setObjectName(QStringLiteral("TicketFormSections"));
    if (m_options.scrollController)
        m_options.scrollController->attach(m_sections);
    const double radius = sy(formSectionRadius);

    // The band has to stay the first section added, because the scroll handler below knows it as
    // section 0.
    m_band = new TicketCustomerBand(
        sy, m_deps, both, [this] { showCustomerCreating(); }, [this] { showCustomerList(); });
    m_sections->addSection(nullptr, m_band, AppColors::of(brand), 0);

    if (rights.createCustomer != rights.listCustomer) {
        m_headerButton = customerHeaderButton(
            sy, rights.createCustomer, [this] { showCustomerCreating(); },
            [this] { showCustomerList(); });
    }
    m_customerBody = sectionBody(sy, sx);
    m_customerBody->setObjectName(QStringLiteral("TicketCustomerBody"));
    m_sections->addSection(
        sectionHeader(sy, m_deps.text(TicketText::customerInformation), m_headerButton),
        m_customerBody, AppColors::of(white), radius);
    m_sections->addSection(sectionHeader(sy, m_deps.text(TicketText::ticketInformation)),
                           ticketSection(sy, sx), AppColors::of(formGrey), radius);

    BoxButton::Options button;
    button.label = m_deps.text(TicketText::create);
    m_button = new BoxButton([this] { startCreating(); }, sx, sy, button);
    m_button->setObjectName(QStringLiteral("TicketCreateButton"));
    m_sections->addSection(nullptr, buttonBand(sy, sx, m_button), AppColors::of(white), 0);
    // The band is also the context object, so the connection ends when the band is destroyed.
    connect(m_sections, &PinnedSections::sectionScrolled, m_band, [this](int section, double f) {
        if (section == 0 && m_band)
            m_band->setScrolled(f);
    });

    applyPresets();
    // Later lists only renew the options on offer; what is selected is still read from m_values.
    if (m_deps.items)
        m_deps.items->listen(this, [this](const TicketItemsState &) { showOptions(); });
    showOptions();
    renderCustomer();
    return m_sections;
}

// The flags are easy to swap at a call: they run searchable, multiple, required, hideWhenEmpty.
// The ticket type passes false, false, true, false, which makes it a plain single choice that is
// required and stays visible without options.
TicketChoiceSlot *TicketCreating::choice(TicketText title, TicketText hint, bool searchable,
                                         bool multiple, bool required, bool hideWhenEmpty,
                                         std::function<void(const QVariant &)> onSelected)
{
    NormalTextField::Params params;
    params.type =
        searchable ? NormalTextFieldType::comboboxWithSearch : NormalTextFieldType::combobox;
    params.title = m_deps.text(title);
    params.hintText = m_deps.text(hint);
    params.isMultiple = multiple;
    // A required field starts with isInvalid set to false, while an optional one leaves it unset.
    // markRequired() switches the mark on later.
    if (required)
        params.isInvalid = false;
    params.onSelected = std::move(onSelected);
    return new TicketChoiceSlot(m_sy, m_sx, std::move(params), true, hideWhenEmpty);
}

QWidget *TicketCreating::ticketSection(const RelativeUnit &sy, const RelativeUnit &sx)
{
    QWidget *body = sectionBody(sy, sx);
    // The cast relies on sectionBody() giving its widget a QVBoxLayout; another layout there would
    // break this without a compile error.
    auto *column = static_cast<QVBoxLayout *>(body->layout());
    // Both helpers below take a pointer to a member of the entity and write what the field reports
    // into it: with &TicketCreatingEntity::name, typed text lands in m_values.name. The stored
    // callbacks copy that pointer, because they run long after this method has returned.
    const auto text = [&](TicketText title, TicketText hint, bool multiple,
                          QString TicketCreatingEntity::*value, bool required) {
        NormalTextField::Params params;
        params.type = NormalTextFieldType::speakToText;
        params.title = m_deps.text(title);
        params.hintText = m_deps.text(hint);
        params.isMultiple = multiple;
        if (required)
            params.isInvalid = false;
        params.onChanged = [this, value](const QString &typed) { m_values.*value = typed; };
        return new NormalTextFieldCsView(sy, sx, NormalTextFieldType1::speakToText,
                                         std::move(params));
    };
    const auto date = [&](TicketText title, TicketText hint, QString TicketCreatingEntity::*value) {
        NormalTextField::Params params;
        params.type = NormalTextFieldType::datePicker;
        params.title = m_deps.text(title);
        params.hintText = m_deps.text(hint);
        // The moment may be empty, and formDate() gets it as it is, so the stored text is replaced
        // on each report from the picker.
        params.onDateChanged = [this, value](const std::optional<QDateTime> &moment) {
            m_values.*value = formDate(moment);
        };
        return new NormalTextFieldCsView(sy, sx, NormalTextFieldType1::datePicker,
                                         std::move(params));
    };

    column->addWidget(text(TicketText::ticketName, TicketText::inputTicketName, false,
                           &TicketCreatingEntity::name, false));
    m_type = choice(TicketText::ticketType, TicketText::inputTicketType, false, false, true, false,
                    [this](const QVariant &v) { m_values.idType = idOf(v); });
    // Built by hand because choice() passes on a single QVariant, while this field reports a whole
    // list of ids. Each report replaces the earlier list.
    m_followers = new TicketChoiceSlot(
        sy, sx,
        [&] {
            NormalTextField::Params params;
            params.type = NormalTextFieldType::comboboxWithSearch;
            params.isMultiple = true;
            params.title = m_deps.text(TicketText::followers);
            params.hintText = m_deps.text(TicketText::chooseFollowers);
            params.onMultiSelected = [this](const QList<int> &ids) { m_values.idFollowers = ids; };
            return params;
        }(),
        true, false);
    // An answer without an id is dropped here and the category stays as it was, whereas in the
    // ticket type field the same answer clears the value. The related category and the process
    // unit behave like the category.
    m_category = choice(TicketText::serviceCategory, TicketText::chooseServiceCategory, false,
                        false, true, false, [this](const QVariant &v) {
                            if (auto id = idOf(v))
                                onServiceCategorySelected(*id);
                        });
    m_related =
        choice(TicketText::relatedServiceCategories, TicketText::chooseRelatedServiceCategories,
               false, false, false, true, [this](const QVariant &v) {
                   if (auto id = idOf(v))
                       onRelatedServiceCategorySelected(*id);
               });
    // Like the related categories above, the reasons depend on an earlier choice, so both slots
    // are created with hideWhenEmpty set.
    m_reason =
        choice(TicketText::serviceReason, TicketText::chooseServiceReason, false, false, false,
               true, [this](const QVariant &v) { m_values.idServiceReason = idOf(v); });
    m_unit = choice(TicketText::processUnit, TicketText::chooseProcessUnit, false, false, true,
                    false, [this](const QVariant &v) {
                        if (auto id = idOf(v))
                            onProcessUnitSelected(*id);
                    });
    m_owner = choice(TicketText::owner, TicketText::chooseOwner, true, false, true, false,
                     [this](const QVariant &v) { m_values.idOwner = idOf(v); });
    // The casts give the braced list a single element type. Its order is the order on screen.
    for (QWidget *slot : {static_cast<QWidget *>(m_type), static_cast<QWidget *>(m_followers),
                          static_cast<QWidget *>(m_category), static_cast<QWidget *>(m_related),
                          static_cast<QWidget *>(m_reason), static_cast<QWidget *>(m_unit),
                          static_cast<QWidget *>(m_owner)})
        column->addWidget(slot);

    auto *dates = new QHBoxLayout;
    dates->setSpacing(column->spacing());
    dates->addWidget(date(TicketText::appointmentDate, TicketText::chooseAppointmentDate,
                          &TicketCreatingEntity::dateAppoint),
                     1);
    dates->addWidget(
        date(TicketText::deadline, TicketText::chooseDeadline, &TicketCreatingEntity::dateDue), 1);
    column->addLayout(dates);
    // Kept in a member, unlike the other text fields, because it is the one that markRequired()
    // marks and startCreating() may scroll to.
    m_content = text(TicketText::content, TicketText::inputTicketContent, true,
                     &TicketCreatingEntity::content, true);
    column->addWidget(m_content);
    column->addWidget(new FilesAndImagesPicker(
        sy, sx, QMarginsF(), [this](const QStringList &images) { m_values.images = images; },
        [this](const QStringList &files) { m_values.files = files; }, dialogsOf(m_deps)));
    m_priority = choice(TicketText::priority, TicketText::choosePriority, false, false, true, false,
                        [this](const QVariant &v) { m_values.idPriority = idOf(v); });
    m_channel =
        choice(TicketText::contactChannel, TicketText::chooseContactChannel, false, false, false,
               false, [this](const QVariant &v) { m_values.idContactChannel = idOf(v); });
    m_status = choice(TicketText::status, TicketText::chooseStatus, false, false, true, false,
                      [this](const QVariant &v) { m_values.idStatus = idOf(v); });
    for (QWidget *slot : {static_cast<QWidget *>(m_priority), static_cast<QWidget *>(m_channel),
                          static_cast<QWidget *>(m_status)})
        column->addWidget(slot);
    column->addWidget(text(TicketText::solution, TicketText::inputSolution, true,
                           &TicketCreatingEntity::solution, false));
    return body;
}

// Fills in the first choices before the user touches the form. The category and the process unit
// go through the same methods as a user's choice, so their dependent lists are requested as well.
void TicketCreating::applyPresets()
{
    if (!m_deps.items)
        return;
    // Once, against the lists as they stand now; lists that arrive later change no choice.
    const TicketItemsLists lists = ticketItemsOf(m_deps.items->state());
    if (!lists.types.isEmpty())
        m_values.idType = lists.types.first().id;
    if (auto first = lists.serviceCategories.isEmpty()
                         ? std::nullopt
                         : idOf(options(lists.serviceCategories).front().id))
        onServiceCategorySelected(*first);
    if (!lists.priorities.isEmpty())
        m_values.idPriority = lists.priorities.first().id;
    // Set to 1 without looking at the status list, so the form has a status even before that list
    // arrives.
    m_values.idStatus = 1;
    const TicketStaff staff = m_deps.shell ? m_deps.shell->staff() : TicketStaff{};
    // A unit given in the options comes before the first unit of the staff member; with neither,
    // the field stays open.
    if (m_options.processUnit)
        onProcessUnitSelected(m_options.processUnit->id);
    else if (!staff.processUnits.isEmpty())
        onProcessUnitSelected(staff.processUnits.first().id);
    // The lists are read again because selecting the unit may have changed the owners since the
    // first copy was taken. The owner must come after the unit, as onProcessUnitSelected() clears
    // it, and the given user is taken only if the owner list holds them at this moment.
    const TicketItemsLists now = ticketItemsOf(m_deps.items->state());
    if (m_options.userId && holds(options(now.processUnitOwners), *m_options.userId))
        m_values.idOwner = m_options.userId;
}

void TicketCreating::showOptions()
{
    // Without items or before ticketSection() has run there is nothing to fill.
    if (!m_deps.items || !m_type)
        return;
    const TicketItemsLists &lists = ticketItemsOf(m_deps.items->state());
    m_type->setOptions(options(lists.types), m_values.idType);
    // No followers are passed as no selection at all, not as an empty list.
    m_followers->setOptions(options(lists.users),
                            m_values.idFollowers.isEmpty()
                                ? std::nullopt
                                : std::optional<QList<int>>(m_values.idFollowers));
    m_category->setOptions(options(lists.serviceCategories), m_values.idServiceCategory);
    m_related->setOptions(options(lists.relatedServiceCategories), m_values.idRelated);
    m_reason->setOptions(options(lists.serviceReasons), m_values.idServiceReason);
    m_unit->setOptions(options(lists.processUnits), m_values.idProcessUnit);
    m_owner->setOptions(options(lists.processUnitOwners), m_values.idOwner);
    m_priority->setOptions(options(lists.priorities), m_values.idPriority);
    m_channel->setOptions(options(lists.contactChannels), m_values.idContactChannel);
    m_status->setOptions(options(lists.statuses), m_values.idStatus);
}

void TicketCreating::onServiceCategorySelected(int id)
{
    // Selecting the same category again must not wipe what depends on it. With category 3 and
    // related category 7 chosen, another 3 changes nothing, while a 4 clears the 7 and the reason
    // and asks for the related categories of 4.
    if (m_values.idServiceCategory == id)
        return;
    m_values.idServiceCategory = id;
    // The parts and details of another category no longer apply.
    m_values.idRelated.reset();
    m_values.idServiceReason.reset();
    // Sent after the values are settled, so a redraw caused by the event reads the new category
    // and no stale dependent choice. The two methods below keep the same order.
    if (m_deps.items)
        m_deps.items->add(GetRelatedServiceCategoriesEvent{id});
}

void TicketCreating::onRelatedServiceCategorySelected(int id)
{
    if (m_values.idRelated == id)
        return;
    m_values.idRelated = id;
    // Reasons belong to the related category, so the old one goes; the category above it stays.
    m_values.idServiceReason.reset();
    if (m_deps.items)
        m_deps.items->add(GetServiceReasonsEvent{id});
}

void TicketCreating::onProcessUnitSelected(int id)
{
    if (m_values.idProcessUnit == id)
        return;
    m_values.idProcessUnit = id;
    // The owner is picked from the people of the unit, so a new unit empties this required field
    // until another owner is chosen.
    m_values.idOwner.reset();
    if (m_deps.items)
        m_deps.items->add(GetProcessUnitOwnersEvent{id});
}

// Both ways to a customer, the list and the creating form, end here. The section is redrawn but
// stays expanded or collapsed as it was.
void TicketCreating::chooseCustomer(const customers::Customer &customer)
{
    m_customer = customer;
    renderCustomer();
}

void TicketCreating::toggleCustomer()
{
    m_expanded = !m_expanded;
    renderCustomer(true);
}

void TicketCreating::showCustomerList()
{
    pickCustomer(this, [this](const customers::Customer &customer) { chooseCustomer(customer); });
}

void TicketCreating::showCustomerCreating()
{
    createCustomer(this, [this](const customers::Customer &customer) { chooseCustomer(customer); });
}

// Replaces the whole content of the customer section with new widgets on each call. Nothing is
// lost by that, since its fields are read-only and come from m_customer.
void TicketCreating::renderCustomer(bool animate)
{
    using namespace tickets_style;
    if (!m_customerBody)
        return;
    QVBoxLayout *column = switchBody(m_customerBody, new QWidget, animate);
    const TicketStaff staff = m_deps.shell ? m_deps.shell->staff() : TicketStaff{};
    const bool missing = !m_customer;
    // The header button turns red only after a failed attempt to create and while no customer is
    // chosen; the next redraw with a customer brings back the brand colour.
    if (m_headerButton) {
        if (auto *picture = m_headerButton->findChild<PictureWidget *>())
            picture->setTint(QColor::fromRgba(m_validating && missing ? invalidRed : brand));
    }
    const auto arrow = [&](bool up) {
        auto *button = iconButton(m_sy,
                                  up ? QStringLiteral("assets/icons/icon_drop_up.png")
                                     : QStringLiteral("assets/icons/icon_dropdown.png"),
                                  AppColors::black, [this] { toggleCustomer(); });
        button->setObjectName(QStringLiteral("TicketCustomerArrow"));
        column->addWidget(button, 0, Qt::AlignHCenter);
    };
    if (m_expanded) {
        // Expanded without a customer, the section still shows its five fields, filled from an
        // empty one.
        const customers::Customer shown = m_customer.value_or(customers::Customer{});
        const auto readOnly = [&](TicketText title, TicketText hint, const QString &value,
                                  std::optional<bool> invalid) {
            NormalTextField::Params params;
            params.type = NormalTextFieldType::text;
            params.title = m_deps.text(title);
            params.hintText = m_deps.text(hint);
            params.initialText = value;
            params.isEditable = false;
            params.isInvalid = invalid;
            column->addWidget(new NormalTextFieldCsView(m_sy, m_sx, NormalTextFieldType1::text,
                                                        std::move(params)));
        };
        // A customer may have fewer numbers than there are fields: with one phone number, index 0
        // gives that number, masked according to hidePhone, and index 1 gives an empty text.
        const auto masked = [&](int index) {
            return shown.phone.size() > index
                       ? maskPhoneNumber(shown.phone.at(index), staff.hidePhone)
                       : QString();
        };
        readOnly(TicketText::customerCode, TicketText::inputCustomerCode, shown.customerCode,
                 std::nullopt);
        // The name and the main number pass a plain bool, so they are marked once validation is on
        // and they are empty. The fields given nullopt take no part in validation.
        readOnly(TicketText::customerName, TicketText::inputCustomerName, shown.name,
                 m_validating && shown.name.isEmpty());
        readOnly(TicketText::mainPhoneNumber, TicketText::inputMainPhoneNumber, masked(0),
                 m_validating && shown.phone.isEmpty());
        readOnly(TicketText::secondaryPhoneNumber, TicketText::inputSecondaryPhoneNumber, masked(1),
                 std::nullopt);
        readOnly(TicketText::email, TicketText::inputEmail, shown.email, std::nullopt);
        arrow(true);
        return;
    }
    // Collapsed, the section shows either the hint, which knows about validation too, or short
    // lines about the chosen customer.
    if (!m_customer) {
        column->addWidget(customerHint(m_deps, m_sy, m_validating));
        arrow(false);
        return;
    }
    addCustomerLines(column, m_deps, m_sy, *m_customer, staff.hidePhone);
    arrow(false);
}

void TicketCreating::markRequired()
{
    // Sets the mark in both directions, so a field filled since the last attempt loses its mark
    // when this runs again.
    const auto mark = [this](TicketChoiceSlot *slot, const std::optional<int> &value) {
        if (slot)
            slot->setInvalid(m_validating && !value);
    };
    mark(m_type, m_values.idType);
    mark(m_category, m_values.idServiceCategory);
    mark(m_unit, m_values.idProcessUnit);
    mark(m_owner, m_values.idOwner);
    mark(m_priority, m_values.idPriority);
    mark(m_status, m_values.idStatus);
    if (m_content)
        m_content->setInvalid(m_validating && m_values.content.isEmpty());
}

void TicketCreating::startCreating()
{
    // A second press while a request is under way would create the ticket twice.
    if (m_sending)
        return;
    // A customer without a phone number counts as missing.
    const bool customerReady = m_customer && !m_customer->phone.isEmpty();
    // The first missing value, in the order the form checks them.
    const std::pair<bool, QWidget *> checks[] = {
        {m_values.idType.has_value(), m_type},
        {m_values.idServiceCategory.has_value(), m_category},
        {m_values.idProcessUnit.has_value(), m_unit},
        {m_values.idOwner.has_value(), m_owner},
        {!m_values.content.isEmpty(), m_content},
        {m_values.idPriority.has_value(), m_priority},
        {m_values.idStatus.has_value(), m_status},
    };
    QWidget *firstMissing = nullptr;
    for (const auto &[ok, where] : checks) {
        if (!ok) {
            firstMissing = where;
            break;
        }
    }
    if (customerReady && !firstMissing) {
        create();
        return;
    }
    toastMissing(m_deps);
    // Worked out before m_expanded changes, otherwise it would always be false. The redraw is
    // animated only when this press opens the section.
    const bool expanding = !customerReady && !m_expanded;
    if (!customerReady)
        m_expanded = true;
    // Must be on before the two redraws below, because both draw their marks from it.
    m_validating = true;
    markRequired();
    // The customer section changes only where the customer is missing something it shows.
    if (!customerReady || (m_expanded && m_customer->name.isEmpty()))
        renderCustomer(expanding);
    if (!m_sections)
        return;
    // With the customer in order the form scrolls to the missing field; otherwise it goes to the
    // top, near the customer section.
    if (customerReady && firstMissing) {
        // Once the sections stand again with the marks drawn.
        const RelativeUnit unit = m_windowSy ? m_windowSy : m_sy;
        const int margin = int(unit(tickets_style::requiredScrollTop));
        QPointer<QWidget> target(firstMissing);
        // The timer is tied to the sections and the target is a guarded pointer, as either may be
        // gone by the time it fires.
        QTimer::singleShot(0, m_sections, [sections = m_sections, target, margin] {
            if (sections && target)
                sections->scrollToWidget(target, margin, tickets_style::formScrollMs);
        });
    } else {
        m_sections->scrollToTop(tickets_style::formScrollMs);
    }
}

// Expects a chosen customer, which startCreating() has checked, since m_customer is dereferenced
// without a test. The button shows loading until the answer or the failure is in.
void TicketCreating::create()
{
    if (!m_deps.calls)
        return;
    m_sending = true;
    if (m_button)
        m_button->setLoading(true);
    // The request works on a copy, so edits made while it runs do not reach it.
    TicketCreatingEntity entity = m_values;
    entity.customer = *m_customer;
    // The form may be closed before the answer comes. The coroutine therefore holds its own copies
    // of what it needs and touches the form only after testing this pointer.
    QPointer<TicketCreating> self(this);
    auto calls = m_deps.calls;
    auto shell = m_deps.shell;
    const TicketScreenDeps deps = m_deps;
    spawn(
        [self, calls, shell, deps, entity]() -> QCoro::Task<> {
            // Stays empty if the call throws, which is how the code after the try block tells
            // failure from success.
            std::optional<Ticket> created;
            try {
                auto request = calls->create(entity);
                Ticket answer = co_await request;
                created = answer;
            } catch (const std::exception &error) {
                qWarning().noquote()
                    << "[Tickets] the ticket could not be created:" << error.what();
            }
            // The message appears even if the form is gone. If it is still open, it keeps its
            // input and accepts another press.
            if (!created) {
                MyToast::show(deps.text(TicketText::unachievable), MyToastType::fail);
                if (self) {
                    self->m_sending = false;
                    if (self->m_button)
                        self->m_button->setLoading(false);
                }
                co_return;
            }
            if (self) {
                self->m_sending = false;
                if (self->m_button)
                    self->m_button->setLoading(false);
                if (shell)
                    shell->goToMyCreatedTicket();
                // Copied first, because closing the route may destroy the form together with its
                // options. After that only the copy and the created ticket are used.
                auto onCreated = self->m_options.onCreated;
                if (onCreated) {
                    closeRouteOf(self);
                    onCreated(*created);
                } else {
                    Navigator *navigator = Navigator::of(self);
                    Route *own = nullptr;
                    if (navigator) {
                        // Looks for the route whose view is this form or contains it, for the form
                        // may sit deep inside the page.
                        for (Route *route : navigator->routes()) {
                            QWidget *view = route->view();
                            if (view && (view == self.data() || view->isAncestorOf(self)))
                                own = route;
                        }
                    }
                    auto *detail = new PageTransition(new TicketDetail(deps, *created, {}),
                                                      PageTransitionType::slideToLeft);
                    // On top of the stack the form's route gives way to the ticket's page through
                    // a push. If another page has opened above it, the route is exchanged in place
                    // and the upper page stays.
                    if (own && navigator->routes().back() == own) {
                        auto replacing = navigator->pushReplacement(detail);
                        Q_UNUSED(replacing);
                    } else if (own) {
                        navigator->replace(own, detail);
                    } else {
                        // No route was found, so nothing has taken over the new page and it has to
                        // be deleted here.
                        delete detail;
                    }
                }
            }
            // Shown for each created ticket, also when the form was closed in the meantime.
            MyToast::show(deps.text(TicketText::ticketCreated));
        },
        QStringLiteral("ticket creating"));
}

} // namespace zara::tickets
