/*
 * Turns each order endpoint into a coroutine that sends the request, waits for the answer and
 * parses it into a typed envelope. The order list is parsed from raw text, the other calls from a
 * JSON value. Nothing is caught here, so an exception from the request or the parsing ends up with
 * whoever awaits the task.
 */
#include "orders/order/order_client.h"

namespace zara::orders {

OrderClient::OrderClient(std::shared_ptr<HttpClient> http, ApiBaseUrl baseUrl)
    : JsonCalls(std::move(http), std::move(baseUrl))
{
}

QCoro::Task<MetaListResponse<Order>> OrderClient::getOrderList(QueryParams query)
{
    // A page of orders is large: it is read straight from the answer's text.
    auto request = getBody(QStringLiteral("/order"), std::move(query));
    const QByteArray answer = co_await request;
    // The view only borrows the bytes of answer, which must therefore stay alive until parsing is
    // done. The length is passed explicitly, so no terminating zero is searched for.
    auto page =
        MetaListResponse<Order>::fromJsonText(std::string_view(answer.constData(), answer.size()));
    co_return page;
}

QCoro::Task<BaseResponse<Order>> OrderClient::createAnOrder(nlohmann::ordered_json body)
{
    // The ordered body is moved along as it is; converting it to a plain json value would sort its
    // keys.
    auto request = post(QStringLiteral("/order/create"), std::move(body));
    const nlohmann::json answer = co_await request;
    auto created = BaseResponse<Order>::fromJson(answer);
    co_return created;
}

QCoro::Task<BaseListResponse<IdName>> OrderClient::getCategories()
{
    auto request = get(QStringLiteral("/order/get-categories"), {});
    const nlohmann::json answer = co_await request;
    auto categories = BaseListResponse<IdName>::fromJson(answer);
    co_return categories;
}

QCoro::Task<BaseListResponse<StoreOrder>> OrderClient::getStores()
{
    auto request = get(QStringLiteral("/order/get-stores"), {});
    const nlohmann::json answer = co_await request;
    auto stores = BaseListResponse<StoreOrder>::fromJson(answer);
    co_return stores;
}

QCoro::Task<BaseListResponse<IdName>> OrderClient::getPayments()
{
    auto request = get(QStringLiteral("/order/get-payments"), {});
    const nlohmann::json answer = co_await request;
    auto payments = BaseListResponse<IdName>::fromJson(answer);
    co_return payments;
}

} // namespace zara::orders
