/*
 * Puts an abstract source of purchase history before the REST client, so that callers depend only
 * on the interface, and turns the call's arguments into query parameters.
 */
#pragma once

#include "orders/search_order/search_order_client.h"

namespace zara::orders {

// Where the purchase history comes from; failures reach the caller unchanged.
class SearchOrderRepository
{
public:
    // Lets an implementation be destroyed through a pointer to this interface.
    virtual ~SearchOrderRepository() = default;
    // Without a search term the query carries "searchTerm" as a bare key.
    virtual QCoro::Task<SearchOrderModel> getSearchOrder(QString phone, QString brand, int page,
                                                         std::optional<QString> searchTerm) = 0;
};

class SearchOrderRepositoryImp final : public SearchOrderRepository
{
public:
    SearchOrderRepositoryImp(std::shared_ptr<HttpClient> http, ApiBaseUrl baseUrl)
        : m_client(std::move(http), std::move(baseUrl))
    {
    }

    QCoro::Task<SearchOrderModel> getSearchOrder(QString phone, QString brand, int page,
                                                 std::optional<QString> searchTerm) override
    {
        QueryParams query;
        query.set(QStringLiteral("phone"), phone.toStdString());
        query.set(QStringLiteral("brand"), brand.toStdString());
        // The key is set either way: nullopt becomes a null value, while an empty term stays a
        // string and so remains distinct from no term.
        query.set(QStringLiteral("searchTerm"),
                  searchTerm ? nlohmann::json(searchTerm->toStdString()) : nlohmann::json());
        query.set(QStringLiteral("page"), page);
        // Not a coroutine itself: the client's task goes to the caller as it is.
        return m_client.getSearchOrder(std::move(query));
    }

private:
    SearchOrderClient m_client;
};

} // namespace zara::orders
