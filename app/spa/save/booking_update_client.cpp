/*
 * Sends the two booking saves as JSON POSTs. createBooking and updateBookingSpaAll differ just in
 * their path; both go through post, which awaits the raw answer and converts it to a
 * BookingUpdateModel.
 */
#include "spa/save/booking_update_client.h"

namespace zara::spa {

BookingUpdateClient::BookingUpdateClient(std::shared_ptr<HttpClient> http, ApiBaseUrl baseUrl)
    : m_calls(std::move(http), std::move(baseUrl))
{
}

QCoro::Task<save::BookingUpdateModel>
BookingUpdateClient::createBooking(nlohmann::ordered_json body)
{
    auto request = post(QStringLiteral("/v3/booking/create"), std::move(body));
    save::BookingUpdateModel model = co_await request;
    co_return model;
}

QCoro::Task<save::BookingUpdateModel>
BookingUpdateClient::updateBookingSpaAll(nlohmann::ordered_json body)
{
    auto request = post(QStringLiteral("/v3/booking/update"), std::move(body));
    save::BookingUpdateModel model = co_await request;
    co_return model;
}

QCoro::Task<save::BookingUpdateModel> BookingUpdateClient::post(QString path,
                                                                nlohmann::ordered_json body)
{
    auto request = m_calls.post(std::move(path), std::move(body));
    const nlohmann::json answer = co_await request;
    // Read through the model's fields() tables: keys missing from the answer leave their members
    // unset, and a missing "success" leaves it false.
    auto model = zara::fromJson<save::BookingUpdateModel>(answer);
    co_return model;
}

} // namespace zara::spa
