#pragma once

#include "data/common/json_calls.h"
#include "spa/bookings/show_booking_model.h"

namespace zara::spa {

// REST client of the spa booking list: GET "/v3/booking". Failures reach the caller unchanged.
class ShowBookingClient final
{
public:
    ShowBookingClient(std::shared_ptr<HttpClient> http, ApiBaseUrl baseUrl);

    QCoro::Task<ShowBookingModel> getListShowBooking(QueryParams queries);

private:
    JsonCalls m_calls;
};

} // namespace zara::spa
