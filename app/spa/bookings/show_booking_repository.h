#pragma once

#include "spa/bookings/show_booking_client.h"

namespace zara::spa {

// Where the spa bookings of one store for a date range come from (dates as "yyyy-MM-dd").
// Failures pass through unchanged.
class ShowBookingRepository
{
public:
    virtual ~ShowBookingRepository() = default;
    virtual QCoro::Task<ShowBookingModel> getListShowBooking(QString fromDate, qint64 storeId,
                                                             QString toDate) = 0;
};

class ShowBookingRepositoryImp final : public ShowBookingRepository
{
public:
    ShowBookingRepositoryImp(std::shared_ptr<HttpClient> http, ApiBaseUrl baseUrl);

    QCoro::Task<ShowBookingModel> getListShowBooking(QString fromDate, qint64 storeId,
                                                     QString toDate) override;

private:
    ShowBookingClient m_client;
};

} // namespace zara::spa
