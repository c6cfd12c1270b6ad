#include "orders/product/product_client.h"

namespace zara::orders {

ProductClient::ProductClient(std::shared_ptr<HttpClient> http, ApiBaseUrl baseUrl)
    : JsonCalls(std::move(http), std::move(baseUrl))
{
}

QCoro::Task<MetaListResponse<Product>> ProductClient::getProductList(QueryParams query)
{
    // A page of products is read straight from the answer's text, as the order pages are.
    auto request = getBody(QStringLiteral("/order/get-products"), std::move(query));
    const QByteArray answer = co_await request;
    auto page = MetaListResponse<Product>::fromJsonText(
        std::string_view(answer.constData(), answer.size()));
    co_return page;
}

} // namespace zara::orders
