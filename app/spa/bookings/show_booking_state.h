#pragma once

#include "spa/bookings/show_booking_model.h"

#include <utility>
#include <variant>

namespace zara::spa {

// The bookings of several stores, keyed by store id, in the order the stores were asked.
using BookingsByStore = QList<std::pair<qint64, ShowBookingModel>>;

struct ShowBookingInitial
{
    friend bool operator==(const ShowBookingInitial &, const ShowBookingInitial &) = default;
};
struct ShowBookingLoading
{
    friend bool operator==(const ShowBookingLoading &, const ShowBookingLoading &) = default;
};
struct ShowMultiStoreBookingLoaded
{
    BookingsByStore bookingsByStore;
    friend bool operator==(const ShowMultiStoreBookingLoaded &,
                           const ShowMultiStoreBookingLoaded &) = default;
};
struct ShowBookingError
{
    QString message;
    friend bool operator==(const ShowBookingError &, const ShowBookingError &) = default;
};
using ShowBookingState = std::variant<ShowBookingInitial, ShowBookingLoading,
                                      ShowMultiStoreBookingLoaded, ShowBookingError>;

// Loads the bookings of the given stores between two days ("yyyy-MM-dd").
struct FetchMultiStoreBookings
{
    QList<qint64> storeIds;
    QString fromDate;
    QString toDate;
    friend bool operator==(const FetchMultiStoreBookings &,
                           const FetchMultiStoreBookings &) = default;
};
using ShowBookingEvent = std::variant<FetchMultiStoreBookings>;

} // namespace zara::spa
