/*
 * Shows the form for a new customer, collects the input in one entity and sends it to the customer
 * bloc. The fields are built on the first show, and their handlers write each change straight into
 * m_entity, which is what create() checks and sends. Option lists come from the items bloc, the
 * contact channels and the shell, and may arrive or change while the form is open; each refresh
 * passes the chosen ids again. After sending, m_sending marks the bloc's next states as the answer
 * to this form, which either closes it or lets the user try again.
 */
#include "customers/screens/customer_creating.h"

#include "customers/customer_bloc.h"
#include "customers/customer_items_bloc.h"
#include "customers/customer_shell.h"
#include "customers/screens/customer_option_slot.h"
#include "customers/screens/customer_page.h"
#include "customers/screens/customer_rule.h"
#include "customers/screens/customer_screen_texts.h"
#include "customers/screens/customers_style.h"
#include "ui/buttons/box_button.h"
#include "ui/forms/normal_text_field.h"
#include "ui/scaffold/my_scaffold.h"
#include "ui/scaffold/pinned_sections.h"
#include "ui/scaffold/scroll_controller.h"
#include "ui/sizing/keyboard_inset.h"
#include "ui/sizing/static_relative_builder.h"
#include "ui/text/plain_label.h"
#include "ui/theme/app_colors.h"
#include "ui/theme/app_fonts.h"
#include "ui/toast/my_toast.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace zara::customers {

namespace {

// The JSON id may be a number or a text: 7 becomes an integer variant and "7" a string variant.
// Other kinds give an invalid variant, which chosenId() reads as no choice.
FieldOption optionOf(const IdName &item)
{
    const QVariant id = item.id.is_number_integer() ? QVariant(item.id.get<int>())
                        : item.id.is_string()
                            ? QVariant(QString::fromStdString(item.id.get<std::string>()))
                            : QVariant();
    return FieldOption{id, item.name, item.nameVi, item.nameEn};
}

// IdName items also carry Vietnamese and English names, and their id needs converting; the other
// item types have only an id and one name. The order of the list is kept.
template <typename Item> std::vector<FieldOption> optionsOf(const QList<Item> &items)
{
    std::vector<FieldOption> options;
    for (const Item &item : items) {
        if constexpr (std::is_same_v<Item, IdName>)
            options.push_back(optionOf(item));
        else
            options.push_back(FieldOption{QVariant(item.id), item.name, {}, {}});
    }
    return options;
}

// Turns a chosen option back into the integer id the entity stores. 7 and "7" both give 7, while
// "abc" or an invalid variant gives no value. An id of 0 is kept, as it differs from no choice.
std::optional<int> chosenId(const QVariant &value)
{
    bool ok = false;
    const int id = value.toInt(&ok);
    return value.isValid() && ok ? std::optional<int>(id) : std::nullopt;
}

QWidget *sectionHeader(const RelativeUnit &sy, const QString &title)
{
    using namespace customers_style;
    auto *header = new QWidget;
    header->setFixedHeight(int(sy(sectionHeaderHeight)));
    auto *column = new QVBoxLayout(header);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *label = new PlainLabel(title);
    label->setObjectName(QStringLiteral("CustomerSectionTitle"));
    label->setAlignment(Qt::AlignCenter);
    label->setFont(AppFonts::inter(sy(sectionTitleSize), 600));
    // The stretch gives the title all the height the rule leaves, which holds the rule at the
    // lower edge of the fixed-height header.
    column->addWidget(label, 1);
    column->addWidget(new CustomerRule(sy));
    return header;
}

// The body gets a vertical layout, which the section builders and halves() rely on.
QWidget *sectionBody(const RelativeUnit &sy, const RelativeUnit &sx)
{
    using namespace customers_style;
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    const int side = int(sx(formSide));
    column->setContentsMargins(side, int(sy(fieldGap)), side, int(sy(fieldGap)));
    column->setSpacing(int(sy(fieldGap)));
    return body;
}

// Adds a row for two fields side by side at the current end of the body, so the moment of the call
// decides where the row appears. The body must come from sectionBody(): the cast to QVBoxLayout is
// not checked.
QHBoxLayout *halves(QWidget *body)
{
    auto *row = new QHBoxLayout;
    row->setSpacing(body->layout()->spacing());
    static_cast<QVBoxLayout *>(body->layout())->addLayout(row);
    return row;
}

} // namespace

// Makes only an empty layout and asks for the lists; the fields follow in showEvent().
CustomerCreating::CustomerCreating(CustomerScreensDeps deps, Options options, QWidget *parent)
    : QWidget(parent)
    , m_deps(std::move(deps))
    , m_options(std::move(options))
{
    setObjectName(QStringLiteral("CustomerCreating"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The option lists of the form: loaded again when they failed, and, unlike the statistics
    // page alone, also when nothing has loaded them yet.
    if (m_deps.items) {
        // A state of loading or loaded is left alone, so opening the form again does not send
        // another request.
        const CustomerItemsState &items = m_deps.items->state();
        if (std::holds_alternative<CustomerItemsInitial>(items) ||
            std::holds_alternative<CustomerItemsError>(items))
            m_deps.items->add(GetCustomerItemsEvent{});
    }
    if (m_deps.shell)
        m_deps.shell->retryFailedAddressItems();
}

CustomerCreating::~CustomerCreating()
{
    // The address lists live in the shell and outlast the form; without this, the next form could
    // start with the districts and wards of this one's choices.
    if (m_deps.shell)
        m_deps.shell->clearAddressChoices();
}

// Finds a visible field by the start of its title and returns null without a match. The first
// match wins, so a short text such as "Customer" may stand for several fields.
NormalTextField *CustomerCreating::field(const QString &title) const
{
    for (QWidget *child : findChildren<QWidget *>()) {
        auto *field = dynamic_cast<NormalTextField *>(child);
        // isHidden() tells whether a widget was hidden on purpose, so this also works before the
        // window is on screen. The parent is checked too, because a field inside a hidden slot
        // does not count as hidden itself.
        if (field && field->titleLabel() && field->titleLabel()->text().startsWith(title) &&
            !field->isHidden() && field->parentWidget() && !field->parentWidget()->isHidden())
            return field;
    }
    return nullptr;
}

void CustomerCreating::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Show events come again after each hide; without the flag a second form would be added under
    // the first. It is set before building, so a show event during the build does no harm.
    if (m_built)
        return;
    m_built = true;
    MyScaffold::Options frame;
    frame.builder = [this](QWidget *context, double, double, const RelativeUnit &sy,
                           const RelativeUnit &sx) { return buildBody(context, sy, sx); };
    frame.backgroundColor = AppColors::of(AppColors::transparent);
    // In a sheet only the content is wanted, so title, app bar handler and page are left out.
    if (m_options.inSheet) {
        frame.contentOnly = true;
        layout()->addWidget(new MyScaffold(std::move(frame)));
        return;
    }
    frame.title = customerTexts(this).text(CustomerText::customerCreating);
    frame.onTapAppBar = [this](QWidget *) {
        // The sections exist only after buildBody() has run, hence the check.
        if (m_sections)
            m_sections->scrollToTop(customers_style::scrollMs);
    };
    auto *page = new CustomerPage;
    page->setFrame(new MyScaffold(std::move(frame)));
    layout()->addWidget(page);
}

// Builds the sections from top to bottom and connects the lists last. showOptions() and
// showAddress() use the slots without null checks, so followLists() must not run before all three
// sections exist.
QWidget *CustomerCreating::buildBody(QWidget *context, const RelativeUnit &sy,
                                     const RelativeUnit &sx)
{
    using namespace customers_style;
    // The form's own scale (the window's), used for where it scrolls a missing field to.
    StaticRelativeBuilder units(this);
    m_sy = units.syFunction();
    const CustomerTexts &texts = customerTexts(this);
    m_sections = new PinnedSections(context);
    m_sections->setObjectName(QStringLiteral("CustomerFormSections"));
    if (m_options.scrollController)
        m_options.scrollController->attach(m_sections);
    const double radius = sy(sectionRadius);
    m_sections->addSection(sectionHeader(sy, texts.text(CustomerText::commonInformation)),
                           commonSection(sy, sx), AppColors::of(white), radius);
    m_sections->addSection(sectionHeader(sy, texts.text(CustomerText::personalInformation)),
                           personalSection(sy, sx), AppColors::of(panelGrey), radius);
    m_sections->addSection(sectionHeader(sy, texts.text(CustomerText::address)),
                           addressSection(sy, sx), AppColors::of(white), radius);

    auto *buttonArea = new QWidget;
    auto *buttonColumn = new QVBoxLayout(buttonArea);
    // Read while the body is being built: with the keyboard up the button gets the smaller lower
    // margin, otherwise the full one plus a fixed number of pixels.
    const bool keyboard = KeyboardInset::height() > keyboardInsetPx;
    const int side = int(sx(formSide));
    buttonColumn->setContentsMargins(side, int(sy(formBottomKeyboard)), side,
                                     keyboard ? int(sy(formBottomKeyboard))
                                              : int(sy(formBottom)) + buttonBottomPx);
    BoxButton::Options button;
    button.label = texts.text(CustomerText::create);
    m_button = new BoxButton([this] { create(); }, sx, sy, button);
    m_button->setObjectName(QStringLiteral("CustomerCreateButton"));
    buttonColumn->addWidget(m_button);
    // The button goes in as a section without a header, so it scrolls with the form.
    m_sections->addSection(nullptr, buttonArea, AppColors::of(panelGrey), radius);

    followLists();
    return m_sections;
}

// Makes a text field bound to one member of the entity. The member pointer says where the text
// goes: with &E::phone1, typing "090" sets m_entity.phone1 to "090".
NormalTextField *CustomerCreating::textField(const RelativeUnit &sy, const RelativeUnit &sx,
                                             int kind, CustomerText title, CustomerText hint,
                                             QString CustomerCreatingEntity::*value, bool required)
{
    const CustomerTexts &texts = customerTexts(this);
    NormalTextField::Params params;
    params.type = NormalTextFieldType(kind);
    params.title = texts.text(title);
    params.hintText = texts.text(hint);
    // Only required fields get a validity mark, and it starts as not invalid; markRequired()
    // changes it after a refused attempt.
    if (required)
        params.isInvalid = false;
    params.onChanged = [this, value](const QString &text) { m_entity.*value = text; };
    return new NormalTextField(sy, sx, std::move(params));
}

// Makes a combobox bound to one optional id of the entity. It starts without options; the caller
// or showOptions() and showAddress() supply them. The last constructor argument is false, so the
// slot stays visible while its list is empty.
CustomerOptionSlot *CustomerCreating::optionSlot(const RelativeUnit &sy, const RelativeUnit &sx,
                                                 CustomerText title, CustomerText hint,
                                                 std::optional<int> CustomerCreatingEntity::*value,
                                                 bool searchable)
{
    const CustomerTexts &texts = customerTexts(this);
    NormalTextField::Params params;
    params.type =
        searchable ? NormalTextFieldType::comboboxWithSearch : NormalTextFieldType::combobox;
    params.title = texts.text(title);
    params.hintText = texts.text(hint);
    // A selection without a usable id clears the member instead of leaving the earlier choice in
    // it.
    params.onSelected = [this, value](const QVariant &id) { m_entity.*value = chosenId(id); };
    return new CustomerOptionSlot(sy, sx, std::move(params), false);
}

QWidget *CustomerCreating::commonSection(const RelativeUnit &sy, const RelativeUnit &sx)
{
    constexpr int speak = int(NormalTextFieldType::speakToText);
    constexpr int icon = int(NormalTextFieldType::textWIcon);
    using E = CustomerCreatingEntity;
    QWidget *body = sectionBody(sy, sx);
    QLayout *column = body->layout();
    column->addWidget(textField(sy, sx, speak, CustomerText::customerCode,
                                CustomerText::inputCustomerCode, &E::code));
    // Kept as a member, like m_phone below, because create() has to mark it and scroll to it.
    m_name = textField(sy, sx, speak, CustomerText::customerName, CustomerText::inputCustomerName,
                       &E::fullName, true);
    column->addWidget(m_name);
    column->addWidget(textField(sy, sx, speak, CustomerText::company,
                                CustomerText::inputCompanyName, &E::companyName));
    m_phone = textField(sy, sx, icon, CustomerText::mainPhoneNumber,
                        CustomerText::inputMainPhoneNumber, &E::phone1, true);
    column->addWidget(m_phone);
    column->addWidget(textField(sy, sx, icon, CustomerText::secondaryPhoneNumber,
                                CustomerText::inputSecondaryPhoneNumber, &E::phone2));
    // The slots whose lists arrive later are kept as members, so that showOptions() can fill them.
    m_types = optionSlot(sy, sx, CustomerText::customerType, CustomerText::chooseCustomerType,
                         &E::idType);
    m_sources = optionSlot(sy, sx, CustomerText::customerSource, CustomerText::chooseCustomerSource,
                           &E::idSource);
    // The curator list is the only one here with a search box.
    m_creators =
        optionSlot(sy, sx, CustomerText::curator, CustomerText::chooseCurator, &E::idOwner, true);
    m_cards = optionSlot(sy, sx, CustomerText::customerCard, CustomerText::chooseCustomerCard,
                         &E::idCard);
    for (QWidget *slot : {m_types, m_sources, m_creators, m_cards})
        column->addWidget(slot);
    return body;
}

QWidget *CustomerCreating::personalSection(const RelativeUnit &sy, const RelativeUnit &sx)
{
    using E = CustomerCreatingEntity;
    const CustomerTexts &texts = customerTexts(this);
    QWidget *body = sectionBody(sy, sx);
    QLayout *column = body->layout();
    column->addWidget(textField(sy, sx, int(NormalTextFieldType::textWIcon), CustomerText::email,
                                CustomerText::inputEmail, &E::emailName));
    column->addWidget(textField(sy, sx, int(NormalTextFieldType::textWIcon), CustomerText::idNumber,
                                CustomerText::inputIdNumber, &E::identificationNumber));

    NormalTextField::Params birthday;
    birthday.type = NormalTextFieldType::datePicker;
    birthday.title = texts.text(CustomerText::birthday);
    birthday.hintText = texts.text(CustomerText::chooseDateOfBirth);
    birthday.onDateChanged = [this](const std::optional<QDateTime> &date) {
        // Only the day is stored; a cleared date removes the birthday again.
        m_entity.birthday = date ? std::optional<QDate>(date->date()) : std::nullopt;
    };
    auto *gender = optionSlot(sy, sx, CustomerText::gender, CustomerText::chooseGender, &E::gender);
    // A fixed list needs no refresh, so the slot is filled here and not kept as a member. The ids
    // 1 for female and 2 for male are what goes into the entity.
    gender->setOptions({FieldOption{1, texts.text(CustomerText::female), {}, {}},
                        FieldOption{2, texts.text(CustomerText::male), {}, {}}},
                       std::nullopt);
    QHBoxLayout *first = halves(body);
    // Equal stretch factors give both fields of the row the same share of the width.
    first->addWidget(new NormalTextField(sy, sx, std::move(birthday)), 1);
    first->addWidget(gender, 1);

    m_careers = optionSlot(sy, sx, CustomerText::career, CustomerText::chooseCareer, &E::idCareer);
    m_channels = optionSlot(sy, sx, CustomerText::contactChannel,
                            CustomerText::chooseContactChannel, &E::idContactChannel);
    QHBoxLayout *second = halves(body);
    second->addWidget(m_careers, 1);
    second->addWidget(m_channels, 1);

    // Built by hand because textField() has no way to ask for several lines.
    NormalTextField::Params note;
    note.type = NormalTextFieldType::speakToText;
    note.isMultiple = true;
    note.title = texts.text(CustomerText::note);
    note.hintText = texts.text(CustomerText::inputNote);
    note.onChanged = [this](const QString &text) { m_entity.note = text; };
    column->addWidget(new NormalTextField(sy, sx, std::move(note)));
    return body;
}

QWidget *CustomerCreating::addressSection(const RelativeUnit &sy, const RelativeUnit &sx)
{
    using E = CustomerCreatingEntity;
    const CustomerTexts &texts = customerTexts(this);
    QWidget *body = sectionBody(sy, sx);
    QLayout *column = body->layout();
    m_countries =
        optionSlot(sy, sx, CustomerText::country, CustomerText::chooseCountry, &E::idCountry);
    column->addWidget(m_countries);

    // Like optionSlot(), but with a handler of the caller's choice and a slot that can hide while
    // it has no options. It captures local references, so it must not be kept beyond this
    // function; the handlers passed in capture only the form.
    const auto place = [&](CustomerText title, CustomerText hint,
                           std::function<void(const QVariant &)> chosen, bool hideWhenEmpty) {
        NormalTextField::Params params;
        params.type = NormalTextFieldType::combobox;
        params.title = texts.text(title);
        params.hintText = texts.text(hint);
        params.onSelected = std::move(chosen);
        auto *slot = new CustomerOptionSlot(sy, sx, std::move(params), hideWhenEmpty);
        column->addWidget(slot);
        return slot;
    };
    // The province slot stays visible even when empty, as the other two depend on it. District and
    // ward appear once their lists have entries.
    m_provinces = place(
        CustomerText::provinceCity, CustomerText::chooseProvinceCity,
        [this](const QVariant &id) { onProvinceSelected(chosenId(id)); }, false);
    m_districts = place(
        CustomerText::district, CustomerText::chooseDistrict,
        [this](const QVariant &id) { onDistrictSelected(chosenId(id)); }, true);
    // Nothing depends on the ward, so its handler only stores the id.
    m_wards = place(
        CustomerText::ward, CustomerText::chooseWard,
        [this](const QVariant &id) { m_entity.idWard = chosenId(id); }, true);
    column->addWidget(textField(sy, sx, int(NormalTextFieldType::speakToText),
                                CustomerText::streetName, CustomerText::inputStreetName,
                                &E::street));
    column->addWidget(textField(sy, sx, int(NormalTextFieldType::speakToText), CustomerText::detail,
                                CustomerText::inputAddressDetail, &E::address));
    return body;
}

// Registers for changes from each source that was supplied, then fills the form once by hand. The
// direct calls show what the sources already hold; without them, lists loaded before the form
// opened would wait for the next change.
void CustomerCreating::followLists()
{
    if (m_deps.items)
        m_deps.items->listen(this, [this](const CustomerItemsState &) { showOptions(); });
    if (m_deps.contactChannels)
        m_deps.contactChannels->listen(this, [this] { showOptions(); });
    if (m_deps.shell) {
        m_deps.shell->listenAddressLists(this,
                                         [this](const CustomerAddressLists &) { showAddress(); });
    }
    if (m_deps.customers)
        m_deps.customers->listen(this, [this](const CustomerState &) { onState(); });
    showOptions();
    showAddress();
    setBusy();
}

// Refills all lists whichever source changed. The chosen ids are passed again, so a choice
// survives: with type 3 selected, the arrival of the contact channels sets the types anew, still
// with 3.
void CustomerCreating::showOptions()
{
    if (m_deps.items) {
        const CustomerItemsLists &lists = customerItemsOf(m_deps.items->state());
        m_types->setOptions(optionsOf(lists.types), m_entity.idType);
        m_sources->setOptions(optionsOf(lists.sources), m_entity.idSource);
        m_creators->setOptions(optionsOf(lists.creators), m_entity.idOwner);
        m_cards->setOptions(optionsOf(lists.cards), m_entity.idCard);
        m_careers->setOptions(optionsOf(lists.careers), m_entity.idCareer);
    }
    // Checked apart from the items bloc, since either source may be absent.
    if (m_deps.contactChannels)
        m_channels->setOptions(optionsOf(m_deps.contactChannels->options()),
                               m_entity.idContactChannel);
}

// Does for the address slots what showOptions() does for the others. Ids cleared by a new province
// or district arrive here as no choice.
void CustomerCreating::showAddress()
{
    if (!m_deps.shell)
        return;
    const CustomerAddressLists lists = m_deps.shell->addressLists();
    m_countries->setOptions(optionsOf(lists.countries), m_entity.idCountry);
    m_provinces->setOptions(optionsOf(lists.provinces), m_entity.idProvince);
    m_districts->setOptions(optionsOf(lists.districts), m_entity.idDistrict);
    m_wards->setOptions(optionsOf(lists.wards), m_entity.idWard);
}

// A district and ward belong to the former province, so both are dropped. Going from province 1
// with district 5 and ward 9 to province 2 leaves only province 2 and loads its districts.
void CustomerCreating::onProvinceSelected(std::optional<int> id)
{
    m_entity.idProvince = id;
    m_entity.idDistrict.reset();
    m_entity.idWard.reset();
    // Loading comes after the ids are cleared, because a change of the lists leads to
    // showAddress(), which reads them. Without a province there is nothing to load.
    if (id && m_deps.shell)
        m_deps.shell->loadDistricts(*id);
}

// One step further down the same chain: the province stays, the ward is dropped and the wards of
// the new district are loaded.
void CustomerCreating::onDistrictSelected(std::optional<int> id)
{
    m_entity.idDistrict = id;
    m_entity.idWard.reset();
    if (id && m_deps.shell)
        m_deps.shell->loadWards(*id);
}

// Marks the two required fields from the current entity. Until create() has refused once,
// m_validating is false and both stay unmarked, so a fresh form shows no errors.
void CustomerCreating::markRequired()
{
    if (m_name)
        m_name->setInvalid(m_validating && m_entity.fullName.isEmpty());
    if (m_phone)
        m_phone->setInvalid(m_validating && m_entity.phone1.isEmpty());
}

// Checks the required fields and sends the entity, or points the user to the first empty field.
void CustomerCreating::create()
{
    // m_sending stops a second press of this button; the check of the state stops a press while
    // the bloc is already adding a customer for another sender.
    if (m_sending || !m_deps.customers ||
        std::holds_alternative<AddCustomerLoading>(m_deps.customers->state()))
        return;
    const CustomerTexts &texts = customerTexts(this);
    if (m_entity.fullName.isEmpty() || m_entity.phone1.isEmpty()) {
        MyToast::show(texts.text(CustomerText::requiredFieldsMissing), MyToastType::fail);
        // Must be set before markRequired(), which marks nothing without it.
        m_validating = true;
        markRequired();
        if (m_sections) {
            // With both empty the name wins, as it stands higher in the form. With a name but no
            // phone number the phone field is the target.
            QWidget *target = m_entity.fullName.isEmpty() ? m_name.data() : m_phone.data();
            m_sections->scrollToWidget(target, int(m_sy(customers_style::requiredScrollTop)),
                                       customers_style::scrollMs);
        }
        return;
    }
    // Set before the event is added, so onState() already takes the first state that follows as
    // belonging to this form.
    m_sending = true;
    setBusy();
    m_deps.customers->add(AddNewCustomer{m_entity});
}

// The button shows loading from the press until the answer, and also while the bloc adds a
// customer for another sender. Before the body is built there is no button to change.
void CustomerCreating::setBusy()
{
    if (!m_button)
        return;
    const bool loading =
        m_sending ||
        (m_deps.customers && std::holds_alternative<AddCustomerLoading>(m_deps.customers->state()));
    m_button->setLoading(loading);
}

// Runs on each change of the customer bloc, which also serves others. Only while m_sending is set
// does a state count as this form's answer. It is registered only when the bloc exists, so the
// pointer needs no check.
void CustomerCreating::onState()
{
    const CustomerState &state = m_deps.customers->state();
    // The form is not waiting, so the change only updates the button.
    if (!m_sending) {
        setBusy();
        return;
    }
    if (const auto *failed = std::get_if<AddCustomerError>(&state)) {
        qWarning().noquote() << "[Customers] the customer could not be created:" << failed->error;
        // Cleared before setBusy(), which would otherwise keep the button loading. The entity
        // keeps its values, so the user can press again.
        m_sending = false;
        setBusy();
        MyToast::show(customerTexts(this).text(CustomerText::unachievable), MyToastType::fail);
        return;
    }
    const CustomerFields &fields = customerFieldsOf(state);
    // Success needs both a settled state and a created customer. A loading state, or a loaded one
    // without customerCreated, keeps the form waiting with m_sending still set.
    const bool done = std::holds_alternative<CustomerLoaded>(state) ||
                      std::holds_alternative<CustomerInitial>(state);
    if (!done || !fields.customerCreated) {
        setBusy();
        return;
    }
    m_sending = false;
    // A copy, because fields refers into the bloc's state, which may change while the page closes.
    const Customer created = *fields.customerCreated;
    const CustomerTexts &texts = customerTexts(this);
    // Uses the name as typed in the form and must come before the page closes, since it reads
    // m_entity.
    MyToast::show(texts.text(CustomerText::customerPrefix) + m_entity.fullName +
                  texts.text(CustomerText::hasBeenCreatedSuffix));
    // Closing the route may destroy this form together with its options. The callback is therefore
    // copied first, and after the close only local values are used.
    auto onCreated = m_options.onCustomerCreated;
    CustomerPage::closeRouteOf(this);
    // Called last, so the receiver may open its own page without this one still being on top.
    if (onCreated)
        onCreated(created);
}

} // namespace zara::customers
