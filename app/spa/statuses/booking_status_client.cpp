/*
 * Fetches the statuses with one awaited GET that has no query parameters and builds the typed
 * record from the JSON. The success flag is not looked at here.
 */
#include "spa/statuses/booking_status_client.h"

namespace zara::spa {

BookingStatusClient::BookingStatusClient(std::shared_ptr<HttpClient> http, ApiBaseUrl baseUrl)
    : m_calls(std::move(http), std::move(baseUrl))
{
}

QCoro::Task<statuses::BookingStatus> BookingStatusClient::getBookingStatuses()
{
    auto request = m_calls.get(QStringLiteral("/v2/booking/get-statuses"), QueryParams{});
    const nlohmann::json answer = co_await request;
    auto model = zara::fromJson<statuses::BookingStatus>(answer);
    co_return model;
}

} // namespace zara::spa
