#pragma once

#include "spa/bookings/show_booking_model.h"
#include "spa/screens/spa_screens_deps.h"
#include "spa/staff/spa_staff_model.h"
#include "spa/stores/list_spa_store_model.h"

#include <QColor>
#include <QDate>
#include <QDateTime>
#include <QWidget>

namespace zara {
class SchedulingCalendar;
}

namespace zara::spa {

// One booked bed as the room's day calendar shows it.
struct SpaAppointment
{
    QDateTime start;
    QDateTime end;
    qint64 bedId = 0;
    QString bedName;
    QString subject; // the customer's name
    QString notes;   // "<booking code>_<bed id>"
    QColor color;

    friend bool operator==(const SpaAppointment &, const SpaAppointment &) = default;
};

// The appointments of one room on one day: every bed of every booking of one of storeIds in the
// room on the day (bookings whose day or times do not read are left out), in bed-id order. An
// appointment that ended before now is grey.
QList<SpaAppointment> roomAppointments(const QList<BookingData> &bookings,
                                       const QList<qint64> &storeIds, qint64 roomId,
                                       const QDate &day, const QDateTime &now);

// What a room's day calendar is given by the booking screen.
struct RoomCalendarInput
{
    QDate day;
    int openHour = 0;
    int closeHour = 0;
    RoomData room;
    QList<BookingData> bookings; // the store's bookings of the day
    qint64 storeId = 0;
    QList<ServicesModel> services;
};

// One room of a spa store for one day, in one-hour rows from opening to the hour after closing,
// each booked bed an appointment. A tap on a free slot that lies ahead (and leaves 45 minutes
// before the close) opens the booking form there; a tap on an appointment opens the bookings of
// its slot.
class BookingSpaCalendar final : public QWidget
{
    Q_OBJECT

public:
    BookingSpaCalendar(SpaScreensDeps deps, RoomCalendarInput input, QWidget *parent = nullptr);

    SchedulingCalendar *calendar() const { return m_calendar; }
    const QList<SpaAppointment> &appointments() const { return m_appointments; }
    // What a tap on a slot at time does (the calendar's tap handler).
    void tapSlot(const QDateTime &slot, const QList<int> &appointments);

private:
    void openForm(const QDateTime &slot);
    void openSlotList(const SpaAppointment &appointment);

    SpaScreensDeps m_deps;
    RoomCalendarInput m_input;
    QList<SpaAppointment> m_appointments;
    SchedulingCalendar *m_calendar;
};

} // namespace zara::spa
