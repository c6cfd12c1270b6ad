#pragma once

#include "data/common/json_calls.h"
#include "spa/staff/spa_staff_model.h"

namespace zara::spa {

// REST client of a store's employees: GET "/booking/get-user-by-store".
class UserSpaClient final
{
public:
    UserSpaClient(std::shared_ptr<HttpClient> http, ApiBaseUrl baseUrl);

    QCoro::Task<UserSpaModel> getUserSpa(QueryParams queries);

private:
    JsonCalls m_calls;
};

// REST client of the spa services: GET "/v3/booking-service", one page.
class ServicesClient final
{
public:
    ServicesClient(std::shared_ptr<HttpClient> http, ApiBaseUrl baseUrl);

    QCoro::Task<ServicesPage> getServicesList(QueryParams queries);

private:
    JsonCalls m_calls;
};

} // namespace zara::spa
