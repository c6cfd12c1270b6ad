#pragma once

#include "spa/statuses/booking_status_client.h"

namespace zara::spa {

// Where the catalogue of booking statuses comes from. Failures pass through unchanged.
class BookingStatusRepository
{
public:
    virtual ~BookingStatusRepository() = default;
    virtual QCoro::Task<statuses::BookingStatus> getBookingStatuses() = 0;
};

class BookingStatusRepositoryImp final : public BookingStatusRepository
{
public:
    BookingStatusRepositoryImp(std::shared_ptr<HttpClient> http, ApiBaseUrl baseUrl);

    QCoro::Task<statuses::BookingStatus> getBookingStatuses() override;

private:
    BookingStatusClient m_client;
};

} // namespace zara::spa
