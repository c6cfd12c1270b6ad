/*
 * Forwards the status request to the client it owns and awaits the answer. Nothing is kept here,
 * so each call goes to the client again.
 */
#include "spa/statuses/booking_status_repository.h"

namespace zara::spa {

BookingStatusRepositoryImp::BookingStatusRepositoryImp(std::shared_ptr<HttpClient> http,
                                                       ApiBaseUrl baseUrl)
    : m_client(std::move(http), std::move(baseUrl))
{
}

QCoro::Task<statuses::BookingStatus> BookingStatusRepositoryImp::getBookingStatuses()
{
    auto request = m_client.getBookingStatuses();
    statuses::BookingStatus answer = co_await request;
    co_return answer;
}

} // namespace zara::spa
