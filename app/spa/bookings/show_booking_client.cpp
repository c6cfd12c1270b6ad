/*
 * Sends the booking list request and reads the JSON answer into a model. An exception from the
 * request or from reading reaches whoever awaits the returned task.
 */
#include "spa/bookings/show_booking_client.h"

namespace zara::spa {

ShowBookingClient::ShowBookingClient(std::shared_ptr<HttpClient> http, ApiBaseUrl baseUrl)
    : m_calls(std::move(http), std::move(baseUrl))
{
}

QCoro::Task<ShowBookingModel> ShowBookingClient::getListShowBooking(QueryParams queries)
{
    auto request = m_calls.get(QStringLiteral("/v3/booking"), std::move(queries));
    const nlohmann::json answer = co_await request;
    auto model = zara::fromJson<ShowBookingModel>(answer);
    co_return model;
}

} // namespace zara::spa
