#pragma once

#include "bookings/booking/booking.h"
#include "data/common/json_calls.h"
#include "data/envelopes/base_list_response.h"
#include "data/envelopes/base_response.h"
#include "data/envelopes/meta_list_response.h"
#include "data/models/id_name.h"

namespace zara::bookings {

// REST client of the reservation endpoints under "/v2/booking", one operation per endpoint with
// its fixed method and path, on "https://" + the session's server + "/apiv2" composed at each
// request. Transport and read failures reach the caller as they came.
class BookingClient final : private JsonCalls
{
public:
    BookingClient(std::shared_ptr<HttpClient> http, ApiBaseUrl baseUrl);

    // GET /v2/booking with {"page", "keyword", "store_code", "from_date", "to_date"}.
    QCoro::Task<MetaListResponse<Booking>> getBookingList(QueryParams query);
    QCoro::Task<BaseListResponse<Restaurant>> getRestaurants();
    // GET /v2/booking/get-halls with {"id"}: the restaurant's id.
    QCoro::Task<BaseListResponse<Hall>> getHalls(QueryParams query);
    // GET /v2/booking/get-available-tables with {"id_restaurant", "id_hall", "datetime"}.
    QCoro::Task<BaseListResponse<Table>> getTables(QueryParams query);
    QCoro::Task<BaseListResponse<IdName>> getStatuses();
    // POST /v2/booking/create as a multipart form.
    QCoro::Task<BaseResponse<Booking>> createNewBooking(MultipartForm form);
};

} // namespace zara::bookings
