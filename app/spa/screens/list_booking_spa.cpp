/*
 * Shows the bookings of one spa room as a scrolling column of cards and lets the user change a
 * status, call the customer, edit a booking or add one. The screen asks a bloc for the store's
 * bookings in a date range, and each state change of that bloc or of the status bloc rebuilds the
 * whole body from the current states. Cards hold no logic of their own: they report clicks through
 * callbacks that the screen fills in. A status change passes through a confirmation and a save,
 * and on success both booking lists are fetched again, which brings the new status onto the cards.
 */
#include "spa/screens/list_booking_spa.h"

#include "spa/bookings/list_booking_spa_bloc.h"
#include "spa/bookings/show_booking_bloc.h"
#include "spa/screens/edit_spa_screen.h"
#include "spa/screens/spa_style.h"
#include "spa/screens/spa_texts.h"
#include "spa/screens/spa_widgets.h"
#include "spa/spa_log.h"
#include "spa/spa_shell.h"
#include "spa/statuses/booking_status_bloc.h"
#include "spa/times/slot_phone_mask.h"
#include "ui/dates/wall_clock.h"
#include "ui/dialogs/loading_dialog.h"
#include "ui/dialogs/show_app_dialog.h"
#include "ui/navigation/navigator.h"
#include "ui/navigation/page_route.h"
#include "ui/theme/app_fonts.h"
#include "ui/toast/my_toast.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace zara::spa {

namespace {

// An absent user gives an empty string, so the card keeps the row and leaves its value blank.
QString fullNameOf(const std::optional<UserInfo> &user)
{
    return user ? user->fullName : QString();
}

// The separator is the caller's choice because the card shows the beds twice: comma-separated in
// its header and spaced apart in the bed row. Without beds the result is empty.
QString bedNames(const BookingData &booking, const QString &separator)
{
    QStringList names;
    for (const TableInfo &bed : booking.table)
        names << bed.name;
    return names.join(separator);
}

} // namespace

// A booking can be edited while its start lies strictly ahead of now, read as local time. For a
// 14:00 start, 13:59:59 today gives true and 14:00:00 gives false. The end hour plays no part, so
// a booking in progress is already closed to editing.
bool canEditBooking(const BookingData &booking, const QDateTime &now)
{
    const QDate day = QDate::fromString(booking.bookingDate, QStringLiteral("yyyy-MM-dd"));
    const QTime start = QTime::fromString(booking.bookingHour, QStringLiteral("HH:mm"));
    // A date or hour that does not match its format counts as not editable, so bad data hides the
    // edit button instead of comparing against an invalid time.
    if (!day.isValid() || !start.isValid())
        return false;
    return QDateTime(day, start) > now;
}

// Lines follow the order of the service list, not the order of the booking's ids, and the number
// counts matches. With services 3, 5 and 8 and booked ids 8 and 3, the lines are "1." for service
// 3 and "2." for service 8. A booked id that is absent from the service list yields no line.
QStringList bookedServiceLines(const BookingData &booking, const QList<ServicesModel> &services)
{
    QStringList lines;
    for (const ServicesModel &service : services)
        if (booking.bookingServiceIds.contains(service.id))
            lines << QStringLiteral("%1. %2").arg(lines.size() + 1).arg(service.serviceName);
    return lines;
}

// Builds the full save request for a booking in which nothing but the status differs. The existing
// date, hours, customer, beds, services, note and promotions are copied back in, so a field added
// to the save input has to be copied here too.
std::optional<std::pair<BookingSaveInput, BookingUpdateInput>>
statusChangeOf(const BookingData &booking, qint64 statusId)
{
    // Store, room and employee are dereferenced below for their ids, so a booking lacking one of
    // them has no request. The caller treats the empty result as a failed change and sends
    // nothing.
    if (!booking.store || !booking.hall || !booking.userProcess)
        return std::nullopt;
    BookingSaveInput input;
    input.bookingDate = booking.bookingDate;
    input.bookingEndTime = booking.bookingEndHour;
    input.bookingHour = booking.bookingHour;
    input.customerName = booking.customerName;
    input.customerPhone = booking.customerPhone;
    input.hallId = QString::number(booking.hall->id);
    input.idStore = QString::number(booking.store->idStore);
    input.note = booking.note;
    input.spaServiceIds = booking.bookingServiceIds;
    for (const TableInfo &bed : booking.table)
        input.tableId << QString::number(bed.id);
    input.userProcess = booking.userProcess->id;
    BookingUpdateInput update;
    update.bookingCode = booking.bookingCode;
    update.idBookingStatus = statusId;
    update.promotions = booking.promotions;
    update.skipCheckTableChange = false;
    return std::make_pair(std::move(input), std::move(update));
}

// Builds the card once from a snapshot of the booking; it has no update path, so new data means a
// new card. The callbacks may be empty, and each click handler tests its own before calling it.
SlotBookingCard::SlotBookingCard(const SpaScreensDeps &deps, const BookingData &booking,
                                 const QList<ServicesModel> &services, Actions actions,
                                 QWidget *parent)
    : QWidget(parent)
{
    const RelativeUnit &sy = deps.sy;
    const bool vi = deps.vietnamese;
    setObjectName(QStringLiteral("slotBookingCard"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#slotBookingCard { background: white; border-radius: %1px; }")
                      .arg(px(sy(SpaStyle::cardRadius))));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(px(sy(SpaStyle::cardPadding)), px(sy(SpaStyle::cardPadding)),
                               px(sy(SpaStyle::cardPadding)), px(sy(SpaStyle::cardPadding)));
    auto *top = new QHBoxLayout;
    const QString roomName = booking.hall ? booking.hall->name : QString();
    m_header = spaLabel(roomName + QStringLiteral(" - ") + bedNames(booking, QStringLiteral(", ")),
                        sy(SpaStyle::titleFont), SpaStyle::orange, 700, this);
    top->addWidget(m_header, 1);
    // The check runs while the card is being built, so m_edit stays unset for a booking that has
    // started, and code using it must allow for that.
    if (canEditBooking(booking, WallClock::global().now())) {
        m_edit = new QPushButton(QStringLiteral("✎"), this);
        m_edit->setObjectName(QStringLiteral("editBooking"));
        m_edit->setFlat(true);
        m_edit->setStyleSheet(QStringLiteral("color: %1; font-size: %2px; border: none;")
                                  .arg(QColor::fromRgba(SpaStyle::green).name())
                                  .arg(px(sy(SpaStyle::editIcon))));
        // The callback is copied into the handler because the actions parameter is gone once the
        // constructor returns, long before a click can arrive.
        connect(m_edit, &QPushButton::clicked, this, [edit = actions.edit] {
            if (edit)
                edit();
        });
        top->addWidget(m_edit);
    }
    column->addLayout(top);

    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(px(sy(SpaStyle::gridColumnGap)));
    grid->setVerticalSpacing(px(sy(SpaStyle::gridRowGap)));
    int row = 0;
    // Adds a label and its value as the next grid row. Plain labels are also recorded in m_values
    // for valueOf; other widgets, such as the status button, take their row without being
    // recorded.
    const auto addRow = [&](SpaText labelText, QWidget *value) {
        auto *label =
            spaLabel(spaText(labelText, vi), sy(SpaStyle::textFont), SpaStyle::grey, 400, this);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        grid->addWidget(label, row, 0);
        grid->addWidget(value, row, 1);
        ++row;
        if (auto *shown = qobject_cast<QLabel *>(value))
            m_values << std::make_pair(spaText(labelText, vi), shown);
    };
    // With more than one line allowed, the text wraps and its height is capped at that many line
    // heights plus a small margin. At a line spacing of 20, the five lines of the note give 100
    // plus labelRoom; longer text is cut off there.
    const auto value = [&](const QString &text, int lines = 1) {
        auto *label = spaLabel(text, sy(SpaStyle::textFont), SpaStyle::black, 500, this);
        label->setWordWrap(lines > 1);
        if (lines > 1)
            label->setMaximumHeight(label->fontMetrics().lineSpacing() * lines +
                                    SpaStyle::labelRoom);
        return label;
    };

    // The status selector: the statuses other than 0, the booking's own shown when offered.
    const QList<statuses::BookingStatusData> all =
        deps.statuses ? statusesOf(deps.statuses->state()) : QList<statuses::BookingStatusData>{};
    // A missing status is treated as id 0. The loop below leaves the name empty for id 0 and for
    // an id that is not among the loaded statuses, so the button then shows no text while its menu
    // can still offer choices.
    const qint64 ownId = booking.bookingStatus ? booking.bookingStatus->id : 0;
    QString ownName;
    for (const auto &status : all)
        if (status.id == ownId) {
            ownName = status.id == 0 ? QString() : status.name;
            break;
        }
    m_status = new QPushButton(ownName, this);
    m_status->setObjectName(QStringLiteral("statusSelector"));
    m_status->setFlat(true);
    m_status->setStyleSheet(
        QStringLiteral("text-align: left; color: %1; font-weight: 600; border: none;")
            .arg(QColor::fromRgba(SpaStyle::orange).name()));
    auto *menu = new QMenu(m_status);
    for (const auto &status : all) {
        if (status.id == 0)
            continue;
        QAction *action = menu->addAction(status.name);
        // Picking an entry reports the id and leaves the button text alone. The text changes when
        // the screen builds a new card, so a cancelled or refused change never shows a wrong
        // status.
        connect(action, &QAction::triggered, this, [pick = actions.pickStatus, id = status.id] {
            if (pick)
                pick(id);
        });
    }
    // Without statuses to offer, because the bloc is missing, has none yet or holds just id 0, the
    // button is disabled rather than opening an empty menu.
    m_status->setEnabled(!menu->isEmpty());
    m_status->setMenu(menu);
    addRow(SpaText::status, m_status);

    addRow(SpaText::customerName, value(booking.customerName));
    auto *phoneRow = new QWidget(this);
    auto *phoneLayout = new QHBoxLayout(phoneRow);
    phoneLayout->setContentsMargins(0, 0, 0, 0);
    // The card displays the masked number, while the call action set up by the screen uses the
    // booking's stored number. Default masking options apply when there is no shell.
    auto *phone = value(maskSlotPhone(
        booking.customerPhone, deps.shell ? deps.shell->phoneMasking() : HidePhoneNumberOptions{}));
    phone->setObjectName(QStringLiteral("maskedPhone"));
    phoneLayout->addWidget(phone, 1);
    m_call = new QPushButton(QStringLiteral("☎"), phoneRow);
    m_call->setObjectName(QStringLiteral("callCustomer"));
    m_call->setFlat(true);
    m_call->setStyleSheet(QStringLiteral("color: %1; border: none; font-size: %2px;")
                              .arg(QColor::fromRgba(SpaStyle::green).name())
                              .arg(px(sy(SpaStyle::callIcon))));
    connect(m_call, &QPushButton::clicked, this, [call = actions.call] {
        if (call)
            call();
    });
    phoneLayout->addWidget(m_call);
    // This row is added by hand because its value is a container with a label and a call button.
    // addRow would not find a label in it, so the phone label is recorded for valueOf here and the
    // row counter advanced to keep later rows from overlapping.
    grid->addWidget(spaLabel(spaText(SpaText::phoneNumber, vi), sy(SpaStyle::textFont),
                             SpaStyle::grey, 400, this),
                    row, 0);
    grid->addWidget(phoneRow, row, 1);
    m_values << std::make_pair(spaText(SpaText::phoneNumber, vi), phone);
    ++row;
    addRow(SpaText::appointmentDate, value(booking.bookingDate));
    addRow(SpaText::appointmentTime,
           value(booking.bookingHour + QStringLiteral(" - ") + booking.bookingEndHour));
    addRow(SpaText::store, value(booking.store ? booking.store->name : QString()));
    addRow(SpaText::personWork, value(fullNameOf(booking.userProcess)));
    addRow(SpaText::createdBy, value(fullNameOf(booking.createdBy)));
    addRow(SpaText::room,
           value(booking.hall ? booking.hall->name : spaText(SpaText::unknownRoom, vi)));
    addRow(SpaText::bed, value(bedNames(booking, QStringLiteral("   "))));
    addRow(SpaText::notes, value(booking.note, 5));
    addRow(SpaText::serviceType,
           value(bookedServiceLines(booking, services).join(QLatin1Char('\n')), 30));
    grid->setColumnStretch(1, 1);
    column->addLayout(grid);
}

// Finds a value by its displayed label, so the argument must be in the language the card was built
// with. The status row is not found this way, since its value is a button, and gives null like an
// unknown label.
QLabel *SlotBookingCard::valueOf(const QString &label) const
{
    for (const auto &[text, shown] : m_values)
        if (text == label)
            return shown;
    return nullptr;
}

ListBookingSpa::ListBookingSpa(SpaScreensDeps deps, SlotListInput input, QWidget *parent)
    : QWidget(parent)
    , m_deps(std::move(deps))
    , m_input(std::move(input))
{
    const RelativeUnit &sy = m_deps.sy;
    m_list = spaPageColumn(this, spaText(SpaText::bookingList, m_deps.vietnamese), sy, m_deps.sx);
    m_message = spaLabel(QString(), sy(SpaStyle::textFont), SpaStyle::black, 500, this);
    m_message->setAlignment(Qt::AlignCenter);
    m_message->setWordWrap(true);
    m_add = new QPushButton(QStringLiteral("+"), this);
    m_add->setObjectName(QStringLiteral("addBooking"));
    const int size = px(sy(SpaStyle::addButton));
    m_add->setFixedSize(size, size);
    // QString::arg fills the lowest-numbered marker first, so the three values go to radius, font
    // size and background, although the background marker comes first in the text. A radius of
    // half the size makes the button round.
    m_add->setStyleSheet(QStringLiteral("QPushButton { background: %3; color: white;"
                                        " border-radius: %1px; font-size: %2px; border: none; }")
                             .arg(size / 2)
                             .arg(px(sy(SpaStyle::addIcon)))
                             .arg(QColor::fromRgba(SpaStyle::orange).name()));
    m_add->raise();
    connect(m_add, &QPushButton::clicked, this, [this] { openForm(std::nullopt); });
    // Both blocs lead to the same full rebuild, because the cards take their status names and
    // menus from the status bloc as well as their data from the bookings bloc.
    if (m_deps.slotBookings)
        connect(m_deps.slotBookings.get(), &BlocBase::stateChanged, this, [this] { rebuild(); });
    if (m_deps.statuses)
        connect(m_deps.statuses.get(), &BlocBase::stateChanged, this, [this] { rebuild(); });
    // The fetch starts after the signals are connected, so its states are not missed. The direct
    // rebuild then draws the present state, which is also what fills the page when there is no
    // bookings bloc.
    reload();
    rebuild();
}

// Requests the bookings and returns at once; the answer arrives as a state change that triggers
// rebuild. The request covers the store and the date range, and narrowing to the room is left to
// shownBookings.
void ListBookingSpa::reload()
{
    if (m_deps.slotBookings)
        m_deps.slotBookings->add(
            FetchListBookingSpa{m_input.storeId, m_input.fromDate, m_input.toDate});
}

QList<BookingData> ListBookingSpa::shownBookings() const
{
    QList<BookingData> shown;
    if (!m_deps.slotBookings)
        return shown;
    const ShowBookingModel &model = listBookingSpaFieldsOf(m_deps.slotBookings->state()).bookings;
    if (!model.data)
        return shown;
    // Bookings without a room are dropped along with those of other rooms. The slot's start time
    // is not compared, so the room's bookings at other hours of the fetched range appear too.
    for (const BookingData &booking : *model.data)
        if (booking.hall && booking.hall->id == m_input.roomId)
            shown << booking;
    return shown;
}

// Clears the column and fills it again for the current state: a message for loading, error or no
// data, otherwise one card per booking. Everything in m_list is thrown away here, so nothing
// permanent belongs in that layout.
void ListBookingSpa::rebuild()
{
    // Deletion is deferred because a rebuild can be set off by a click inside a card, which must
    // not be destroyed while its own handler is still running.
    for (SlotBookingCard *card : std::as_const(m_cards))
        card->deleteLater();
    m_cards.clear();
    m_list->removeWidget(m_message);
    m_message->hide();
    // Deleting a taken item frees the layout entry or stretch, not the widget in it. The message
    // label therefore survives and is reused, and the cards go through the deferred deletion
    // above.
    while (m_list->count() > 0)
        delete m_list->takeAt(0);
    const bool vi = m_deps.vietnamese;
    const ListBookingSpaState state =
        m_deps.slotBookings ? m_deps.slotBookings->state() : ListBookingSpaState{};
    const auto showMessage = [&](const QString &kind, const QString &text) {
        m_bodyKind = kind;
        m_message->setText(text);
        m_message->show();
        m_list->addWidget(m_message);
        m_list->addStretch(1);
    };
    if (std::holds_alternative<ListBookingSpaLoading>(state)) {
        showMessage(QStringLiteral("spinner"), QStringLiteral("…"));
    } else if (const auto *failed = std::get_if<ListBookingSpaError>(&state)) {
        qCDebug(spaLog).noquote() << "[Spa] the slot list did not load:" << failed->message;
        showMessage(QStringLiteral("error"),
                    spaText(SpaText::errorPrefix, vi) + spaText(SpaText::unachievable, vi));
    } else {
        const QList<BookingData> bookings = shownBookings();
        // The test is made on the list filtered by room, so a store with bookings in other rooms
        // still shows the no-data message here. The initial state shows it as well.
        if (bookings.isEmpty() || std::holds_alternative<ListBookingSpaInitial>(state)) {
            showMessage(QStringLiteral("noData"), spaText(SpaText::noData, vi));
        } else {
            m_bodyKind = QStringLiteral("cards");
            for (const BookingData &booking : bookings) {
                SlotBookingCard::Actions actions;
                // Each callback holds its own copy of the booking, since the loop's list is gone
                // when a click comes, and a guarded pointer that becomes null when the screen is
                // destroyed.
                QPointer<ListBookingSpa> self(this);
                actions.pickStatus = [self, booking](qint64 id) {
                    if (self)
                        self->pickStatus(booking, id);
                };
                actions.call = [self, booking] {
                    if (self && self->m_deps.shell)
                        self->m_deps.shell->placeCall(self, booking.customerPhone,
                                                      booking.customerName);
                };
                actions.edit = [self, booking] {
                    if (self)
                        self->openForm(booking);
                };
                auto *card = new SlotBookingCard(m_deps, booking, m_input.services,
                                                 std::move(actions), this);
                m_cards << card;
                m_list->addWidget(card);
            }
            m_list->addStretch(1);
        }
    }
    placeAddButton();
}

void ListBookingSpa::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeAddButton();
}

// Keeps the add button in the bottom right corner, outside any layout, so both resizing and
// rebuilding have to call this. With a width of 400, a button of 50 and a margin of 20, x is 330.
// Raising it matters after a rebuild, because newly created cards stack above older siblings.
void ListBookingSpa::placeAddButton()
{
    const int size = m_add->width();
    m_add->move(width() - size - px(m_deps.sx(SpaStyle::side)),
                height() - size - px(m_deps.sy(SpaStyle::side)));
    m_add->raise();
}

void ListBookingSpa::pickStatus(const BookingData &booking, qint64 statusId)
{
    const qint64 own = booking.bookingStatus ? booking.bookingStatus->id : 0;
    // Choosing the status the booking already has does nothing, and neither does a choice made
    // while another change is being saved.
    if (statusId == own || m_changing)
        return;
    QString name;
    if (m_deps.statuses)
        for (const auto &status : statusesOf(m_deps.statuses->state()))
            if (status.id == statusId) {
                name = status.name;
                break;
            }
    QCoro::connect(confirmStatus(booking, statusId, name), this, [] {});
}

// The parameters are taken by value because the coroutine outlives the call that started it;
// references would dangle after the first suspension.
QCoro::Task<> ListBookingSpa::confirmStatus(BookingData booking, qint64 statusId,
                                            QString statusName)
{
    QPointer<ListBookingSpa> self(this);
    const bool vi = m_deps.vietnamese;
    const QString text = spaText(SpaText::confirmStatusChange, vi) + QStringLiteral(" \"") +
                         statusName + QStringLiteral("\"?");
    auto *dialog = new SpaConfirmDialog(
        spaText(SpaText::confirmChanges, vi), text, vi, m_deps.sy,
        [self] {
            if (self)
                if (Navigator *root = Navigator::rootOf(self))
                    root->pop();
        },
        [self, booking, statusId] {
            // The confirmation stays open during the save. The loading dialog goes on top of it,
            // changeStatus pops that one when it ends, and the continuation here then pops the
            // confirmation. Both use the root navigator's top entry, so the order of the two pops
            // matters.
            if (!self)
                return;
            QCoro::connect(self->changeStatus(booking, statusId), self.data(), [self] {
                if (self)
                    if (Navigator *root = Navigator::rootOf(self))
                        root->pop();
            });
        });
    dialog->setObjectName(QStringLiteral("statusConfirmation"));
    auto showing = showAppDialog(this, dialog, true);
    co_await showing;
}

QCoro::Task<> ListBookingSpa::changeStatus(BookingData booking, qint64 statusId)
{
    // Tested again because pickStatus made its check before the confirmation was shown. The flag
    // is set before the first suspension, so a second call cannot slip in between.
    if (m_changing)
        co_return;
    QPointer<ListBookingSpa> self(this);
    m_changing = true;
    const bool vi = m_deps.vietnamese;
    // The dialog is started without awaiting it, so the save runs while it is on screen; awaiting
    // it would block until it is popped.
    QCoro::connect(showAppDialog(this, new LoadingDialog, false), this, [](const QVariant &) {});
    // Stays false for a booking without a complete request, a missing save service, a refusal and
    // an exception alike, so all four end in the same failure message.
    bool succeeded = false;
    const auto values = statusChangeOf(booking, statusId);
    if (values && m_deps.save) {
        try {
            auto saving = m_deps.save->updateBookingSpaAll(values->first, values->second);
            const save::BookingUpdateModel answer = co_await saving;
            succeeded = answer.success;
            if (!succeeded)
                qCDebug(spaLog).noquote() << "[Spa] the status change was refused:"
                                          << QString::fromStdString(answer.errors.dump());
        } catch (const std::exception &error) {
            qCDebug(spaLog).noquote() << "[Spa] the status change failed:" << error.what();
        }
    }
    // The screen may have been destroyed while the save was awaited, so no member may be touched
    // before this test.
    if (!self)
        co_return;
    if (succeeded) {
        MyToast::show(spaText(SpaText::success, vi), MyToastType::success,
                      MyToastDurationType::long_);
        // The slot list and the store's booking overview live in separate blocs, so each needs its
        // own fetch. After a failure neither runs, and the cards keep the old status.
        reload();
        if (m_deps.bookings)
            m_deps.bookings->add(
                FetchMultiStoreBookings{{m_input.storeId}, m_input.fromDate, m_input.toDate});
    } else {
        MyToast::show(spaText(SpaText::failed, vi), MyToastType::fail, MyToastDurationType::long_);
    }
    if (Navigator *root = Navigator::rootOf(this))
        root->pop(); // the loading indicator
    m_changing = false;
}

void ListBookingSpa::openForm(std::optional<BookingData> booking)
{
    Navigator *navigator = Navigator::of(this);
    if (!navigator)
        return;
    EditSpaInput input;
    input.closeHour = m_input.closeHour;
    input.fromDate = m_input.fromDate;
    input.toDate = m_input.toDate;
    input.services = m_input.services;
    // The presence of a booking is what puts the form in edit mode. An edit leaves the slot fields
    // at their defaults, and a new booking gets the slot's day, start time, store and room
    // instead.
    if (booking) {
        input.booking = std::move(booking);
    } else {
        input.slotStart = m_input.fromDate;
        input.slotTime = m_input.startTime;
        input.storeId = m_input.storeId;
        input.room = m_input.room;
    }
    auto pushing = navigator->push(new PageRoute(new EditSpaScreen(m_deps, std::move(input))));
    // The result of the pushed page is ignored, and closing the form triggers no refresh from
    // here; this list changes when its bloc reports a new state.
    QCoro::connect(std::move(pushing), this, [](const QVariant &) {});
}

} // namespace zara::spa
