/*
 * Shows the form that creates a spa booking or edits a given one, and saves it. The constructor
 * copies the starting values into members, builds the fields, and then listens to the blocs that
 * deliver stores, rooms, staff and services. Each of their state changes refills the matching
 * field from the members, so a choice survives a reload as long as its id is still offered. User
 * input goes into the members, and values() gathers them for the save. A successful save asks for
 * the day's bookings again and closes the page.
 */
#include "spa/screens/edit_spa_screen.h"

#include "spa/bookings/list_booking_spa_bloc.h"
#include "spa/bookings/show_booking_bloc.h"
#include "spa/screens/spa_style.h"
#include "spa/screens/spa_texts.h"
#include "spa/screens/spa_widgets.h"
#include "spa/spa_log.h"
#include "spa/spa_shell.h"
#include "spa/staff/spa_staff_blocs.h"
#include "spa/stores/list_spa_store_blocs.h"
#include "spa/times/slot_phone_mask.h"
#include "ui/dialogs/loading_dialog.h"
#include "ui/dialogs/show_app_dialog.h"
#include "ui/navigation/navigator.h"
#include "ui/pickers/date_wheel_sheet.h"
#include "ui/selectors/search_selector.h"
#include "ui/theme/app_fonts.h"
#include "ui/toast/my_toast.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace zara::spa {

// A time dropdown in the orange box: options in the language's time format.
class SpaTimeDropdown final : public QComboBox
{
public:
    // The locale shapes only the text on show. The screen finds the chosen time by its index in
    // its own list of options, so that list and the one given to setOptions must be the same.
    SpaTimeDropdown(bool vietnamese, const RelativeUnit &sy, QWidget *parent)
        : QComboBox(parent)
        , m_locale(vietnamese ? QLocale(QLocale::Vietnamese, QLocale::Vietnam)
                              : QLocale(QLocale::English, QLocale::UnitedStates))
    {
        setPlaceholderText(spaText(SpaText::chooseTime, vietnamese));
        setMinimumHeight(px(sy(SpaStyle::fieldHeight)));
        setStyleSheet(QStringLiteral("QComboBox { border: 1px solid %2; border-radius: %1px;"
                                     " padding: 0 %3px; background: white; }")
                          .arg(px(sy(SpaStyle::fieldRadius)))
                          .arg(QColor::fromRgba(SpaStyle::orange).name())
                          .arg(SpaStyle::fieldPaddingX));
    }
    // Takes new options and selects the first.
    void setOptions(const QList<TimeOfDay> &options)
    {
        // Clearing and filling would otherwise report index changes that no user made.
        const QSignalBlocker quiet(this);
        clear();
        for (const TimeOfDay &time : options)
            addItem(m_locale.toString(QTime(time.hour, time.minute), QLocale::ShortFormat));
        // With no options the index is -1, which leaves the placeholder showing.
        setCurrentIndex(options.isEmpty() ? -1 : 0);
    }

private:
    QLocale m_locale;
};

namespace {

// Calls back once when the sheet it watches hides after showing (the sheet was closed).
class SpaSheetClosedWatch final : public QObject
{
public:
    // The sheet becomes the parent, so the watch is deleted along with it. The caller must still
    // install it as an event filter on the sheet.
    SpaSheetClosedWatch(QObject *sheet, std::function<void()> onClosed)
        : QObject(sheet)
        , m_onClosed(std::move(onClosed))
    {
    }

protected:
    // A hide that comes before the first show is ignored. The event is then passed on through the
    // base class, so the sheet handles it as usual.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show)
            m_shown = true;
        if (event->type() == QEvent::Hide && m_shown && m_onClosed) {
            // The callback is moved out and the member cleared before the call, so a further hide,
            // even one caused by the callback itself, finds nothing to run.
            auto onClosed = std::move(m_onClosed);
            m_onClosed = nullptr;
            onClosed();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_onClosed;
    bool m_shown = false;
};

// Gives the number as the shell's rule wants it displayed. The result may be masked, so it is for
// display and must not be saved as the number.
QString spaPhoneShown(const QString &phone, const HidePhoneNumberOptions &rule)
{
    if (phone.isEmpty())
        return {};
    return rule.enable ? maskSlotPhone(phone, rule) : phone;
}

// The flag adds a star to the title and nothing more. What a booking must have before it is sent
// is checked in submit().
QLabel *fieldTitle(const QString &text, bool required, const RelativeUnit &sy, QWidget *parent)
{
    auto *label = spaLabel(text + (required ? QStringLiteral(" *") : QString()),
                           sy(SpaStyle::textFont), SpaStyle::black, 600, parent);
    return label;
}

// Returns bare declarations without a selector, so that each caller can wrap them in its own, such
// as "QLineEdit { ... }".
QString fieldStyle(const RelativeUnit &sy)
{
    return QStringLiteral("border: 1px solid %2; border-radius: %1px; padding: 0 %3px;"
                          " background: white;")
        .arg(px(sy(SpaStyle::fieldRadius)))
        .arg(QColor::fromRgba(SpaStyle::fieldBorder).name())
        .arg(SpaStyle::fieldPaddingX);
}

} // namespace

// The members must hold their starting values before buildFields runs, because the fields and
// their first fill are made from them. A booking in the input means an edit; without one the
// store, room and time come from the tapped slot.
EditSpaScreen::EditSpaScreen(SpaScreensDeps deps, EditSpaInput input, QWidget *parent)
    : QWidget(parent)
    , m_deps(std::move(deps))
    , m_input(std::move(input))
{
    if (m_input.booking) {
        const BookingData &booking = *m_input.booking;
        // This is the working copy: its beds, room and employee change with the form. The booking
        // in m_input stays as it was opened, and reloadDay reads the store from there.
        m_booking = booking;
        // Remembers how many beds the booking had on opening, which submit() compares with the
        // number ticked later.
        m_givenBeds = int(booking.table.size());
        m_customerName = booking.customerName;
        m_storeId = booking.store ? QString::number(booking.store->idStore) : QString();
        m_roomId = booking.hall ? QString::number(booking.hall->id) : QString();
        for (const TableInfo &bed : booking.table)
            m_bedIds << QString::number(bed.id);
        m_bookingDate = booking.bookingDate;
        // An id of 0 stands for no employee, here and in submit().
        m_employeeId = booking.userProcess ? booking.userProcess->id : 0;
        m_noteText = booking.note;
        // The booking carries only service ids, so the names come from the services passed in. An
        // id that is not among those services does not reach m_chosenServices.
        for (const ServicesModel &service : m_input.services)
            if (booking.bookingServiceIds.contains(service.id))
                m_chosenServices << IdName{service.id, service.serviceName, {}, {}};
        // The booking's own start and end are the first options, so that an unchanged save
        // keeps its times.
        m_startOptions = getTimeOptionsFromString(booking.bookingHour, m_input.closeHour);
        try {
            const TimeOfDay end = parseTimeOfDay(booking.bookingEndHour);
            // The options are asked for from 45 minutes before the end: an end at 11:00 is 660
            // minutes, so they are built from 615, which is 10:15. An end earlier than 00:45 would
            // give a negative number and is held at 0.
            m_endOptions = getTimeOptionsFromTime(
                TimeOfDay::fromMinutes(std::max(0, end.minutes() - 45)), m_input.closeHour);
        } catch (const std::exception &) {
            // If the stored end time does not read, the end options are built from the first start
            // option, as for a new booking.
            if (!m_startOptions.isEmpty())
                m_endOptions = getTimeOptionsFromTime(m_startOptions.first(), m_input.closeHour);
        }
    } else {
        m_storeId = m_input.storeId ? QString::number(*m_input.storeId) : QString();
        m_roomId = m_input.room ? QString::number(m_input.room->id) : QString();
        // The slot's text starts with the date as "yyyy-MM-dd", which takes ten characters; the
        // time behind it is cut off.
        const QDate day =
            QDate::fromString(m_input.slotStart.left(10), QStringLiteral("yyyy-MM-dd"));
        m_bookingDate = day.toString(QStringLiteral("yyyy/MM/dd"));
        m_startOptions = getTimeOptionsFromString(m_input.slotTime, m_input.closeHour);
        if (!m_startOptions.isEmpty())
            m_endOptions = getTimeOptionsFromTime(m_startOptions.first(), m_input.closeHour);
    }
    // The dropdowns show their first option without reporting a pick, so the same option is stored
    // here. Otherwise a form saved without touching the times would send empty ones.
    if (!m_startOptions.isEmpty())
        m_startTime = formatTime(m_startOptions.first());
    if (!m_endOptions.isEmpty())
        m_endTime = formatTime(m_endOptions.first());

    const bool vi = m_deps.vietnamese;
    QVBoxLayout *page =
        spaPageColumn(this, spaText(SpaText::detailedInformation, vi), m_deps.sy, m_deps.sx);
    auto *card = new QWidget(this);
    card->setObjectName(QStringLiteral("spaFormCard"));
    card->setAttribute(Qt::WA_StyledBackground);
    card->setStyleSheet(QStringLiteral("#spaFormCard { background: white; border-radius: %1px; }")
                            .arg(px(m_deps.sy(SpaStyle::cardRadius))));
    auto *column = new QVBoxLayout(card);
    const int pad = px(m_deps.sy(SpaStyle::cardPadding));
    column->setContentsMargins(pad, pad, pad, pad);
    column->setSpacing(px(m_deps.sy(SpaStyle::formGap)));
    column->addWidget(spaLabel(spaText(SpaText::bookRoom, vi), m_deps.sy(SpaStyle::titleFont),
                               SpaStyle::orange, 700, card));
    buildFields(column);
    page->addWidget(card);
    page->addStretch(1);

    // The blocs are connected after the fields are built, because the refill methods use the
    // widgets without checking for null. With this screen as context the connections end when it
    // is destroyed.
    if (m_deps.stores)
        connect(m_deps.stores.get(), &BlocBase::stateChanged, this, [this] { refillStores(); });
    if (m_deps.formRooms)
        connect(m_deps.formRooms.get(), &BlocBase::stateChanged, this, [this] {
            // Rooms and beds come in the same answer, so both are filled again whenever it
            // changes.
            refillRooms();
            refillBeds();
        });
    if (m_deps.staff)
        connect(m_deps.staff.get(), &BlocBase::stateChanged, this, [this] { refillEmployees(); });
    if (m_deps.services)
        connect(m_deps.services.get(), &BlocBase::stateChanged, this, [this] { refillServices(); });
}

// Creates the fields from top to bottom, since the order of the addWidget calls is the order on
// the page. Handlers write the user's input into members; the lists that depend on loaded data are
// filled by the refill methods at the end.
void EditSpaScreen::buildFields(QVBoxLayout *column)
{
    const bool vi = m_deps.vietnamese;
    const RelativeUnit &sy = m_deps.sy;
    QWidget *card = column->parentWidget();
    const auto textField = [&](SpaText title, const QString &text, bool editable) {
        column->addWidget(fieldTitle(spaText(title, vi), false, sy, card));
        auto *field = new QLineEdit(text, card);
        field->setPlaceholderText(spaText(title, vi));
        field->setReadOnly(!editable);
        field->setMinimumHeight(px(sy(SpaStyle::fieldHeight)));
        field->setStyleSheet(QStringLiteral("QLineEdit { %1 } QLineEdit:read-only {"
                                            " background: %2; color: %3; }")
                                 .arg(fieldStyle(sy), QColor::fromRgba(SpaStyle::lightGrey).name(),
                                      QColor::fromRgba(SpaStyle::readOnlyText).name()));
        column->addWidget(field);
        return field;
    };
    // The name can be typed only if the booking came without one. The look-up by phone respects
    // this as well, by testing the field's read-only state.
    m_name =
        textField(SpaText::customerName, m_booking.customerName, m_booking.customerName.isEmpty());
    // textEdited fires for typing but not for setText, so code that sets the name itself must also
    // update m_customerName, as lookUp does.
    connect(m_name, &QLineEdit::textEdited, this,
            [this](const QString &text) { m_customerName = text; });
    // Without a shell the default options apply.
    const HidePhoneNumberOptions rule =
        m_deps.shell ? m_deps.shell->phoneMasking() : HidePhoneNumberOptions{};
    m_phone = textField(SpaText::customerPhone, spaPhoneShown(m_booking.customerPhone, rule),
                        m_booking.customerPhone.isEmpty());
    connect(m_phone, &QLineEdit::textEdited, this, &EditSpaScreen::phoneEdited);

    column->addWidget(fieldTitle(spaText(SpaText::store, vi), false, sy, card));
    m_store = new QComboBox(card);
    m_store->setPlaceholderText(spaText(SpaText::chooseStoreHint, vi));
    m_store->setMinimumHeight(px(sy(SpaStyle::fieldHeight)));
    column->addWidget(m_store);
    m_noStores =
        spaLabel(spaText(SpaText::noStores, vi), sy(SpaStyle::textFont), SpaStyle::grey, 400, card);
    column->addWidget(m_noStores);
    // activated is sent for a user's choice and not for changes made in code, so refilling the box
    // does not run this handler and wipe the room and beds.
    connect(m_store, qOverload<int>(&QComboBox::activated), this, [this](int index) {
        const qint64 id = m_store->itemData(index).toLongLong();
        // A new store: its rooms and staff load, and the room, beds and employee of the old one
        // no longer apply.
        m_storeId = QString::number(id);
        m_roomId.clear();
        m_bedIds.clear();
        m_booking.table.clear();
        m_booking.hall.reset();
        m_booking.userProcess.reset();
        m_employeeId = 0;
        if (m_deps.formRooms)
            m_deps.formRooms->add(FetchListroomschange{id});
        if (m_deps.staff)
            m_deps.staff->add(FetchUserSpa{id});
        // The refills run at once on whatever the blocs hold at this moment. With the room id,
        // beds and employee cleared nothing is preselected, and the stateChanged connections fill
        // the lists again when the new answers arrive.
        refillRooms();
        refillBeds();
        refillEmployees();
    });

    column->addWidget(fieldTitle(spaText(SpaText::room, vi), true, sy, card));
    m_room = new QComboBox(card);
    m_room->setPlaceholderText(spaText(SpaText::chooseRoom, vi));
    m_room->setMinimumHeight(px(sy(SpaStyle::fieldHeight)));
    column->addWidget(m_room);
    // The beds of a room are already part of the loaded rooms, so a new room needs no request. The
    // old ticks must go first, as their ids belong to the previous room.
    connect(m_room, qOverload<int>(&QComboBox::activated), this, [this](int index) {
        m_roomId = QString::number(m_room->itemData(index).toLongLong());
        m_bedIds.clear();
        m_booking.table.clear();
        refillBeds();
    });

    column->addWidget(fieldTitle(spaText(SpaText::bed, vi), true, sy, card));
    m_bedList = new QWidget(card);
    // A layout created with a widget as its parent installs itself on that widget, so the pointer
    // need not be kept; refillBeds reaches it through layout().
    new QVBoxLayout(m_bedList);
    m_bedList->layout()->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_bedList);

    column->addWidget(fieldTitle(spaText(SpaText::appointmentDate, vi), false, sy, card));
    m_date = new QPushButton(card);
    m_date->setObjectName(QStringLiteral("bookingDateField"));
    m_date->setMinimumHeight(px(sy(SpaStyle::fieldHeight)));
    m_date->setStyleSheet(
        QStringLiteral("QPushButton { %1 text-align: left; }").arg(fieldStyle(sy)));
    // A stored date that does not read as "yyyy-MM-dd" is shown just as it came. A new booking
    // shows the day of the tapped slot.
    if (isEdit() && !m_booking.bookingDate.isEmpty()) {
        const QDate day = QDate::fromString(m_booking.bookingDate, QStringLiteral("yyyy-MM-dd"));
        m_date->setText(day.isValid() ? day.toString(QStringLiteral("yyyy/MM/dd"))
                                      : m_booking.bookingDate);
    } else {
        const QDate day =
            QDate::fromString(m_input.slotStart.left(10), QStringLiteral("yyyy-MM-dd"));
        m_date->setText(day.toString(QStringLiteral("dd/MM/yyyy")));
    }
    connect(m_date, &QPushButton::clicked, this, &EditSpaScreen::openDatePicker);
    column->addWidget(m_date);

    column->addWidget(fieldTitle(spaText(SpaText::appointmentTime, vi), true, sy, card));
    auto *times = new QHBoxLayout;
    m_start = new SpaTimeDropdown(vi, sy, card);
    m_start->setObjectName(QStringLiteral("startTime"));
    m_end = new SpaTimeDropdown(vi, sy, card);
    m_end->setObjectName(QStringLiteral("endTime"));
    // These lists were worked out in the constructor before this method was called. Each dropdown
    // starts on its first entry, in step with m_startTime and m_endTime.
    m_start->setOptions(m_startOptions);
    m_end->setOptions(m_endOptions);
    times->addWidget(m_start);
    times->addWidget(m_end);
    column->addLayout(times);
    connect(m_start, qOverload<int>(&QComboBox::activated), this, &EditSpaScreen::pickStart);
    // The position on show is looked up in m_endOptions, which pickStart replaces together with
    // the dropdown's entries.
    connect(m_end, qOverload<int>(&QComboBox::activated), this, [this](int index) {
        if (index >= 0 && index < m_endOptions.size())
            m_endTime = formatTime(m_endOptions[index]);
    });

    column->addWidget(fieldTitle(spaText(SpaText::employee, vi), true, sy, card));
    m_employee = new QComboBox(card);
    m_employee->setPlaceholderText(spaText(SpaText::selectEmployee, vi));
    m_employee->setMinimumHeight(px(sy(SpaStyle::fieldHeight)));
    column->addWidget(m_employee);
    // The staff id travels as item data, so the order and wording of the entries do not matter to
    // the saved value.
    connect(m_employee, qOverload<int>(&QComboBox::activated), this,
            [this](int index) { m_employeeId = m_employee->itemData(index).toLongLong(); });

    column->addWidget(fieldTitle(spaText(SpaText::serviceType, vi), true, sy, card));
    m_servicesButton =
        new QPushButton(spaText(SpaText::chooseServiceType, vi) + QStringLiteral("  ▾"), card);
    m_servicesButton->setMinimumHeight(px(sy(SpaStyle::fieldHeight)));
    m_servicesButton->setStyleSheet(
        QStringLiteral("QPushButton { %1 text-align: left; }").arg(fieldStyle(sy)));
    connect(m_servicesButton, &QPushButton::clicked, this, &EditSpaScreen::openServices);
    column->addWidget(m_servicesButton);
    m_serviceBox = new QWidget(card);
    m_serviceBox->setObjectName(QStringLiteral("chosenServices"));
    m_serviceBox->setAttribute(Qt::WA_StyledBackground);
    m_serviceBox->setStyleSheet(
        QStringLiteral("#chosenServices { background: %1; border-radius: %2px; }")
            .arg(QColor::fromRgba(SpaStyle::lightGrey).name())
            .arg(SpaStyle::chosenServicesRadius));
    new QVBoxLayout(m_serviceBox);
    column->addWidget(m_serviceBox);

    column->addWidget(fieldTitle(spaText(SpaText::notes, vi), false, sy, card));
    m_note = new QPlainTextEdit(m_booking.note, card);
    m_note->setPlaceholderText(spaText(SpaText::inputNote, vi));
    m_note->setFixedHeight(px(sy(SpaStyle::noteHeight)));
    connect(m_note, &QPlainTextEdit::textChanged, this,
            [this] { m_noteText = m_note->toPlainText(); });
    column->addWidget(m_note);

    m_submit = spaFilledButton(spaText(isEdit() ? SpaText::save : SpaText::createBooking, vi),
                               SpaStyle::orange, sy, card);
    m_submit->setObjectName(QStringLiteral("submitBooking"));
    connect(m_submit, &QPushButton::clicked, this, &EditSpaScreen::submit);
    column->addWidget(m_submit);

    // The blocs may already hold their answers, and then no state change would come to fill the
    // lists. This first fill uses what is there now.
    refillStores();
    refillRooms();
    refillBeds();
    refillEmployees();
    refillServices();
}

QComboBox *EditSpaScreen::startBox() const
{
    return m_start;
}

QComboBox *EditSpaScreen::endBox() const
{
    return m_end;
}

// Rebuilds the list and selects the store whose id is in m_storeId. If there is no answer yet, or
// it holds no stores, the box gives way to the text about missing stores.
void EditSpaScreen::refillStores()
{
    // Keeps listeners from hearing of the index changes that clearing and filling cause.
    const QSignalBlocker quiet(m_store);
    m_store->clear();
    // The conditional yields a temporary copy, and binding it to a const reference keeps that copy
    // alive to the end of the method.
    const ListSpaStore &answer =
        m_deps.stores ? storesFieldsOf(m_deps.stores->state()).stores : ListSpaStore{};
    const bool none = !answer.data || answer.data->isEmpty();
    m_store->setVisible(!none);
    m_noStores->setVisible(none);
    if (none)
        return;
    int current = -1;
    for (const StoreData &store : *answer.data) {
        // The count before the item is added is the position it will get. A matching store without
        // a name is not selected, so the placeholder shows instead of a blank entry.
        if (QString::number(store.idStore) == m_storeId && !store.name.isEmpty())
            current = m_store->count();
        m_store->addItem(store.name, store.idStore);
    }
    m_store->setCurrentIndex(current);
}

// The list is cleared before the early returns, so rooms from an earlier state do not stay on show
// when the current state has none.
void EditSpaScreen::refillRooms()
{
    const QSignalBlocker quiet(m_room);
    m_room->clear();
    if (!m_deps.formRooms)
        return;
    const ListRoomModel &rooms = roomsOf(m_deps.formRooms->state());
    if (!rooms.data)
        return;
    int current = -1;
    for (const RoomData &room : *rooms.data) {
        if (QString::number(room.id) == m_roomId)
            current = m_room->count();
        m_room->addItem(room.name, room.id);
    }
    // If the kept room is not in the list the index is -1 and the placeholder shows; m_roomId
    // itself is left as it is.
    m_room->setCurrentIndex(current);
}

// Replaces the checkboxes with those of the room in m_roomId. The ticks are restored from
// m_booking.table, so the user's choice of beds outlasts a reload of the rooms.
void EditSpaScreen::refillBeds()
{
    // The boxes are deleted later, from the event loop, but m_beds is emptied at once so that it
    // holds no pointer to a box on its way out.
    for (QCheckBox *box : std::as_const(m_beds))
        box->deleteLater();
    m_beds.clear();
    if (!m_deps.formRooms)
        return;
    const ListRoomModel &rooms = roomsOf(m_deps.formRooms->state());
    if (!rooms.data)
        return;
    const auto room = std::find_if(rooms.data->begin(), rooms.data->end(), [&](const RoomData &r) {
        return QString::number(r.id) == m_roomId;
    });
    if (room == rooms.data->end() || !room->tables)
        return;
    for (const TableData &bed : *room->tables) {
        auto *box = new QCheckBox(bed.name, m_bedList);
        // The tick is set before toggled is connected. In the other order a bed already chosen
        // would be added to m_bedIds a second time on every refill.
        box->setChecked(std::any_of(m_booking.table.begin(), m_booking.table.end(),
                                    [&](const TableInfo &t) { return t.id == bed.id; }));
        // The bed is captured by value, because the rooms in the bloc's state can be replaced
        // while the checkbox lives on. The handler keeps m_bedIds, which is saved, and
        // m_booking.table, which restores the ticks, in step.
        connect(box, &QCheckBox::toggled, this, [this, bed](bool ticked) {
            const QString id = QString::number(bed.id);
            if (ticked) {
                m_bedIds << id;
                if (std::none_of(m_booking.table.begin(), m_booking.table.end(),
                                 [&](const TableInfo &t) { return t.id == bed.id; }))
                    m_booking.table << TableInfo{bed.id, bed.name};
            } else {
                m_bedIds.removeOne(id);
                m_booking.table.removeIf([&](const TableInfo &t) { return t.id == bed.id; });
            }
        });
        m_bedList->layout()->addWidget(box);
        m_beds << box;
    }
}

void EditSpaScreen::refillEmployees()
{
    const QSignalBlocker quiet(m_employee);
    m_employee->clear();
    if (!m_deps.staff)
        return;
    int current = -1;
    for (const UserSpa &user : staffOf(m_deps.staff->state()).data) {
        // The test against 0 keeps a user with id 0 from being selected when no employee has been
        // chosen.
        if (user.id == m_employeeId && m_employeeId != 0 && !user.fullName.isEmpty())
            current = m_employee->count();
        m_employee->addItem(user.fullName + QStringLiteral(" - ") + user.username, user.id);
    }
    m_employee->setCurrentIndex(current);
}

// The button that opens the selector depends on loaded services, but the rows are built from
// m_chosenServices alone. An edit therefore shows its services even before the bloc has its
// answer.
void EditSpaScreen::refillServices()
{
    const bool loaded =
        m_deps.services && std::holds_alternative<ServicesLoaded>(m_deps.services->state());
    m_servicesButton->setVisible(loaded);
    QLayout *rows = m_serviceBox->layout();
    // takeAt hands over the layout item, which does not own its widget, so the two are deleted
    // separately. The widget goes through deleteLater because this method can run from the click
    // of a remove button inside that very row.
    while (QLayoutItem *item = rows->takeAt(0)) {
        if (item->widget())
            item->widget()->deleteLater();
        delete item;
    }
    m_serviceBox->setVisible(!m_chosenServices.isEmpty());
    for (const IdName &service : std::as_const(m_chosenServices)) {
        auto *row = new QWidget(m_serviceBox);
        auto *line = new QHBoxLayout(row);
        line->setContentsMargins(SpaStyle::serviceRowPaddingX, 0, SpaStyle::serviceRowPaddingX, 0);
        line->addWidget(
            spaLabel(service.name, m_deps.sy(SpaStyle::textFont), SpaStyle::black, 400, row), 1);
        auto *remove = new QPushButton(QStringLiteral("✕"), row);
        remove->setObjectName(QStringLiteral("removeService"));
        remove->setFlat(true);
        // The id is copied for the handler, since the service it came from is removed from the
        // list while the handler runs.
        const nlohmann::json id = service.id;
        connect(remove, &QPushButton::clicked, this, [this, id] {
            m_chosenServices.removeIf([&](const IdName &s) { return s.id == id; });
            refillServices();
        });
        line->addWidget(remove);
        rows->addWidget(row);
    }
}

QList<QPushButton *> EditSpaScreen::serviceDeleteButtons() const
{
    QList<QPushButton *> out;
    for (QPushButton *button : m_serviceBox->findChildren<QPushButton *>())
        if (!button->property("_q_deleting").toBool() && button->parent() &&
            !button->parent()->property("_q_deleting").toBool())
            out << button;
    return out;
}

// The possible ends depend on the start, so a new start rebuilds them and selects the first. An
// end picked earlier is dropped; with no option left the end time becomes empty.
void EditSpaScreen::pickStart(int index)
{
    if (index < 0 || index >= m_startOptions.size())
        return;
    const TimeOfDay start = m_startOptions[index];
    m_startTime = formatTime(start);
    m_endOptions = getTimeOptionsFromTime(start, m_input.closeHour);
    m_end->setOptions(m_endOptions);
    m_endTime = m_endOptions.isEmpty() ? QString() : formatTime(m_endOptions.first());
}

void EditSpaScreen::phoneEdited(const QString &text)
{
    // The number is stored at every edit, but the customer is looked up only when the text is
    // exactly 10 characters long.
    m_customerPhone = text;
    if (text.size() == 10)
        QCoro::connect(lookUp(text), this, [] {});
}

// Asks the shell for the customer's name and puts it into the name field. The phone is taken by
// value, because the coroutine goes on after the caller's string may have gone.
QCoro::Task<> EditSpaScreen::lookUp(QString phone)
{
    if (!m_deps.shell)
        co_return;
    // The screen can be closed while the answer is awaited; this pointer then turns null.
    QPointer<EditSpaScreen> self(this);
    // Each look-up takes a number. If look-up 1 answers after look-up 2 has started, its number no
    // longer equals m_lookUps and its name is dropped.
    const int asked = ++m_lookUps;
    std::optional<QString> name;
    try {
        auto asking = m_deps.shell->customerNameByPhone(phone);
        name = co_await asking;
    } catch (const std::exception &error) {
        qCDebug(spaLog).noquote() << "[Spa] the customer look-up failed:" << error.what();
        co_return;
    }
    // Only the latest look-up answers, with a name, into a field the user may change.
    if (!self || asked != m_lookUps || !name || name->isEmpty() || m_name->isReadOnly())
        co_return;
    m_name->setText(*name);
    m_customerName = *name;
}

// Stores the date in the dashed form and shows it with the day first. An invalid date leaves both
// as they were.
void EditSpaScreen::pickDate(const QDate &date)
{
    if (!date.isValid())
        return;
    m_bookingDate = date.toString(QStringLiteral("yyyy-MM-dd"));
    m_date->setText(date.toString(QStringLiteral("dd/MM/yyyy")));
}

void EditSpaScreen::openDatePicker()
{
    // The wheel reports every turn; the date the sheet shows when it closes is the pick, and a
    // sheet closed without a turn changes nothing.
    auto picked = std::make_shared<std::optional<QDateTime>>();
    QDate shown = QDate::fromString(m_bookingDate, QStringLiteral("yyyy-MM-dd"));
    // m_bookingDate has slashes while it still holds a new booking's first date and dashes once a
    // date is picked, so both forms are tried. If neither reads, the wheel starts at today.
    if (!shown.isValid())
        shown = QDate::fromString(m_bookingDate, QStringLiteral("yyyy/MM/dd"));
    if (!shown.isValid())
        shown = QDate::currentDate();
    DateWheelSheet::Params params;
    params.initial = shown.startOfDay();
    params.onChanged = [picked, shown](const QDateTime &date) {
        if (date.date() != shown)
            *picked = date;
    };
    DateWheelSheet *sheet = DateWheelSheet::show(this, m_deps.sy, m_deps.sx, std::move(params));
    if (!sheet)
        return;
    QPointer<EditSpaScreen> self(this);
    // The watch runs when the sheet hides, and by then the screen may be gone, hence the guarded
    // pointer. With no date reported other than the one first shown, picked is empty and nothing
    // changes.
    sheet->installEventFilter(new SpaSheetClosedWatch(sheet, [self, picked] {
        if (self && *picked)
            self->pickDate((*picked)->date());
    }));
}

void EditSpaScreen::openServices()
{
    QList<IdName> options;
    if (m_deps.services)
        for (const ServicesModel &service : servicesOf(m_deps.services->state()))
            options << IdName{service.id, service.serviceName, {}, {}};
    // The sheet works on a shared copy of the chosen services. m_chosenServices itself changes
    // only when the last callback hands a list to setChosenServices.
    auto selection = std::make_shared<QList<IdName>>(m_chosenServices);
    QPointer<EditSpaScreen> self(this);
    SearchSelector::openSheet(
        this, options, [](const QList<IdName> &) {}, selection, m_deps.sx, m_deps.sy, true,
        [self](const QList<IdName> &chosen) {
            if (self)
                self->setChosenServices(chosen);
        });
}

// Replaces the whole choice rather than adding to it, then redraws the rows.
void EditSpaScreen::setChosenServices(QList<IdName> services)
{
    m_chosenServices = std::move(services);
    refillServices();
}

// Collects the current choices for a save, for new and edited bookings alike. It checks nothing
// itself; submit() makes sure beforehand that an employee and a bed are set.
BookingSaveInput EditSpaScreen::values() const
{
    BookingSaveInput input;
    input.bookingDate = m_bookingDate;
    input.bookingEndTime = m_endTime;
    input.bookingHour = m_startTime;
    input.customerName = m_customerName;
    // An edit sends the number stored in the booking, because the field may show a masked one.
    input.customerPhone = isEdit() ? m_booking.customerPhone : m_customerPhone;
    input.hallId = m_roomId;
    input.idStore = m_storeId;
    input.note = m_noteText;
    for (const IdName &service : m_chosenServices)
        if (service.id.is_number_integer())
            input.spaServiceIds << service.id.get<qint64>();
    input.tableId = m_bedIds;
    input.userProcess = m_employeeId;
    return input;
}

// Decides whether to save at once or ask first. A running save makes a further press do nothing,
// and a missing employee or bed is reported without sending anything.
void EditSpaScreen::submit()
{
    if (m_busy)
        return;
    const bool vi = m_deps.vietnamese;
    if (m_employeeId == 0 || m_bedIds.isEmpty()) {
        MyToast::show(spaText(SpaText::incomplete, vi), MyToastType::fail,
                      MyToastDurationType::long_);
        return;
    }
    // A new booking, or an edit with as many beds as on opening, is saved directly. Opened with
    // two beds and now holding three, the form asks for confirmation first.
    if (!isEdit() || m_bedIds.size() == m_givenBeds) {
        QCoro::connect(save(), this, [] {});
        return;
    }
    QPointer<EditSpaScreen> self(this);
    // The first callback just closes the dialog; the second closes it and saves. The pop has to
    // come before save(), which puts its own progress dialog on top and later pops the root
    // navigator once.
    auto *dialog = new SpaConfirmDialog(
        spaText(SpaText::confirmChanges, vi), spaText(SpaText::confirmBedChange, vi), vi, m_deps.sy,
        [self] {
            if (self)
                if (Navigator *root = Navigator::rootOf(self))
                    root->pop();
        },
        [self] {
            if (!self)
                return;
            if (Navigator *root = Navigator::rootOf(self))
                root->pop();
            QCoro::connect(self->save(), self.data(), [] {});
        });
    dialog->setObjectName(QStringLiteral("bedConfirmation"));
    QCoro::connect(showAppDialog(this, dialog, true), this, [](const QVariant &) {});
}

// Runs the save behind a progress dialog and reports the result. Busy is tested again here because
// the confirmation dialog calls this method without going through submit().
QCoro::Task<> EditSpaScreen::save()
{
    if (m_busy || !m_deps.save)
        co_return;
    QPointer<EditSpaScreen> self(this);
    const bool vi = m_deps.vietnamese;
    // Set before the first wait, so that a second press during the save is turned away.
    m_busy = true;
    m_submit->setEnabled(false);
    QCoro::connect(showAppDialog(this, new LoadingDialog(spaText(SpaText::processing, vi)), false),
                   this, [](const QVariant &) {});
    // Two flags are needed to tell a refusal by the answer from an exception, as the message for
    // an edit differs between them.
    bool succeeded = false;
    bool threw = false;
    try {
        save::BookingUpdateModel answer;
        if (isEdit()) {
            BookingUpdateInput update;
            update.bookingCode = m_booking.bookingCode;
            update.idBookingStatus = m_booking.bookingStatus ? m_booking.bookingStatus->id : 0;
            // A default-made JSON value is null, so promotions is set to null and not to an empty
            // list.
            update.promotions = nlohmann::json();
            update.skipCheckTableChange = true;
            auto saving = m_deps.save->updateBookingSpaAll(values(), update);
            answer = co_await saving;
        } else {
            auto saving = m_deps.save->createBooking(values());
            answer = co_await saving;
        }
        succeeded = answer.success;
        if (!succeeded)
            qCDebug(spaLog).noquote() << "[Spa] the booking was not saved:"
                                      << QString::fromStdString(answer.errors.dump());
    } catch (const std::exception &error) {
        qCDebug(spaLog).noquote() << "[Spa] the booking save failed:" << error.what();
        threw = true;
    }
    // The page may have been destroyed during the wait. Nothing between the wait and this test
    // reads a member, and that must stay so.
    if (!self)
        co_return;
    // The progress dialog has to go before the page does, and on failure it must clear the way
    // back to the form.
    if (Navigator *root = Navigator::rootOf(this))
        root->pop(); // the progress dialog
    // Released on failure as well, so the user can correct the form and press the button again.
    m_busy = false;
    m_submit->setEnabled(true);
    if (!succeeded) {
        // A refused edit says so; a refused create's errors and any failure's text go to the
        // debug log only.
        MyToast::show(spaText(isEdit() && !threw ? SpaText::failed : SpaText::unachievable, vi),
                      MyToastType::fail, MyToastDurationType::long_);
        co_return;
    }
    MyToast::show(spaText(SpaText::success, vi), MyToastType::success, MyToastDurationType::long_);
    // The reload is requested while the screen still exists, since it reads m_input and m_deps.
    // Leaving the page comes last for the same reason.
    reloadDay();
    if (Navigator *navigator = Navigator::of(this))
        navigator->pop();
}

// Asks for the bookings again so that the pages behind the form show the change. Store and dates
// are those the form was opened with, not the ones chosen in it, because that is the range the
// opener displays.
void EditSpaScreen::reloadDay()
{
    qint64 store = 0;
    if (m_input.storeId)
        store = *m_input.storeId;
    else if (m_input.booking && m_input.booking->store)
        store = m_input.booking->store->idStore;
    // Two blocs are refreshed, one taking a list of stores and the other a single store; either
    // may be absent.
    if (m_deps.bookings)
        m_deps.bookings->add(FetchMultiStoreBookings{{store}, m_input.fromDate, m_input.toDate});
    if (m_deps.slotBookings)
        m_deps.slotBookings->add(FetchListBookingSpa{store, m_input.fromDate, m_input.toDate});
}

} // namespace zara::spa
