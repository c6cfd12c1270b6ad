#pragma once

#include "bookings/booking/booking_bloc.h"
#include "bookings/booking/booking_items_state.h"
#include "bookings/localization/booking_texts.h"
#include "bookings/screens/booking_screens_deps.h"
#include "data/models/customer.h"
#include "ui/forms/normal_text_field_type.h"
#include "ui/sizing/relative_unit.h"

#include <QDateTime>
#include <QDialog>
#include <QPointer>
#include <QWidget>
#include <optional>

class QCheckBox;
class QLabel;

namespace zara {
class BoxButton;
class NormalTextField;
class PinnedSections;
class ScrollController;
} // namespace zara

namespace zara::bookings {

class TablesSelector;

// The reservation form ("BookingCreating"): a customer picked or created through the customer
// sheets, a restaurant, a hall, the tables free at a date and time rounded to the half hour,
// guests, duration, status, staff, promotions, note, optional event details and the text-message
// flag. A complete form adds AddNewBooking to BookingBloc; an incomplete one says so, marks what
// is missing and scrolls to the first missing field. It closes itself when the booking is made.
class BookingCreating final : public QWidget
{
    Q_OBJECT

public:
    struct Options
    {
        bool inSheet = false;
        ScrollController *scrollController = nullptr;
    };

    BookingCreating(BookingScreensDeps deps, Options options, QWidget *parent = nullptr);
    ~BookingCreating() override;

    // The values the form holds.
    const std::optional<customers::Customer> &customer() const { return m_customer; }
    const std::optional<QString> &restaurantId() const { return m_restaurantId; }
    std::optional<int> hallId() const { return m_hallId; }
    const QList<int> &tableIds() const { return m_tableIds; }
    const QDateTime &bookingDate() const { return m_bookingDate; }
    std::optional<int> idBookingStatus() const { return m_idBookingStatus; }
    bool isValidated() const { return m_isValidated; }
    bool isCustomerExpanded() const { return m_isCustomerExpanded; }
    bool isEvent() const { return m_isEvent; }

    // Parts a person sees (null when not shown).
    PinnedSections *sections() const { return m_sections; }
    QWidget *customerButtons() const { return m_customerButtons; }
    QLabel *customerSummary() const { return m_summary; }
    NormalTextField *restaurantField() const { return m_restaurant; }
    NormalTextField *hallField() const { return m_hall; }
    QWidget *tablesBlock() const { return m_tablesBlock; }
    QLabel *dateLabel() const { return m_dateLabel; }
    TablesSelector *tablesSelector() const { return m_selector; }
    NormalTextField *guestNumberField() const { return m_guestNumber; }
    NormalTextField *lastHourField() const { return m_lastHour; }
    NormalTextField *statusField() const { return m_status; }
    QWidget *eventFields() const { return m_eventFields; }
    QCheckBox *eventSwitch() const { return m_eventSwitch; }
    QCheckBox *sendSmsBox() const { return m_sendSms; }
    BoxButton *createButton() const { return m_create; }
    // The date or time dialog open now (null when none).
    QDialog *openDialog() const { return m_dialog; }
    // The control that the last failed submit brought into view (null when none).
    QWidget *lastScrollTarget() const { return m_scrollTarget; }

    // What the form's controls do.
    void chooseCustomer(const customers::Customer &customer);
    void chooseRestaurant(const QString &id);
    void chooseHall(int id);
    void pickTime();
    void startCreating();

    // The reservation as the form would send it now.
    BookingCreatingEntity entity() const;
    // The time a picked date and time are stored as: rounded to the half hour.
    static QDateTime roundedPick(const QDate &date, const QTime &time);

private:
    void build();
    QWidget *buildCustomerBody();
    QWidget *buildReservationBody();
    QWidget *buildExtraBody();
    QWidget *buildEventBody();
    QWidget *sectionHeader(const QString &title, QWidget *trailing = nullptr);
    void renderCustomer();
    HidePhoneNumberOptions masking() const;
    QString maskedPhone(const QString &phone) const;
    void renderItems(const BookingItemsState &state);
    void renderDate();
    void renderEvent();
    void onBookingState(const BookingState &state);
    void onTimePicked(const QDate &date, const QTime &time);
    void showCustomerList();
    void showCustomerCreating();
    void markRequired();
    NormalTextField *textField(QWidget *parent, BookingText label, BookingText hint,
                               NormalTextFieldType kind, bool numeric, bool multiLine,
                               std::optional<QString> *target);

    BookingScreensDeps m_deps;
    Options m_options;
    const BookingTexts &m_texts;
    RelativeUnit m_sx;
    RelativeUnit m_sy;

    std::optional<customers::Customer> m_customer;
    std::optional<QString> m_restaurantId;
    std::optional<int> m_hallId;
    QList<int> m_tableIds;
    QDateTime m_bookingDate;
    std::optional<int> m_idBookingStatus;
    std::optional<QString> m_guests;
    std::optional<QString> m_waitingTime;
    std::optional<QString> m_refCode;
    std::optional<QString> m_promotions;
    std::optional<QString> m_note;
    bool m_isEvent = false;
    std::optional<QString> m_ev[15]; // the text event values, in the order of the form
    std::optional<QDateTime> m_evDateFrom;
    std::optional<QDateTime> m_evDateTo;
    bool m_sendSmsOn = false;
    bool m_isValidated = false;
    bool m_isCustomerExpanded = false;
    bool m_creating = false;
    QList<Table> m_shownTables;
    QList<Hall> m_shownHalls;
    QList<Restaurant> m_shownRestaurants;
    QList<IdName> m_shownStatuses;

    PinnedSections *m_sections = nullptr;
    QWidget *m_customerButtons = nullptr;
    QWidget *m_customerBody = nullptr;
    QLabel *m_summary = nullptr;
    QWidget *m_customerDetails = nullptr;
    QWidget *m_customerIcon = nullptr;
    NormalTextField *m_restaurant = nullptr;
    NormalTextField *m_hall = nullptr;
    QWidget *m_hallSlot = nullptr;
    QWidget *m_tablesBlock = nullptr;
    QLabel *m_dateLabel = nullptr;
    QWidget *m_selectorSlot = nullptr;
    TablesSelector *m_selector = nullptr;
    NormalTextField *m_guestNumber = nullptr;
    NormalTextField *m_lastHour = nullptr;
    NormalTextField *m_status = nullptr;
    QWidget *m_statusSlot = nullptr;
    QWidget *m_eventBody = nullptr;
    QWidget *m_eventFields = nullptr;
    QLabel *m_eventOff = nullptr;
    QCheckBox *m_eventSwitch = nullptr;
    QCheckBox *m_sendSms = nullptr;
    BoxButton *m_create = nullptr;
    QPointer<QDialog> m_dialog;
    QPointer<QWidget> m_scrollTarget;
};

} // namespace zara::bookings
