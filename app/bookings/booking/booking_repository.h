#pragma once

#include "bookings/booking/booking.h"
#include "bookings/booking/booking_creating_entity.h"
#include "data/envelopes/meta_list_response.h"
#include "data/models/id_name.h"

#include <QDateTime>
#include <QString>
#include <optional>
#include <qcoro/qcorotask.h>

namespace zara::bookings {

// Where reservations and the reservation form's pick lists come from. Failures reach the caller
// unchanged; the pick lists and the creation fail when the answer carries no data, whatever
// "success" says. The list page is returned as received.
class BookingRepository
{
public:
    virtual ~BookingRepository() = default;

    virtual QCoro::Task<MetaListResponse<Booking>>
    getBookingList(int page, std::optional<QString> keyword = std::nullopt) = 0;
    virtual QCoro::Task<QList<Restaurant>> getRestaurants() = 0;
    virtual QCoro::Task<QList<Hall>> getHalls(QString restaurantId) = 0;
    virtual QCoro::Task<QList<Table>> getTables(int hallId, QString restaurantId,
                                                QDateTime time) = 0;
    virtual QCoro::Task<QList<IdName>> getStatuses() = 0;
    virtual QCoro::Task<Booking> createNewBooking(BookingCreatingEntity entity) = 0;
};

} // namespace zara::bookings
