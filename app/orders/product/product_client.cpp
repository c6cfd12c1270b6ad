#include "orders/product/product_client.h"

namespace zara::orders {

ProductClient::ProductClient(std::shared_ptr<HttpClient> http, ApiBaseUrl baseUrl)
    : JsonCalls(std::move(http), std::move(baseUrl))
{
}

QCoro::Task<MetaListResponse<Product>> ProductClient::getProductList(QueryParams query)
{
    auto request = get(QStringLiteral("/order/get-products"), std::move(query));
    const nlohmann::json answer = co_await request;
    auto page = MetaListResponse<Product>::fromJson(answer);
    co_return page;
}

} // namespace zara::orders
