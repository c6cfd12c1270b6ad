/*
 * Sends the purchase-history query through restGet() and decodes the JSON answer into a
 * SearchOrderModel.
 */
#include "orders/search_order/search_order_client.h"

#include "data/common/rest_get.h"

#include <stdexcept>

namespace zara::orders {

SearchOrderClient::SearchOrderClient(std::shared_ptr<HttpClient> http, ApiBaseUrl baseUrl)
    : m_http(std::move(http))
    , m_baseUrl(std::move(baseUrl))
{
}

QCoro::Task<SearchOrderModel> SearchOrderClient::getSearchOrder(QueryParams query)
{
    auto get =
        restGet(m_http, m_baseUrl, QStringLiteral("/daruvoda/search/order"), std::move(query));
    const nlohmann::json answer = co_await std::move(get);
    // An array, a string or null is stopped before fromJson(); the exception reaches whoever
    // awaits the returned task.
    if (!answer.is_object())
        throw std::runtime_error("the purchase history is not a JSON object");
    co_return zara::fromJson<SearchOrderModel>(answer);
}

} // namespace zara::orders
