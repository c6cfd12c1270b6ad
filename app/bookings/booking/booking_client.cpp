/*
 * Turns each reservation endpoint into a coroutine with the same three steps: start a request on a
 * fixed path, wait for its JSON answer, read that answer into a typed envelope. Nothing is caught
 * on the way, so an exception from the request or from the reading ends the coroutine and is
 * rethrown where the caller awaits it.
 */
#include "bookings/booking/booking_client.h"

namespace zara::bookings {

BookingClient::BookingClient(std::shared_ptr<HttpClient> http, ApiBaseUrl baseUrl)
    : JsonCalls(std::move(http), std::move(baseUrl))
{
}

QCoro::Task<MetaListResponse<Booking>> BookingClient::getBookingList(QueryParams query)
{
    // The query goes out as the caller built it; no key is added, checked or given a default here.
    auto request = get(QStringLiteral("/v2/booking"), std::move(query));
    const nlohmann::json answer = co_await request;
    auto page = MetaListResponse<Booking>::fromJson(answer);
    co_return page;
}

QCoro::Task<BaseListResponse<Restaurant>> BookingClient::getRestaurants()
{
    auto request = get(QStringLiteral("/v2/booking/get-restaurants"), {});
    const nlohmann::json answer = co_await request;
    auto restaurants = BaseListResponse<Restaurant>::fromJson(answer);
    co_return restaurants;
}

QCoro::Task<BaseListResponse<Hall>> BookingClient::getHalls(QueryParams query)
{
    auto request = get(QStringLiteral("/v2/booking/get-halls"), std::move(query));
    const nlohmann::json answer = co_await request;
    auto halls = BaseListResponse<Hall>::fromJson(answer);
    co_return halls;
}

QCoro::Task<BaseListResponse<Table>> BookingClient::getTables(QueryParams query)
{
    auto request = get(QStringLiteral("/v2/booking/get-available-tables"), std::move(query));
    const nlohmann::json answer = co_await request;
    auto tables = BaseListResponse<Table>::fromJson(answer);
    co_return tables;
}

QCoro::Task<BaseListResponse<IdName>> BookingClient::getStatuses()
{
    auto request = get(QStringLiteral("/v2/booking/get-statuses"), {});
    const nlohmann::json answer = co_await request;
    // Statuses are read into the shared IdName record; booking.h declares no type for them.
    auto statuses = BaseListResponse<IdName>::fromJson(answer);
    co_return statuses;
}

QCoro::Task<BaseResponse<Booking>> BookingClient::createNewBooking(MultipartForm form)
{
    // The form is moved on, so the parameter must not be read after this line.
    auto request = postForm(QStringLiteral("/v2/booking/create"), std::move(form), {});
    const nlohmann::json answer = co_await request;
    auto created = BaseResponse<Booking>::fromJson(answer);
    co_return created;
}

} // namespace zara::bookings
