#pragma once

#include "bookings/booking/booking.h"
#include "data/models/id_name.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <variant>

namespace zara::bookings {

// What every state of BookingItemsBloc carries: the reservation form's four pick lists.
struct BookingItemsFields
{
    QList<Restaurant> restaurants;
    QList<Hall> halls;   // of the chosen restaurant
    QList<Table> tables; // of the chosen hall, free at the chosen time
    QList<IdName> statuses;

    friend bool operator==(const BookingItemsFields &, const BookingItemsFields &) = default;
};

struct BookingItemsInitial : BookingItemsFields
{
    friend bool operator==(const BookingItemsInitial &, const BookingItemsInitial &) = default;
};
struct BookingItemsLoading : BookingItemsFields
{
    friend bool operator==(const BookingItemsLoading &, const BookingItemsLoading &) = default;
};
struct BookingItemsLoaded : BookingItemsFields
{
    friend bool operator==(const BookingItemsLoaded &, const BookingItemsLoaded &) = default;
};
struct BookingItemsError : BookingItemsFields
{
    QString error;
    friend bool operator==(const BookingItemsError &, const BookingItemsError &) = default;
};

using BookingItemsState =
    std::variant<BookingItemsInitial, BookingItemsLoading, BookingItemsLoaded, BookingItemsError>;

inline const BookingItemsFields &bookingItemsOf(const BookingItemsState &state)
{
    return std::visit([](const auto &s) -> const BookingItemsFields & { return s; }, state);
}

// Statuses, then restaurants.
struct GetBookingItemsEvent
{
};
// The halls of a restaurant.
struct GetHallEvent
{
    QString restaurantId;
};
// The tables of a hall free at a time.
struct GetTableEvent
{
    QString restaurantId;
    int hallId = -1;
    QDateTime time;
};
// Drops halls and tables (the form closed).
struct RefreshBookingItemsEvent
{
};
// Back to four empty lists (logout).
struct ResetBookingItemsEvent
{
};
using BookingItemsEvent = std::variant<GetBookingItemsEvent, GetHallEvent, GetTableEvent,
                                       RefreshBookingItemsEvent, ResetBookingItemsEvent>;

} // namespace zara::bookings
