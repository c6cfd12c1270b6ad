/*
 * Sends one GET for a page of orders and reads the JSON body into records once it has proved to be
 * an object.
 */
#include "orders/clinic/order_list_client.h"

#include "platform/http/http_client.h"

#include <stdexcept>

namespace zara::orders {

OrderListClient::OrderListClient(std::shared_ptr<HttpClient> http, FeatureBaseUrl baseUrl)
    : m_http(std::move(http))
    , m_baseUrl(std::move(baseUrl))
{
}

QCoro::Task<MetaListResponse<OrderListModel>> OrderListClient::getOrderList(QueryParams queries)
{
    HttpRequest request;
    request.method = "GET";
    request.baseUrl = m_baseUrl.current();
    request.path = QStringLiteral("/zara/order");
    request.query = std::move(queries);
    auto sending = m_http->send(std::move(request));
    HttpResponse response = co_await sending;
    // Tested before fromJson, so an array, a text or a null body fails with a message that names
    // the path.
    if (!response.data.is_object())
        throw std::runtime_error("The answer of /zara/order is not a JSON object");
    auto page = MetaListResponse<OrderListModel>::fromJson(response.data);
    co_return page;
}

} // namespace zara::orders
