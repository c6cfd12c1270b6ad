#pragma once

#include "data/common/json_calls.h"
#include "spa/statuses/booking_status_model.h"

namespace zara::spa {

// REST client of the spa booking statuses: GET "/v2/booking/get-statuses". Failures reach the
// caller unchanged.
class BookingStatusClient final
{
public:
    BookingStatusClient(std::shared_ptr<HttpClient> http, ApiBaseUrl baseUrl);

    QCoro::Task<statuses::BookingStatus> getBookingStatuses();

private:
    JsonCalls m_calls;
};

} // namespace zara::spa
