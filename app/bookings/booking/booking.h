#pragma once

#include "data/models/user.h"
#include "data/record/record.h"

namespace zara::bookings {
ZARA_RECORD_NAMESPACE;

// One reservation as the booking list answers it. Its id and code are read from and written to
// "id_booking_log" and "booking_code"; dates and hours stay as the server formats them.
struct Booking
{
    int id = -1;
    QString code;
    qint64 createdAt = 0;
    User createdBy;
    QString customerName;
    QString customerPhone;
    QString bookingStatus; // as the server words it
    QString storeName;
    QString bookingDate;
    QString bookingHour;
    QString tableName;
    QString mergeTable;
    QString brand;
    QString promotions;
    QString note;
    int guestsNumber = 0;

    static constexpr auto fields()
    {
        return recordTable(
            "Booking", ZARA_FIELD(Booking, id, "id_booking_log"),
            ZARA_FIELD(Booking, code, "booking_code"), ZARA_FIELD(Booking, createdAt, "created_at"),
            ZARA_FIELD(Booking, createdBy, "created_by"),
            ZARA_FIELD(Booking, customerName, "customer_name"),
            ZARA_FIELD(Booking, customerPhone, "customer_phone"),
            ZARA_FIELD(Booking, bookingStatus, "booking_status"),
            ZARA_FIELD(Booking, storeName, "store_name"),
            ZARA_FIELD(Booking, bookingDate, "booking_date"),
            ZARA_FIELD(Booking, bookingHour, "booking_hour"),
            ZARA_FIELD(Booking, tableName, "table_name"),
            ZARA_FIELD(Booking, mergeTable, "merge_table"), ZARA_FIELD(Booking, brand, "brand"),
            ZARA_FIELD(Booking, promotions, "promotions"), ZARA_FIELD(Booking, note, "note"),
            ZARA_FIELD(Booking, guestsNumber, "guests_number"));
    }
};

// A place that takes reservations. Its id is a text everywhere (a number in the answer fails the
// read); the hours and times are carried and written back unchanged.
struct Restaurant
{
    QString id;
    QString name;
    double bookingDuration = 0;
    double openTimeHour = 0;
    double closeTimeHour = 0;
    bool isActive = false;
    qint64 createdAt = 0;
    qint64 updatedAt = 0;

    static constexpr auto fields()
    {
        return recordTable("Restaurant", ZARA_FIELD(Restaurant, id, "id"),
                           ZARA_FIELD(Restaurant, name, "name"),
                           ZARA_FIELD(Restaurant, bookingDuration, "booking_duration"),
                           ZARA_FIELD(Restaurant, openTimeHour, "open_time_hour"),
                           ZARA_FIELD(Restaurant, closeTimeHour, "close_time_hour"),
                           ZARA_FIELD(Restaurant, isActive, "is_active"),
                           ZARA_FIELD(Restaurant, createdAt, "created_at"),
                           ZARA_FIELD(Restaurant, updatedAt, "updated_at"));
    }
};

// A room of a restaurant.
struct Hall
{
    int id = -1;
    QString name;
    Restaurant restaurant;

    static constexpr auto fields()
    {
        return recordTable("Hall", ZARA_FIELD(Hall, id, "id"), ZARA_FIELD(Hall, name, "name"),
                           ZARA_FIELD(Hall, restaurant, "restaurant"));
    }
};

// A table of a hall; the tables answer lists only those free at the asked time.
struct Table
{
    int id = -1;
    QString name;
    Hall hall;

    static constexpr auto fields()
    {
        return recordTable("Table", ZARA_FIELD(Table, id, "id"), ZARA_FIELD(Table, name, "name"),
                           ZARA_FIELD(Table, hall, "hall"));
    }
};

} // namespace zara::bookings
