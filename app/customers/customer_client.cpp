/*
 * Turns each customer operation into one HTTP request and one typed result. An operation gives its
 * path and its query or body to the get or post inherited from JsonCalls, waits for the JSON
 * answer and reads it into the envelope or model it returns. The option lists made of id and name
 * differ only in their path, so they share getOptions.
 */
#include "customers/customer_client.h"

namespace zara::customers {

CustomerClient::CustomerClient(std::shared_ptr<HttpClient> http, ApiBaseUrl baseUrl)
    : JsonCalls(std::move(http), std::move(baseUrl))
{
}

QCoro::Task<MetaListResponse<Customer>> CustomerClient::getCustomerList(QueryParams query)
{
    auto request = get(QStringLiteral("/customer"), std::move(query));
    const nlohmann::json answer = co_await request;
    auto page = MetaListResponse<Customer>::fromJson(answer);
    co_return page;
}

QCoro::Task<Customer> CustomerClient::getCustomerDetail(QueryParams query)
{
    // The query alone picks the customer: the repository sends either an id or a phone to this
    // same path.
    auto request = get(QStringLiteral("/customer/info"), std::move(query));
    const nlohmann::json answer = co_await request;
    auto customer = zara::fromJson<Customer>(answer);
    co_return customer;
}

QCoro::Task<BaseResponse<Customer>> CustomerClient::createNewCustomer(nlohmann::ordered_json body)
{
    // An ordered_json keeps its keys as they were inserted, where a plain nlohmann::json object
    // would sort them by name.
    auto request = post(QStringLiteral("/v2/customer/create"), std::move(body));
    const nlohmann::json answer = co_await request;
    auto created = BaseResponse<Customer>::fromJson(answer);
    co_return created;
}

QCoro::Task<BaseListResponse<TypeModel>> CustomerClient::getCustomerTypes()
{
    auto request = get(QStringLiteral("/customer/get-types"), {});
    const nlohmann::json answer = co_await request;
    auto types = BaseListResponse<TypeModel>::fromJson(answer);
    co_return types;
}

QCoro::Task<BaseListResponse<IdName>> CustomerClient::getCustomerSources()
{
    // No coroutine of its own: the task made by getOptions is handed straight to the caller.
    return getOptions(QStringLiteral("/customer/get-sources"));
}

QCoro::Task<BaseListResponse<IdName>> CustomerClient::getCustomerCreators()
{
    return getOptions(QStringLiteral("/customer/get-creators"));
}

QCoro::Task<BaseListResponse<IdName>> CustomerClient::getCustomerCareers()
{
    return getOptions(QStringLiteral("/customer/get-careers"));
}

QCoro::Task<BaseListResponse<IdName>> CustomerClient::getCustomerCards()
{
    return getOptions(QStringLiteral("/customer/cards"));
}

// The path is taken by value, so the coroutine owns its text and does not depend on the caller's
// temporary.
QCoro::Task<BaseListResponse<IdName>> CustomerClient::getOptions(QString path)
{
    auto request = get(std::move(path), {});
    const nlohmann::json answer = co_await request;
    auto options = BaseListResponse<IdName>::fromJson(answer);
    co_return options;
}

} // namespace zara::customers
