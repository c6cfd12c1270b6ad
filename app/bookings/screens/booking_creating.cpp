/*
 * Shows a sectioned form for one new booking and sends it off once its required values are
 * complete. The constructor builds the widgets first and then follows two sources of state: the
 * pick lists, which renderItems turns into fields, and the bookings, whose replies reach
 * onBookingState. Each input writes its value into a member of the form, and entity() gathers
 * those members for the request. Choices cascade: a restaurant asks for its halls, a hall or a new
 * time asks for tables, and a change higher up clears what depended on it. A failed attempt to
 * create sets m_isValidated, after which redrawn fields show what is missing.
 */
#include "bookings/screens/booking_creating.h"

#include "bookings/booking/booking_items_bloc.h"
#include "bookings/bookings_log.h"
#include "bookings/screens/bookings_style.h"
#include "bookings/screens/tables_selector.h"
#include "shared_screens/hide_phone_number.h"
#include "shared_screens/my_dashboard_bottom_sheet.h"
#include "shared_screens/phone_mask.h"
#include "ui/buttons/box_button.h"
#include "ui/buttons/my_icon_button.h"
#include "ui/dates/date_time_extension.h"
#include "ui/dates/wall_clock.h"
#include "ui/forms/normal_text_field.h"
#include "ui/navigation/navigator.h"
#include "ui/scaffold/pinned_sections.h"
#include "ui/scaffold/scroll_controller.h"
#include "ui/sizing/active_window_unit.h"
#include "ui/sizing/keyboard_inset.h"
#include "ui/text/plain_label.h"
#include "ui/text/tap_label.h"
#include "ui/toast/my_toast.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace zara::bookings {

using style = BookingsStyle;

namespace {

// The size arrives already scaled by the caller. It is held to at least 1 because QFont rejects a
// pixel size of zero or less, which a very small window unit could round to.
PlainLabel *bookingFormText(const QString &text, double size, int weight = 400,
                            QRgb colour = style::black)
{
    auto *label = new PlainLabel(text);
    label->setWordWrap(true);
    QFont font = label->font();
    font.setPixelSize(qMax(1, px(size)));
    font.setWeight(QFont::Weight(weight));
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, QColor::fromRgba(colour));
    label->setPalette(palette);
    return label;
}

// The mask drops the alpha byte and the number is padded to six hex digits, so 0xFF0A1B2C gives
// #0a1b2c. Without the padding the leading zero would vanish and the style sheet could not read
// the colour.
QString bookingColourCss(QRgb colour)
{
    return QStringLiteral("#%1").arg(colour & 0xFFFFFF, 6, 16, QLatin1Char('0'));
}

// Returns a widget without a parent, so the caller has to place it in a section or layout that
// takes ownership. The layout comes back through the first argument for the caller to fill; gap
// serves as both the spacing between rows and the margin above and below them.
QWidget *bookingColumn(QVBoxLayout **layout, int pad, int gap)
{
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(pad, gap, pad, gap);
    column->setSpacing(gap);
    *layout = column;
    return body;
}

} // namespace

// The order matters here: build() makes the slots and labels that renderItems writes to, so it has
// to run before the lists are listened to or drawn. Both sources may be absent, in which case the
// form is built without their data.
BookingCreating::BookingCreating(BookingScreensDeps deps, Options options, QWidget *parent)
    : QWidget(parent)
    , m_deps(std::move(deps))
    , m_options(options)
    , m_texts(BookingTexts::of(m_deps.vietnamese))
    , m_sx(activeWindowUnit(true))
    , m_sy(activeWindowUnit(false))
{
    setObjectName(QStringLiteral("BookingCreating"));
    // The proposed time is 24 hours from now, passed through the same half-hour rounding as a time
    // the user picks.
    m_bookingDate = DateTimeExtension::round30(WallClock::global().now().addSecs(24 * 3600));
    // Options that failed to load before are asked for once more.
    if (m_deps.items && std::holds_alternative<BookingItemsError>(m_deps.items->state()))
        m_deps.items->add(GetBookingItemsEvent{});
    build();
    if (m_deps.items) {
        // A failed load is logged and announced, but the state is still rendered, since
        // bookingItemsOf reads the lists out of any state, the error included.
        m_deps.items->listen(this, [this](const BookingItemsState &state) {
            if (const auto *failed = std::get_if<BookingItemsError>(&state)) {
                qCWarning(lcBookings).noquote()
                    << "[Bookings] the form's pick lists did not load:" << failed->error;
                MyToast::show(m_texts.text(BookingText::unachievable), MyToastType::fail);
            }
            renderItems(state);
        });
        // Draws the lists already held at this moment, so the form does not have to wait for the
        // next change of state to get its fields.
        renderItems(m_deps.items->state());
    }
    if (m_deps.bookings)
        m_deps.bookings->listen(this, [this](const BookingState &state) { onBookingState(state); });
}

BookingCreating::~BookingCreating()
{
    // The next form starts without halls and tables.
    if (m_deps.items)
        m_deps.items->add(RefreshBookingItemsEvent{});
}

// The title takes all the spare width, which pushes the trailing widget to the right edge. A null
// trailing widget leaves the title alone in the bar.
QWidget *BookingCreating::sectionHeader(const QString &title, QWidget *trailing)
{
    auto *header = new QWidget;
    header->setFixedHeight(px(m_sy(style::sectionBar)));
    auto *row = new QHBoxLayout(header);
    const int pad = px(m_sx(style::formPadding));
    row->setContentsMargins(pad, 0, pad, 0);
    row->addWidget(bookingFormText(title, m_sy(style::formTitleSize), 700), 1);
    if (trailing)
        row->addWidget(trailing);
    return header;
}

// Adds the sections in the order they appear on screen. Each body builder also stores the widgets
// that the render methods change later, so nothing may be rendered before its builder has run.
void BookingCreating::build()
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_sections = new PinnedSections(this);
    m_sections->setObjectName(QStringLiteral("BookingCreatingSections"));
    if (m_options.scrollController)
        m_options.scrollController->attach(m_sections);
    column->addWidget(m_sections);
    const QColor white = QColor::fromRgba(style::white);
    const double radius = m_sy(style::formSectionRadius);

    // The customer buttons, for users who may both list and create customers.
    const PermissionsChecker rights =
        m_deps.permissions ? m_deps.permissions() : PermissionsChecker{};
    auto *strip = new QWidget;
    strip->setObjectName(QStringLiteral("BookingCustomerStrip"));
    auto *stripRow = new QHBoxLayout(strip);
    const int pad = px(m_sx(style::formPadding));
    stripRow->setContentsMargins(pad, px(m_sy(style::stripPaddingY)), pad,
                                 px(m_sy(style::stripPaddingY)));
    // The rights are read once, while the form is being built. A user with both gets two labelled
    // buttons here, a user with one gets an icon in the customer header further down, and a user
    // with neither gets no way to choose a customer.
    if (rights.listCustomer && rights.createCustomer) {
        m_customerButtons = new QWidget;
        m_customerButtons->setObjectName(QStringLiteral("BookingCustomerButtons"));
        auto *buttons = new QHBoxLayout(m_customerButtons);
        buttons->setContentsMargins(0, 0, 0, 0);
        auto *create =
            new TapLabel(QStringLiteral("+ ") + m_texts.text(BookingText::customerCreating),
                         [this] { showCustomerCreating(); });
        create->setObjectName(QStringLiteral("BookingCreateCustomer"));
        auto *search =
            new TapLabel(QStringLiteral("⌕ ") + m_texts.text(BookingText::customerSearching),
                         [this] { showCustomerList(); });
        search->setObjectName(QStringLiteral("BookingSearchCustomer"));
        // Both labels share one look and the same stretch, so they split the width of the strip
        // equally.
        for (QLabel *button : {static_cast<QLabel *>(create), static_cast<QLabel *>(search)}) {
            button->setAlignment(Qt::AlignCenter);
            button->setStyleSheet(
                QStringLiteral("color: white; font-weight: bold; font-size: %1px;")
                    .arg(px(m_sy(style::formTextSize))));
            buttons->addWidget(button, 1);
        }
        stripRow->addWidget(m_customerButtons);
    }
    // The strip is added whatever the rights are; without the buttons it is a coloured band as
    // high as its padding.
    m_sections->addSection(nullptr, strip, QColor::fromRgba(style::accent), 0);

    // The customer section, with its one icon for users with only one of the two rights.
    if (rights.listCustomer != rights.createCustomer) {
        MyIconButton::Options look;
        look.icon = rights.createCustomer ? QStringLiteral("assets/icons/icon_add")
                                          : QStringLiteral("assets/icons/icon_search_contact");
        look.color = QColor::fromRgba(style::accent);
        look.plain = true;
        // The right is copied into a plain bool because the tap handler outlives the local rights
        // object.
        const bool creates = rights.createCustomer;
        look.onTap = [this, creates] {
            if (creates)
                showCustomerCreating();
            else
                showCustomerList();
        };
        auto *icon = new MyIconButton(m_sy, look);
        icon->setObjectName(QStringLiteral("BookingCustomerIcon"));
        // Has to be set before buildCustomerBody runs, because renderCustomer updates the icon. It
        // stays unset when the user has both rights or neither.
        m_customerIcon = icon;
    }
    m_sections->addSection(
        sectionHeader(m_texts.text(BookingText::customerInformation), m_customerIcon),
        buildCustomerBody(), white, radius);
    m_sections->addSection(sectionHeader(m_texts.text(BookingText::reservationInformation)),
                           buildReservationBody(), white, radius);
    m_sections->addSection(sectionHeader(m_texts.text(BookingText::extraInformation)),
                           buildExtraBody(), white, radius);
    m_eventSwitch = new QCheckBox;
    m_eventSwitch->setObjectName(QStringLiteral("BookingEventSwitch"));
    // The handler needs the widgets made by buildEventBody, which runs just below; nothing toggles
    // the switch before then.
    connect(m_eventSwitch, &QCheckBox::toggled, this, [this](bool on) {
        m_isEvent = on;
        renderEvent();
    });
    m_sections->addSection(sectionHeader(m_texts.text(BookingText::event), m_eventSwitch),
                           buildEventBody(), white, radius);

    // The closing block: send message and Create.
    QVBoxLayout *closing = nullptr;
    QWidget *closingBody = bookingColumn(&closing, pad, px(m_sy(style::fieldGap)));
    auto *smsRow = new QHBoxLayout;
    smsRow->addWidget(
        bookingFormText(m_texts.text(BookingText::sendMessage), m_sy(style::formTextSize), 600), 1);
    m_sendSms = new QCheckBox;
    m_sendSms->setObjectName(QStringLiteral("BookingSendSms"));
    connect(m_sendSms, &QCheckBox::toggled, this, [this](bool on) { m_sendSmsOn = on; });
    smsRow->addWidget(m_sendSms);
    closing->addLayout(smsRow);
    BoxButton::Options createLook;
    createLook.label = m_texts.text(BookingText::create);
    m_create = new BoxButton([this] { startCreating(); }, m_sx, m_sy, createLook);
    m_create->setObjectName(QStringLiteral("BookingCreateButton"));
    closing->addWidget(m_create);
    // The keyboard height is read once, at build time. With the keyboard up a small band is
    // enough; otherwise the band is larger and keyboardSpace is added to it unscaled, so that the
    // Create button can be scrolled clear of a keyboard that opens later.
    const int band = KeyboardInset::height() > style::keyboardSpace
                         ? px(m_sy(style::bottomNear))
                         : px(m_sy(style::bottomBand)) + style::keyboardSpace;
    closing->addSpacing(band);
    m_sections->addSection(nullptr, closingBody, QColor::fromRgba(style::ground), 0);
}

QWidget *BookingCreating::buildCustomerBody()
{
    QVBoxLayout *column = nullptr;
    // The member is assigned before renderCustomer is called, because that method fills the layout
    // of m_customerBody.
    m_customerBody =
        bookingColumn(&column, px(m_sx(style::formPadding)), px(m_sy(style::stripPaddingY)));
    renderCustomer();
    return m_customerBody;
}

// The rule is asked for at each use rather than stored, so a redraw of the customer section
// follows a rule that has changed since. Without a provider the default options apply.
HidePhoneNumberOptions BookingCreating::masking() const
{
    return m_deps.masking ? m_deps.masking() : HidePhoneNumberOptions{};
}

// An empty number is returned as it is, so that a missing phone leaves its field empty and the
// hint can show instead of a masked nothing.
QString BookingCreating::maskedPhone(const QString &phone) const
{
    return phone.isEmpty() ? phone : maskPhoneNumber(phone, masking());
}

// Empties the customer section and fills it again from m_customer, m_isCustomerExpanded and
// m_isValidated. Whoever changes one of these has to call it afterwards, as chooseCustomer, the
// arrow and startCreating do.
void BookingCreating::renderCustomer()
{
    // The cast relies on bookingColumn having given the body a QVBoxLayout.
    auto *column = static_cast<QVBoxLayout *>(m_customerBody->layout());
    // takeAt hands over the layout item, so it is deleted here. The widget inside is deleted later
    // instead, because this method can be running from a tap on the arrow, which is one of the
    // widgets being removed.
    while (QLayoutItem *item = column->takeAt(0)) {
        if (item->widget())
            item->widget()->deleteLater();
        delete item;
    }
    // Both pointers refer to widgets just scheduled for deletion, and only one of them is set
    // again below, depending on whether the section is expanded.
    m_summary = nullptr;
    m_customerDetails = nullptr;
    // A customer counts as missing only after a failed attempt to create, so a fresh form opens
    // without warnings.
    const bool missing = m_isValidated && !m_customer;
    // The cast gives null when no icon was built, and the marking is then skipped.
    if (auto *icon = qobject_cast<MyIconButton *>(m_customerIcon)) {
        icon->setStyleSheet(QString());
        icon->setProperty("missing", missing);
    }
    // Collapsed, the section is a one-line summary plus a phone line if there is a phone;
    // expanded, it shows five fields.
    if (!m_isCustomerExpanded) {
        if (!m_customer) {
            m_summary = bookingFormText(m_texts.text(BookingText::noCustomerYet),
                                        m_sy(style::formSmallTextSize), missing ? 500 : 400,
                                        missing ? style::required : style::hint);
            m_summary->setAlignment(Qt::AlignCenter);
        } else {
            m_summary = bookingFormText(m_texts.text(BookingText::name) + QStringLiteral(": ") +
                                            m_customer->name,
                                        m_sy(style::formTextSize), 600);
        }
        m_summary->setObjectName(QStringLiteral("BookingCustomerSummary"));
        column->addWidget(m_summary);
        if (m_customer && !m_customer->phone.isEmpty()) {
            // The phone as the account's masking rule shows it.
            auto *phoneLine = new QWidget;
            auto *phoneRow = new QHBoxLayout(phoneLine);
            phoneRow->setContentsMargins(0, 0, 0, 0);
            phoneRow->setSpacing(0);
            phoneRow->addWidget(
                bookingFormText(m_texts.text(BookingText::phoneNumber) + QStringLiteral(": "),
                                m_sy(style::formTextSize), 600));
            Hidephonenumber::Look look;
            look.fontSize = m_sy(style::formTextSize);
            look.weight = 600;
            // first() needs a list with at least one entry, which the test above guarantees. Only
            // the main number appears in the collapsed view.
            auto *phone = new Hidephonenumber(m_customer->phone.first(), masking(), look);
            phone->setObjectName(QStringLiteral("BookingCustomerPhone"));
            phoneRow->addWidget(phone, 1);
            column->addWidget(phoneLine);
        }
    } else {
        m_customerDetails = new QWidget;
        m_customerDetails->setObjectName(QStringLiteral("BookingCustomerDetails"));
        auto *fields = new QVBoxLayout(m_customerDetails);
        fields->setContentsMargins(0, 0, 0, 0);
        // With no customer chosen a blank one stands in, so the rows below can be filled without
        // testing each value. The missing flags still look at m_customer itself.
        const customers::Customer shown = m_customer.value_or(customers::Customer{});
        struct Row
        {
            BookingText label;
            BookingText hint;
            QString value;
            bool required;
            bool missing;
        };
        // value(0) and value(1) return an empty string when the list is shorter, so a customer
        // with one phone simply gets an empty secondary field. Both numbers go through the masking
        // rule before they reach a field.
        const Row rows[] = {
            {BookingText::customerCode, BookingText::inputCustomerCode, shown.customerCode, false,
             false},
            {BookingText::customerName, BookingText::inputCustomerName, shown.name, true,
             !m_customer || shown.name.isEmpty()},
            {BookingText::mainPhone, BookingText::inputMainPhone, maskedPhone(shown.phone.value(0)),
             true, !m_customer || shown.phone.isEmpty()},
            {BookingText::secondaryPhone, BookingText::inputSecondaryPhone,
             maskedPhone(shown.phone.value(1)), false, false},
            {BookingText::email, BookingText::inputEmail, shown.email, false, false},
        };
        for (const Row &row : rows) {
            NormalTextField::Params params;
            params.type = NormalTextFieldType::text;
            params.title = m_texts.text(row.label);
            params.hintText = m_texts.text(row.hint);
            params.initialText = row.value;
            // The fields only display the chosen customer; a different one comes in through
            // chooseCustomer.
            params.isEditable = false;
            // Optional rows keep the default of the parameter, so they are not marked whatever
            // they contain.
            if (row.required)
                params.isInvalid = m_isValidated && row.missing;
            fields->addWidget(new NormalTextField(m_sy, m_sx, params));
        }
        column->addWidget(m_customerDetails);
    }
    // Flips the state first and then redraws, which also replaces this arrow with one pointing the
    // other way.
    auto *arrow =
        new TapLabel(m_isCustomerExpanded ? QStringLiteral("▲") : QStringLiteral("▼"), [this] {
            m_isCustomerExpanded = !m_isCustomerExpanded;
            renderCustomer();
        });
    arrow->setObjectName(QStringLiteral("BookingCustomerArrow"));
    arrow->setAlignment(Qt::AlignCenter);
    column->addWidget(arrow);
}

// Lays out empty slots in their final order. renderItems can then replace a field inside its slot
// without disturbing the position of the others. The hall slot stays hidden until there are halls,
// and the tables block until a hall is chosen.
QWidget *BookingCreating::buildReservationBody()
{
    QVBoxLayout *column = nullptr;
    QWidget *body = bookingColumn(&column, px(m_sx(style::formPadding)), px(m_sy(style::fieldGap)));
    // The restaurant and hall fields are made when their lists are first shown.
    auto *restaurantSlot = new QWidget;
    // renderItems finds this slot by its object name, as no member holds it, so the name has to be
    // the same in both places.
    restaurantSlot->setObjectName(QStringLiteral("BookingRestaurantSlot"));
    new QVBoxLayout(restaurantSlot);
    restaurantSlot->layout()->setContentsMargins(0, 0, 0, 0);
    column->addWidget(restaurantSlot);
    m_hallSlot = new QWidget;
    m_hallSlot->setObjectName(QStringLiteral("BookingHallSlot"));
    new QVBoxLayout(m_hallSlot);
    m_hallSlot->layout()->setContentsMargins(0, 0, 0, 0);
    m_hallSlot->hide();
    column->addWidget(m_hallSlot);

    m_tablesBlock = new QWidget;
    m_tablesBlock->setObjectName(QStringLiteral("BookingTablesBlock"));
    auto *block = new QVBoxLayout(m_tablesBlock);
    block->setContentsMargins(0, 0, 0, 0);
    auto *heading = bookingFormText(QString(), m_sy(style::formTextSize), 600);
    heading->setTextFormat(Qt::RichText);
    // The title is escaped before the markup is joined to it, so a character such as & or < in a
    // translation shows as itself and the coloured asterisk is the only formatting.
    heading->setText(m_texts.text(BookingText::tablesAndTime).toHtmlEscaped() +
                     QStringLiteral("<span style=\"color:%1\"> *</span>")
                         .arg(bookingColourCss(style::required)));
    OutsideText::markSanitisedHtml(heading);
    block->addWidget(heading);
    m_dateLabel = new TapLabel(QString(), [this] { pickTime(); });
    m_dateLabel->setObjectName(QStringLiteral("BookingDate"));
    QFont dateFont = m_dateLabel->font();
    dateFont.setPixelSize(px(m_sy(style::dateSize)));
    dateFont.setWeight(QFont::DemiBold);
    m_dateLabel->setFont(dateFont);
    m_dateLabel->setStyleSheet(QStringLiteral("color: %1;").arg(bookingColourCss(style::accent)));
    m_dateLabel->setAlignment(Qt::AlignCenter);
    block->addWidget(m_dateLabel);
    m_selectorSlot = new QWidget;
    new QVBoxLayout(m_selectorSlot);
    m_selectorSlot->layout()->setContentsMargins(0, 0, 0, 0);
    block->addWidget(m_selectorSlot);
    m_tablesBlock->hide();
    column->addWidget(m_tablesBlock);
    // The label was created without text; this puts the proposed time into it.
    renderDate();
    return body;
}

// Makes an input that writes its text straight into target on every change. The target has to
// outlive the field, which holds because callers pass members of this form. It stays unset until
// the first edit, while a field typed in and then cleared leaves an empty string, so the checks
// for missing text test both.
NormalTextField *BookingCreating::textField(QWidget *parent, BookingText label, BookingText hint,
                                            NormalTextFieldType kind, bool numeric, bool multiLine,
                                            std::optional<QString> *target)
{
    NormalTextField::Params params;
    params.type = kind;
    params.title = m_texts.text(label);
    params.hintText = m_texts.text(hint);
    params.isMultiple = multiLine;
    params.onChanged = [target](const QString &text) { *target = text; };
    auto *field = new NormalTextField(m_sy, m_sx, params, parent);
    // input() is tested for null before a validator is attached. The pattern ends in a star so
    // that the field may also be emptied; the value remains text even for counts and amounts.
    if (numeric && field->input()) {
        // Counts and amounts take digits only.
        field->input()->setValidator(new QRegularExpressionValidator(
            QRegularExpression(QStringLiteral("[0-9]*")), field->input()));
        // The hint merely suggests a numeric keyboard; it is the validator that refuses other
        // characters.
        field->input()->setInputMethodHints(Qt::ImhDigitsOnly);
    }
    return field;
}

// The guest number and the last hour are kept as members because they are required and get marked
// or scrolled to later. The staff, promotions and note fields are optional, so their targets are
// all that is needed.
QWidget *BookingCreating::buildExtraBody()
{
    QVBoxLayout *column = nullptr;
    QWidget *body = bookingColumn(&column, px(m_sx(style::formPadding)), px(m_sy(style::fieldGap)));
    m_guestNumber = textField(body, BookingText::guestNumber, BookingText::inputGuestNumber,
                              NormalTextFieldType::textWIcon, true, false, &m_guests);
    m_guestNumber->setObjectName(QStringLiteral("BookingGuestNumber"));
    // The required inputs start unmarked; markRequired decides after a failed attempt to create.
    m_guestNumber->setInvalid(false);
    column->addWidget(m_guestNumber);
    m_lastHour = textField(body, BookingText::lastHour, BookingText::inputHours,
                           NormalTextFieldType::textWIcon, true, false, &m_waitingTime);
    m_lastHour->setObjectName(QStringLiteral("BookingLastHour"));
    m_lastHour->setInvalid(false);
    column->addWidget(m_lastHour);
    // Holds the status field, which renderItems makes and replaces as the list of statuses
    // changes.
    m_statusSlot = new QWidget;
    new QVBoxLayout(m_statusSlot);
    m_statusSlot->layout()->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_statusSlot);
    // Dictation is not offered on this platform: these are plain text fields.
    auto *staff = textField(body, BookingText::staffInCharge, BookingText::inputStaffInCharge,
                            NormalTextFieldType::text, false, false, &m_refCode);
    column->addWidget(staff);
    column->addWidget(textField(body, BookingText::promotions, BookingText::inputPromotions,
                                NormalTextFieldType::text, false, true, &m_promotions));
    column->addWidget(textField(body, BookingText::note, BookingText::inputNote,
                                NormalTextFieldType::text, false, true, &m_note));
    return body;
}

// Builds both faces of the section, a hint for when the switch is off and the fields for when it
// is on, and lets renderEvent show one of them.
QWidget *BookingCreating::buildEventBody()
{
    QVBoxLayout *column = nullptr;
    m_eventBody = bookingColumn(&column, px(m_sx(style::formPadding)), px(m_sy(style::fieldGap)));
    m_eventOff = bookingFormText(m_texts.text(BookingText::enableEvent),
                                 m_sy(style::formSmallTextSize), 400, style::hint);
    m_eventOff->setAlignment(Qt::AlignCenter);
    m_eventOff->setObjectName(QStringLiteral("BookingEventOff"));
    column->addWidget(m_eventOff);
    m_eventFields = new QWidget;
    m_eventFields->setObjectName(QStringLiteral("BookingEventFields"));
    auto *fields = new QVBoxLayout(m_eventFields);
    fields->setContentsMargins(0, 0, 0, 0);
    fields->setSpacing(px(m_sy(style::fieldGap)));
    struct EventRow
    {
        BookingText label;
        BookingText hint;
        bool numeric;
        bool multiLine;
        NormalTextFieldType kind;
    };
    using K = NormalTextFieldType;
    // The position of a row is also its index in m_ev and in the pointer list of entity(). Moving,
    // adding or removing a row here without the same change there would send the text under
    // another field of the booking.
    const EventRow rows[15] = {
        {BookingText::trader, BookingText::inputTrader, false, false, K::text},
        {BookingText::referralCode, BookingText::inputReferralCode, false, false, K::textWIcon},
        {BookingText::paymentMethod, BookingText::inputPaymentMethod, false, false, K::text},
        {BookingText::estimatedPrice, BookingText::inputEstimatedPrice, true, false, K::textWIcon},
        {BookingText::drinks, BookingText::inputDrinks, false, true, K::text},
        {BookingText::specific, BookingText::inputSpecific, false, true, K::text},
        {BookingText::it, BookingText::inputIt, false, false, K::text},
        {BookingText::arrange, BookingText::inputArrange, false, true, K::text},
        {BookingText::cashier, BookingText::inputCashier, false, false, K::text},
        {BookingText::position, BookingText::inputPosition, false, true, K::text},
        {BookingText::setup, BookingText::inputSetup, false, true, K::text},
        {BookingText::guaranteedGuests, BookingText::inputGuaranteedGuests, true, false,
         K::textWIcon},
        {BookingText::backupGuests, BookingText::inputBackupGuests, true, false, K::textWIcon},
        {BookingText::invoicing, BookingText::inputInvoicing, false, true, K::text},
        {BookingText::menu, BookingText::inputMenu, false, true, K::text},
    };
    for (int i = 0; i < 15; ++i) {
        // The two dates are not part of the indexed rows. They are slipped in before row 13, so
        // they appear after backup guests (row 12) and before invoicing, without shifting any
        // index.
        if (i == 13) {
            // Start and Finish side by side.
            auto *dates = new QHBoxLayout;
            dates->setSpacing(px(m_sx(style::dateFieldGap)));
            // Works like textField but for dates: the handler keeps a pointer to a member of the
            // form. An empty optional from the picker clears the stored date.
            auto dateField = [this](BookingText label, BookingText hint,
                                    std::optional<QDateTime> *target) {
                NormalTextField::Params params;
                params.type = NormalTextFieldType::datePicker;
                params.title = m_texts.text(label);
                params.hintText = m_texts.text(hint);
                params.onDateChanged = [target](const std::optional<QDateTime> &date) {
                    *target = date;
                };
                return new NormalTextField(m_sy, m_sx, params);
            };
            dates->addWidget(dateField(BookingText::start, BookingText::inputStart, &m_evDateFrom),
                             1);
            dates->addWidget(dateField(BookingText::finish, BookingText::inputFinish, &m_evDateTo),
                             1);
            fields->addLayout(dates);
        }
        const EventRow &row = rows[i];
        fields->addWidget(textField(m_eventFields, row.label, row.hint, row.kind, row.numeric,
                                    row.multiLine, &m_ev[i]));
    }
    column->addWidget(m_eventFields);
    renderEvent();
    return m_eventBody;
}

// Only visibility changes, so text typed before the switch went off is still there when it goes on
// again.
void BookingCreating::renderEvent()
{
    m_eventOff->setVisible(!m_isEvent);
    m_eventFields->setVisible(m_isEvent);
}

void BookingCreating::renderDate()
{
    // Capital MM is the month and lower-case mm the minutes; the two are not interchangeable.
    m_dateLabel->setText(m_bookingDate.toString(QStringLiteral("dd/MM/yyyy - HH:mm")));
}

// Runs for every state of the pick lists, and compares each list with the copy last shown. A field
// is replaced only when its own list differs, so a change in the tables, say, leaves the
// restaurant and status fields and their selections alone.
void BookingCreating::renderItems(const BookingItemsState &state)
{
    const BookingItemsFields &items = bookingItemsOf(state);
    // The restaurant field is made with the restaurants of its first showing; its first one is
    // chosen then, and reported, as a field's initial value is.
    auto *restaurantSlot = findChild<QWidget *>(QStringLiteral("BookingRestaurantSlot"));
    if (!m_restaurant || items.restaurants != m_shownRestaurants) {
        // Has to be read before m_restaurant is replaced. The first build proposes the first
        // restaurant in the list; later builds restore the user's choice from m_restaurantId.
        const bool first = !m_restaurant;
        m_shownRestaurants = items.restaurants;
        if (m_restaurant)
            m_restaurant->deleteLater();
        NormalTextField::Params params;
        params.type = NormalTextFieldType::combobox;
        params.title = m_texts.text(BookingText::restaurant);
        params.hintText = m_texts.text(BookingText::chooseRestaurant);
        for (const Restaurant &restaurant : items.restaurants)
            params.items.push_back(FieldOption{restaurant.id, restaurant.name, {}, {}});
        if (first && !items.restaurants.isEmpty())
            params.initialValue = items.restaurants.first().id;
        else if (m_restaurantId)
            params.initialValue = *m_restaurantId;
        params.isInvalid = m_isValidated && !m_restaurantId;
        // The same id again is ignored, because chooseRestaurant drops the hall and the tables.
        // Otherwise a rebuilt field reporting its initial value would wipe choices the user had
        // already made.
        params.onSelected = [this](const QVariant &value) {
            const QString id = value.toString();
            if (!m_restaurantId || *m_restaurantId != id)
                chooseRestaurant(id);
        };
        m_restaurant = new NormalTextField(m_sy, m_sx, params, restaurantSlot);
        m_restaurant->setObjectName(QStringLiteral("BookingRestaurant"));
        restaurantSlot->layout()->addWidget(m_restaurant);
    }
    // The second test makes sure the field exists after the first call even if there are no halls
    // yet, since markRequired uses it.
    if (items.halls != m_shownHalls || !m_hall) {
        m_shownHalls = items.halls;
        if (m_hall)
            m_hall->deleteLater();
        NormalTextField::Params params;
        params.type = NormalTextFieldType::combobox;
        params.title = m_texts.text(BookingText::hall);
        params.hintText = m_texts.text(BookingText::chooseHall);
        for (const Hall &hall : items.halls)
            params.items.push_back(FieldOption{hall.id, hall.name, {}, {}});
        // The earlier hall is selected again only if the new list still contains it, so the field
        // is not given a value it has no option for.
        if (m_hallId && std::any_of(items.halls.begin(), items.halls.end(),
                                    [this](const Hall &h) { return h.id == *m_hallId; }))
            params.initialValue = *m_hallId;
        params.isInvalid = m_isValidated && !m_hallId;
        // Repeated reports of the current hall are ignored for the same reason as with the
        // restaurant: chooseHall clears the chosen tables.
        params.onSelected = [this](const QVariant &value) {
            if (!m_hallId || *m_hallId != value.toInt())
                chooseHall(value.toInt());
        };
        m_hall = new NormalTextField(m_sy, m_sx, params, m_hallSlot);
        m_hall->setObjectName(QStringLiteral("BookingHall"));
        m_hallSlot->layout()->addWidget(m_hall);
    }
    // Without halls there is nothing to choose, so the whole slot goes, including the gap it would
    // take.
    m_hallSlot->setVisible(!items.halls.isEmpty());

    if (items.tables != m_shownTables) {
        m_shownTables = items.tables;
        // Of the tables chosen for another time, those not free now are dropped.
        if (!items.tables.isEmpty()) {
            // With tables 4 and 7 chosen and a new list of 4, 5 and 6, only 4 is kept. This has to
            // happen before the selector is made, because it receives m_tableIds as its starting
            // selection.
            QList<int> kept;
            for (int id : m_tableIds) {
                if (std::any_of(items.tables.begin(), items.tables.end(),
                                [id](const Table &t) { return t.id == id; }))
                    kept << id;
            }
            m_tableIds = kept;
        }
        if (m_selector)
            m_selector->deleteLater();
        // Cleared at once, since the old selector is on its way out and an empty list brings no
        // new one.
        m_selector = nullptr;
        if (!items.tables.isEmpty()) {
            // The selector reports its whole selection each time, so the callback replaces
            // m_tableIds rather than adding to it.
            m_selector = new TablesSelector(
                items.tables, [this](const QList<int> &ids) { m_tableIds = ids; }, m_sy, m_sx,
                m_tableIds, m_selectorSlot);
            m_selectorSlot->layout()->addWidget(m_selector);
        }
    }
    // Depends on the hall and not on the tables, so the date inside the block can still be changed
    // when the current time offers no tables.
    m_tablesBlock->setVisible(m_hallId.has_value());

    if (!m_status || items.statuses != m_shownStatuses) {
        // As with restaurants, the first build proposes the first status and later ones restore
        // the stored choice.
        const bool first = !m_status;
        m_shownStatuses = items.statuses;
        if (m_status)
            m_status->deleteLater();
        NormalTextField::Params params;
        params.type = NormalTextFieldType::combobox;
        params.title = m_texts.text(BookingText::status);
        params.hintText = m_texts.text(BookingText::chooseStatus);
        for (const IdName &status : items.statuses) {
            // The id is a JSON value. A whole number becomes an int, so 3 stays 3; anything else
            // becomes its JSON text, so the string new turns into "new" with its quotes.
            const QVariant id = status.id.is_number_integer()
                                    ? QVariant(status.id.get<int>())
                                    : QVariant(QString::fromStdString(status.id.dump()));
            params.items.push_back(FieldOption{id, status.name, status.nameVi, status.nameEn});
        }
        if (first && !params.items.empty())
            params.initialValue = params.items.front().id;
        else if (m_idBookingStatus)
            params.initialValue = *m_idBookingStatus;
        params.isInvalid = m_isValidated && !m_idBookingStatus;
        // Only a value that converts to a number is stored. An id kept as quoted JSON text fails
        // the conversion and leaves m_idBookingStatus as it was.
        params.onSelected = [this](const QVariant &value) {
            bool ok = false;
            const int id = value.toInt(&ok);
            if (ok)
                m_idBookingStatus = id;
        };
        m_status = new NormalTextField(m_sy, m_sx, params, m_statusSlot);
        m_status->setObjectName(QStringLiteral("BookingStatus"));
        m_statusSlot->layout()->addWidget(m_status);
    }
}

// Replaces the former customer entirely. The redraw also takes away the missing marks for whatever
// the new customer provides.
void BookingCreating::chooseCustomer(const customers::Customer &customer)
{
    m_customer = customer;
    renderCustomer();
}

// Asks for the halls of the restaurant and resets every choice that depended on the previous one.
// The new halls arrive later, through renderItems.
void BookingCreating::chooseRestaurant(const QString &id)
{
    if (m_deps.items)
        m_deps.items->add(GetHallEvent{id});
    m_restaurantId = id;
    // Another restaurant's hall and tables are not kept.
    m_hallId.reset();
    m_tableIds.clear();
    // Hides the block straight away rather than waiting for the next state to do it.
    m_tablesBlock->setVisible(false);
}

// Tables are asked for by restaurant, hall and time together, so the request goes out only when a
// restaurant is known. The former tables belong to another hall and are cleared.
void BookingCreating::chooseHall(int id)
{
    if (m_deps.items && m_restaurantId)
        m_deps.items->add(GetTableEvent{*m_restaurantId, id, m_bookingDate});
    m_tableIds.clear();
    m_hallId = id;
    m_tablesBlock->setVisible(true);
}

// Rebuilds the time from its hour and minute alone, so seconds do not influence the rounding.
QDateTime BookingCreating::roundedPick(const QDate &date, const QTime &time)
{
    return DateTimeExtension::round30(QDateTime(date, QTime(time.hour(), time.minute())));
}

// Runs two dialogs in turn, date and then time, and ends in onTimePicked. Cancelling a step keeps
// the current value for that step and does not stop the sequence. m_dialog holds the dialog being
// shown, and a further tap on the date is ignored while it is set.
void BookingCreating::pickTime()
{
    if (m_dialog)
        return;
    // The date first, from today to 1 January of the year after next.
    auto *dateDialog = new QDialog(this);
    dateDialog->setObjectName(QStringLiteral("BookingDateDialog"));
    dateDialog->setAttribute(Qt::WA_DeleteOnClose);
    auto *column = new QVBoxLayout(dateDialog);
    auto *calendar = new QCalendarWidget(dateDialog);
    const QDate today = WallClock::global().now().date();
    calendar->setMinimumDate(today);
    calendar->setMaximumDate(QDate(today.year() + 2, 1, 1));
    calendar->setSelectedDate(m_bookingDate.date());
    column->addWidget(calendar);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->button(QDialogButtonBox::Ok)->setText(m_texts.text(BookingText::choose));
    connect(buttons, &QDialogButtonBox::accepted, dateDialog, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, dateDialog, &QDialog::reject);
    column->addWidget(buttons);
    // The guarded pointer becomes null when the form is destroyed, so the handlers below can
    // return instead of touching a form that is gone.
    QPointer<BookingCreating> self(this);
    // The calendar can still be read here: delete-on-close postpones the deletion to the event
    // loop, and finished is emitted before that. The same holds for the time editor further down.
    connect(dateDialog, &QDialog::finished, this, [self, calendar](int result) {
        if (!self)
            return;
        const QDate date =
            result == QDialog::Accepted ? calendar->selectedDate() : self->m_bookingDate.date();
        // Then the time.
        auto *timeDialog = new QDialog(self);
        timeDialog->setObjectName(QStringLiteral("BookingTimeDialog"));
        timeDialog->setAttribute(Qt::WA_DeleteOnClose);
        auto *rows = new QVBoxLayout(timeDialog);
        auto *edit = new QTimeEdit(self->m_bookingDate.time(), timeDialog);
        edit->setDisplayFormat(QStringLiteral("HH:mm"));
        rows->addWidget(edit);
        auto *choose = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
        choose->button(QDialogButtonBox::Ok)->setText(self->m_texts.text(BookingText::choose));
        connect(choose, &QDialogButtonBox::accepted, timeDialog, &QDialog::accept);
        connect(choose, &QDialogButtonBox::rejected, timeDialog, &QDialog::reject);
        rows->addWidget(choose);
        // The date from the first step is copied into this handler, because its dialog may be
        // deleted before the time has been chosen.
        connect(timeDialog, &QDialog::finished, self, [self, edit, date](int picked) {
            if (!self)
                return;
            const QTime time =
                picked == QDialog::Accepted ? edit->time() : self->m_bookingDate.time();
            self->onTimePicked(date, time);
        });
        // Takes over from the date dialog, so the guard at the top of pickTime covers the second
        // step too.
        self->m_dialog = timeDialog;
        timeDialog->open();
    });
    m_dialog = dateDialog;
    // open() returns immediately and leaves the dialog modal to its window, which is why the
    // result is handled in finished and not after this call.
    dateDialog->open();
}

// The toast appears only if the picked minutes are neither 0 nor 30: 14:30 is accepted silently,
// while 14:40 brings a message with the time actually used. With a restaurant and hall chosen, the
// tables are then asked for again, and renderItems trims the selection to the new list.
void BookingCreating::onTimePicked(const QDate &date, const QTime &time)
{
    const QDateTime rounded = roundedPick(date, time);
    if (time.minute() != 0 && time.minute() != 30)
        MyToast::show(m_texts.text(BookingText::roundedTo) +
                      rounded.toString(QStringLiteral("HH:mm")) + QLatin1Char('.'));
    m_bookingDate = rounded;
    renderDate();
    // The tables free at the new time; the earlier choice is kept where the tables allow.
    if (m_deps.items && m_restaurantId && m_hallId)
        m_deps.items->add(GetTableEvent{*m_restaurantId, *m_hallId, m_bookingDate});
}

// The picked customer arrives wrapped in a QVariant. After storing it, this callback pops the
// navigator itself, which the one for a newly created customer does not do. The guarded pointer
// covers a form that was closed in the meantime.
void BookingCreating::showCustomerList()
{
    QPointer<BookingCreating> self(this);
    MyDashboardBottomSheet::showCustomerList(this, [self](const QVariant &value) {
        if (!self)
            return;
        self->chooseCustomer(value.value<customers::Customer>());
        if (Navigator *navigator = Navigator::of(self))
            navigator->maybePop();
    });
}

void BookingCreating::showCustomerCreating()
{
    QPointer<BookingCreating> self(this);
    MyDashboardBottomSheet::showCustomerCreating(this, [self](const QVariant &value) {
        if (self)
            self->chooseCustomer(value.value<customers::Customer>());
    });
}

// Sets or clears the mark on each required field according to its present value, so a field filled
// since the last attempt loses its mark. It needs the fields that renderItems makes. The tables
// have no mark here; startCreating scrolls to their block instead.
void BookingCreating::markRequired()
{
    m_restaurant->setInvalid(!m_restaurantId);
    m_hall->setInvalid(!m_hallId);
    auto missingText = [](const std::optional<QString> &value) {
        return !value || value->isEmpty();
    };
    m_guestNumber->setInvalid(missingText(m_guests));
    m_lastHour->setInvalid(missingText(m_waitingTime));
    m_status->setInvalid(!m_idBookingStatus);
}

// Either sends the booking or shows what is missing. While a request is under way m_creating makes
// further taps do nothing, until onBookingState sees its outcome.
void BookingCreating::startCreating()
{
    if (m_creating)
        return;
    auto missingText = [](const std::optional<QString> &value) {
        return !value || value->isEmpty();
    };
    // A customer without a phone number counts as no customer here, and leads to the customer
    // section being opened.
    const bool withPhone = m_customer && !m_customer->phone.isEmpty();
    // The hall and status are tested for having a value, not for being non-zero, so an id of 0 is
    // a valid choice.
    const bool complete = withPhone && m_restaurantId && m_hallId && !m_tableIds.isEmpty() &&
                          !missingText(m_guests) && !missingText(m_waitingTime) &&
                          m_idBookingStatus;
    if (complete) {
        // Set before the event is added, because onBookingState ignores every state that arrives
        // while this is false.
        m_creating = true;
        m_create->setLoading(true);
        m_deps.bookings->add(AddNewBooking{entity()});
        return;
    }
    MyToast::show(m_texts.text(BookingText::fillRequired), MyToastType::fail);
    if (!withPhone)
        m_isCustomerExpanded = true;
    // Both flags have to be set before renderCustomer, which reads them to open the details and
    // mark the empty required ones. Fields that renderItems rebuilds later read m_isValidated too.
    m_isValidated = true;
    renderCustomer();
    markRequired();
    m_scrollTarget = nullptr;
    if (withPhone) {
        // Picks the first gap in the order of the form: with both tables and guest number missing,
        // the view goes to the tables. If only the hall is missing and its slot is hidden, the
        // target stays null and the view does not move. The last branch has to be the status, as
        // everything else has been ruled out.
        QWidget *target = nullptr;
        if (!m_restaurantId)
            target = m_restaurant;
        else if (!m_hallId)
            target = m_hallSlot->isHidden() ? nullptr : m_hall;
        else if (m_tableIds.isEmpty())
            target = m_tablesBlock;
        else if (missingText(m_guests))
            target = m_guestNumber;
        else if (missingText(m_waitingTime))
            target = m_lastHour;
        else
            target = m_status;
        if (target) {
            m_scrollTarget = target;
            m_sections->scrollToWidget(target, px(m_sy(style::scrollAnchor)), style::scrollMs);
        }
    } else {
        // The customer section sits near the top, so going to the top is enough to show it.
        m_scrollTarget = m_customerBody;
        m_sections->scrollToTop(style::scrollMs);
    }
}

// Copies the state of the form into a request. Values not chosen fall back to a blank or to -1;
// startCreating calls this only after checking the required ones, so those fallbacks do not occur
// there. Optional texts are passed on as they are, which keeps an untouched field distinct from
// one that was emptied.
BookingCreatingEntity BookingCreating::entity() const
{
    BookingCreatingEntity made;
    made.customer = m_customer.value_or(customers::Customer{});
    made.restaurantId = m_restaurantId.value_or(QString());
    made.hallId = m_hallId.value_or(-1);
    made.tableIds = m_tableIds;
    made.bookingDate = m_bookingDate;
    made.idBookingStatus = m_idBookingStatus.value_or(-1);
    made.guestNumber = m_guests;
    made.waitingTime = m_waitingTime;
    made.refCode = m_refCode;
    made.promotions = m_promotions;
    made.note = m_note;
    made.isEvent = m_isEvent;
    made.sendSms = m_sendSmsOn;
    // Event values typed while the switch was on are not sent once it is off.
    if (m_isEvent) {
        // Lists the destinations in the order of the rows in buildEventBody. Index 3, the
        // estimated price, goes to evEstimatedAmount, and index 9, the position, goes to
        // evLocation.
        std::optional<QString> *texts[15] = {&made.evPersonInCharge,
                                             &made.evReferralCode,
                                             &made.evPaymentMethods,
                                             &made.evEstimatedAmount,
                                             &made.evDrinks,
                                             &made.evDescription,
                                             &made.evIt,
                                             &made.evArrangement,
                                             &made.evCashier,
                                             &made.evLocation,
                                             &made.evSetup,
                                             &made.evCustomerGuarantee,
                                             &made.evBackupCustomer,
                                             &made.evBillingInfo,
                                             &made.evMenu};
        for (int i = 0; i < 15; ++i)
            *texts[i] = m_ev[i];
        made.evDateFrom = m_evDateFrom;
        made.evDateTo = m_evDateTo;
    }
    return made;
}

// The bookings can change for reasons unrelated to this form, so a state matters only between
// startCreating and its outcome. Loading is passed over because the button already shows it.
void BookingCreating::onBookingState(const BookingState &state)
{
    const bool loading = std::holds_alternative<AddBookingLoading>(state);
    if (loading)
        return;
    if (!m_creating)
        return;
    if (std::holds_alternative<AddBookingError>(state)) {
        // Releasing the button lets the user try again; the form stays open with all its values.
        m_creating = false;
        m_create->setLoading(false);
        qCWarning(lcBookings).noquote()
            << "[Bookings] the booking was not created:" << std::get<AddBookingError>(state).error;
        MyToast::show(m_texts.text(BookingText::unachievable), MyToastType::fail);
        return;
    }
    const BookingFields &fields = pagedFieldsOf<Booking>(state);
    // Success needs a created booking in the state. A loaded or initial state without one is not
    // taken as the answer, and the form goes on waiting.
    if ((std::holds_alternative<BookingLoaded>(state) ||
         std::holds_alternative<BookingInitial>(state)) &&
        fields.created) {
        // Reset before the form is popped, so that further states arriving while it closes are not
        // reported as a second booking.
        m_creating = false;
        m_create->setLoading(false);
        MyToast::show(m_texts.text(BookingText::createdWithCode) + fields.created->code +
                      QLatin1Char('.'));
        // Comes last because popping may close this form. If no navigator is found, the form
        // simply stays open.
        if (Navigator *navigator = Navigator::of(this))
            navigator->maybePop();
    }
}

} // namespace zara::bookings
