/*
 * Implements the order repository on top of the REST client, unwrapping envelopes for its callers.
 * A page of orders is passed on with its envelope, while the creation and the option lists yield
 * bare data and fail when there is none.
 */
#include "orders/order/order_repository_imp.h"

#include "data/envelopes/list_data_of.h"
#include "orders/orders_log.h"

#include <stdexcept>

namespace zara::orders {

OrderRepositoryImp::OrderRepositoryImp(std::shared_ptr<HttpClient> http, ApiBaseUrl baseUrl)
    : m_client(std::move(http), std::move(baseUrl))
{
}

QCoro::Task<MetaListResponse<Order>>
OrderRepositoryImp::getOrderList(int page, std::optional<QString> keyword)
{
    QueryParams query;
    query.set(QStringLiteral("page"), page);
    // An absent keyword becomes JSON null, whereas a present but empty one becomes an empty
    // string, so the two stay distinct in the query.
    query.set(QStringLiteral("keyword"),
              keyword ? nlohmann::json(keyword->toStdString()) : nlohmann::json());
    auto request = m_client.getOrderList(std::move(query));
    auto answer = co_await request;
    // Missing data is logged as 0 orders here and is no failure; the caller gets the envelope
    // either way.
    qCDebug(lcOrders) << "[Orders] page" << page << "brought"
                      << (answer.data ? answer.data->size() : 0) << "orders";
    co_return answer;
}

QCoro::Task<Order> OrderRepositoryImp::createAnOrder(OrderCreatingEntity entity)
{
    nlohmann::ordered_json body = entity.toJson();
    // The body has to be logged before the next statement moves it away.
    qCDebug(lcOrders).noquote() << "[Orders] creating" << QString::fromStdString(body.dump());
    auto request = m_client.createAnOrder(std::move(body));
    auto answer = co_await request;
    // This check must precede both dereferences of the optional below.
    if (!answer.data)
        throw std::runtime_error("The order creation answer carries no data");
    qCDebug(lcOrders).noquote() << "[Orders] created" << zara::toText(*answer.data);
    Order created = std::move(*answer.data);
    co_return created;
}

QCoro::Task<QList<IdName>> OrderRepositoryImp::getCategories()
{
    // Not a coroutine itself: it hands the client's task to listDataOf and returns the resulting
    // task.
    return listDataOf(m_client.getCategories(), MissingListData::Fails, "service category");
}

QCoro::Task<QList<StoreOrder>> OrderRepositoryImp::getStores()
{
    return listDataOf(m_client.getStores(), MissingListData::Fails, "store");
}

QCoro::Task<QList<IdName>> OrderRepositoryImp::getPayments()
{
    return listDataOf(m_client.getPayments(), MissingListData::Fails, "payment method");
}

} // namespace zara::orders
