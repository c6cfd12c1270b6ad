/*
 * Turns a page request into a query of three entries, sends it through the client and returns the
 * answer as received, after logging how many products it held.
 */
#include "orders/orders_log.h"
#include "orders/product/product_repository.h"

namespace zara::orders {

ProductRepositoryImp::ProductRepositoryImp(std::shared_ptr<HttpClient> http, ApiBaseUrl baseUrl)
    : m_client(std::move(http), std::move(baseUrl))
{
}

QCoro::Task<MetaListResponse<Product>>
ProductRepositoryImp::getProductList(std::optional<int> categoryId, int page,
                                     std::optional<QString> keyword)
{
    QueryParams query;
    query.set(QStringLiteral("page"), page);
    // The key is set even without a category; JSON null stands for the missing value.
    query.set(QStringLiteral("id_category"),
              categoryId ? nlohmann::json(*categoryId) : nlohmann::json());
    query.set(QStringLiteral("keyword"),
              keyword ? nlohmann::json(keyword->toStdString()) : nlohmann::json());
    auto request = m_client.getProductList(std::move(query));
    auto answer = co_await request;
    // An answer without data counts as 0.
    qCDebug(lcOrders) << "[Products] page" << page << "brought"
                      << (answer.data ? answer.data->size() : 0) << "products";
    co_return answer;
}

} // namespace zara::orders
