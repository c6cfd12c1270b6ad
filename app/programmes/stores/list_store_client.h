#pragma once

#include "data/common/json_calls.h"
#include "programmes/stores/list_store_model.h"

namespace zara::programmes {

// REST client of the user's stores: GET "/feedback/get-stores". Failures reach the caller
// unchanged.
class ListStoreClient final
{
public:
    ListStoreClient(std::shared_ptr<HttpClient> http, ApiBaseUrl baseUrl);

    QCoro::Task<ListStoreModel> getStores();

private:
    JsonCalls m_calls;
};

} // namespace zara::programmes
