/*
 * Translates repository calls into client requests: the stores go out with an empty query, the
 * rooms with the store's id as the "id" parameter. Answers are handed on as they come, without a
 * look at the success flag.
 */
#include "spa/stores/list_spa_stores_repository.h"

namespace zara::spa {

ListSpaStoreRepositoryImp::ListSpaStoreRepositoryImp(std::shared_ptr<HttpClient> http,
                                                     ApiBaseUrl baseUrl)
    : m_client(std::move(http), std::move(baseUrl))
{
}

QCoro::Task<ListSpaStore> ListSpaStoreRepositoryImp::getListSpaStore()
{
    auto request = m_client.getListSpaStore(QueryParams{});
    ListSpaStore answer = co_await request;
    co_return answer;
}

QCoro::Task<ListRoomModel> ListSpaStoreRepositoryImp::getListRoom(qint64 storeId)
{
    QueryParams query;
    query.set(QStringLiteral("id"), storeId);
    auto request = m_client.getListRoom(std::move(query));
    ListRoomModel answer = co_await request;
    co_return answer;
}

} // namespace zara::spa
