/*
 * Turns a page number into the query of an OrderListClient request, so that page 2 goes out as
 * page = 2, and hands the answer on as it came.
 */
#include "orders/clinic/order_list_repository.h"

namespace zara::orders {

OrderListRepositoryImp::OrderListRepositoryImp(std::shared_ptr<HttpClient> http,
                                               FeatureBaseUrl baseUrl)
    : m_client(std::move(http), std::move(baseUrl))
{
}

QCoro::Task<MetaListResponse<OrderListModel>> OrderListRepositoryImp::getOrderList(int page)
{
    QueryParams queries;
    queries.set(QStringLiteral("page"), page);
    auto request = m_client.getOrderList(std::move(queries));
    auto answer = co_await request;
    co_return answer;
}

} // namespace zara::orders
