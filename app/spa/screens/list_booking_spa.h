#pragma once

#include "spa/bookings/show_booking_model.h"
#include "spa/save/booking_save_calls.h"
#include "spa/screens/spa_screens_deps.h"
#include "spa/staff/spa_staff_model.h"
#include "spa/stores/list_spa_store_model.h"

#include <QDateTime>
#include <QWidget>
#include <optional>
#include <qcoro/qcorotask.h>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace zara::spa {

// What the room calendar hands to the bookings of a slot.
struct SlotListInput
{
    RoomData room;
    qint64 roomId = 0;
    qint64 storeId = 0;
    QString fromDate;  // yyyy-MM-dd
    QString toDate;    // yyyy-MM-dd
    QString startTime; // HH:mm of the tapped appointment
    QString closeHour; // the store's closing hour in decimal
    QList<ServicesModel> services;
};

// Whether a booking still lies ahead of now (its day and start read and are later).
bool canEditBooking(const BookingData &booking, const QDateTime &now);

// Of services, those the booking names, in the order of services: "1. name", "2. name", ...
QStringList bookedServiceLines(const BookingData &booking, const QList<ServicesModel> &services);

// What a status change of booking to statusId sends: the booking as listed, with its own
// services. None when the booking lacks its store, room or person at work.
std::optional<std::pair<BookingSaveInput, BookingUpdateInput>>
statusChangeOf(const BookingData &booking, qint64 statusId);

// One booking of the slot list: the room and beds, every detail, the status selector, the masked
// phone with its call button, and the edit button for bookings that lie ahead.
class SlotBookingCard final : public QWidget
{
    Q_OBJECT

public:
    struct Actions
    {
        std::function<void(qint64 statusId)> pickStatus;
        std::function<void()> call;
        std::function<void()> edit;
    };

    SlotBookingCard(const SpaScreensDeps &deps, const BookingData &booking,
                    const QList<ServicesModel> &services, Actions actions,
                    QWidget *parent = nullptr);

    QLabel *header() const { return m_header; }
    // Null when the booking cannot be edited.
    QPushButton *editButton() const { return m_edit; }
    QPushButton *statusButton() const { return m_status; }
    QPushButton *callButton() const { return m_call; }
    // The value shown beside the label text, or null.
    QLabel *valueOf(const QString &label) const;

private:
    QLabel *m_header = nullptr;
    QPushButton *m_edit = nullptr;
    QPushButton *m_status = nullptr;
    QPushButton *m_call = nullptr;
    QList<std::pair<QString, QLabel *>> m_values;
};

// "Danh sách đặt lịch" / "Booking List": the bookings of one room on one day, one card each,
// from the one ListBookingSpaBloc; a status is changed after a confirmation, a customer called,
// a booking ahead edited, and the add button opens the form at the slot.
class ListBookingSpa final : public QWidget
{
    Q_OBJECT

public:
    ListBookingSpa(SpaScreensDeps deps, SlotListInput input, QWidget *parent = nullptr);

    // "spinner", "error", "noData" or "cards".
    QString bodyKind() const { return m_bodyKind; }
    QLabel *message() const { return m_message; }
    const QList<SlotBookingCard *> &cards() const { return m_cards; }
    QPushButton *addButton() const { return m_add; }
    // The bookings shown: the room's, in the answer's order.
    QList<BookingData> shownBookings() const;

    // Asks to change booking's status (the selector's pick): nothing for its own status, else
    // the confirmation dialog.
    void pickStatus(const BookingData &booking, qint64 statusId);
    void reload();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void placeAddButton();
    void rebuild();
    QCoro::Task<> confirmStatus(BookingData booking, qint64 statusId, QString statusName);
    QCoro::Task<> changeStatus(BookingData booking, qint64 statusId);
    void openForm(std::optional<BookingData> booking);

    SpaScreensDeps m_deps;
    SlotListInput m_input;
    QString m_bodyKind;
    QVBoxLayout *m_list = nullptr;
    QLabel *m_message = nullptr;
    QPushButton *m_add = nullptr;
    QList<SlotBookingCard *> m_cards;
    bool m_changing = false;
};

} // namespace zara::spa
