#pragma once

#include "data/common/json_calls.h"
#include "spa/save/booking_update_model.h"

namespace zara::spa {

// REST client of the spa booking saves: POST "/v3/booking/create" and "/v3/booking/update",
// each with a JSON body whose keys go out in the order given. Failures reach the caller
// unchanged.
class BookingUpdateClient final
{
public:
    BookingUpdateClient(std::shared_ptr<HttpClient> http, ApiBaseUrl baseUrl);

    QCoro::Task<save::BookingUpdateModel> createBooking(nlohmann::ordered_json body);
    QCoro::Task<save::BookingUpdateModel> updateBookingSpaAll(nlohmann::ordered_json body);

private:
    QCoro::Task<save::BookingUpdateModel> post(QString path, nlohmann::ordered_json body);

    JsonCalls m_calls;
};

} // namespace zara::spa
