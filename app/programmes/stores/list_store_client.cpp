/*
 * Sends one GET without query parameters and converts the JSON answer to a ListStoreModel; an
 * exception from either step reaches whoever awaits the task.
 */
#include "programmes/stores/list_store_client.h"

namespace zara::programmes {

ListStoreClient::ListStoreClient(std::shared_ptr<HttpClient> http, ApiBaseUrl baseUrl)
    : m_calls(std::move(http), std::move(baseUrl))
{
}

QCoro::Task<ListStoreModel> ListStoreClient::getStores()
{
    auto request = m_calls.get(QStringLiteral("/feedback/get-stores"), QueryParams{});
    const nlohmann::json answer = co_await request;
    auto model = zara::fromJson<ListStoreModel>(answer);
    co_return model;
}

} // namespace zara::programmes
