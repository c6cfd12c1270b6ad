/*
 * Sends the store and room requests and builds a typed record from each JSON answer. Both methods
 * take the same path: the caller's query is moved into the GET, the answer awaited and converted,
 * with the success flag left for the caller to judge.
 */
#include "spa/stores/list_spa_store_client.h"

namespace zara::spa {

ListSpaStoreClient::ListSpaStoreClient(std::shared_ptr<HttpClient> http, ApiBaseUrl baseUrl)
    : m_calls(std::move(http), std::move(baseUrl))
{
}

QCoro::Task<ListSpaStore> ListSpaStoreClient::getListSpaStore(QueryParams queries)
{
    auto request = m_calls.get(QStringLiteral("/booking/get-booking-store"), std::move(queries));
    const nlohmann::json answer = co_await request;
    auto model = zara::fromJson<ListSpaStore>(answer);
    co_return model;
}

QCoro::Task<ListRoomModel> ListSpaStoreClient::getListRoom(QueryParams queries)
{
    auto request = m_calls.get(QStringLiteral("/v3/booking/get-halls"), std::move(queries));
    const nlohmann::json answer = co_await request;
    auto model = zara::fromJson<ListRoomModel>(answer);
    co_return model;
}

} // namespace zara::spa
