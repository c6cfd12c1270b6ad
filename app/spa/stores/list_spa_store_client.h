#pragma once

#include "data/common/json_calls.h"
#include "spa/stores/list_spa_store_model.h"

namespace zara::spa {

// REST client of the spa stores and their rooms: GET "/booking/get-booking-store" and
// "/v3/booking/get-halls". Failures reach the caller unchanged.
class ListSpaStoreClient final
{
public:
    ListSpaStoreClient(std::shared_ptr<HttpClient> http, ApiBaseUrl baseUrl);

    QCoro::Task<ListSpaStore> getListSpaStore(QueryParams queries);
    QCoro::Task<ListRoomModel> getListRoom(QueryParams queries);

private:
    JsonCalls m_calls;
};

} // namespace zara::spa
