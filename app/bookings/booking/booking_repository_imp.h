/*
 * Declares the HTTP-backed implementation of BookingRepository, whose methods all go through one
 * client built at construction.
 */
#pragma once

#include "bookings/booking/booking_client.h"
#include "bookings/booking/booking_repository.h"

namespace zara::bookings {

// The booking repository over BookingClient; it keeps no state of its own.
class BookingRepositoryImp final : public BookingRepository
{
public:
    BookingRepositoryImp(std::shared_ptr<HttpClient> http, ApiBaseUrl baseUrl);

    QCoro::Task<MetaListResponse<Booking>>
    getBookingList(int page, std::optional<QString> keyword = std::nullopt) override;
    QCoro::Task<QList<Restaurant>> getRestaurants() override;
    QCoro::Task<QList<Hall>> getHalls(QString restaurantId) override;
    QCoro::Task<QList<Table>> getTables(int hallId, QString restaurantId, QDateTime time) override;
    QCoro::Task<QList<IdName>> getStatuses() override;
    QCoro::Task<Booking> createNewBooking(BookingCreatingEntity entity) override;

private:
    // Built from the constructor's HTTP client and base address, both moved into it. Being held by
    // value, it lives exactly as long as the repository.
    BookingClient m_client;
};

} // namespace zara::bookings
