/*
 * Sends the GET requests for employees and services and decodes the JSON replies into typed
 * models. Query parameters are passed on as given, so choosing the store or the page is up to the
 * caller. Nothing is caught here: an exception from a request reaches whoever awaits the task.
 */
#include "spa/staff/spa_staff_clients.h"

namespace zara::spa {

UserSpaClient::UserSpaClient(std::shared_ptr<HttpClient> http, ApiBaseUrl baseUrl)
    : m_calls(std::move(http), std::move(baseUrl))
{
}

QCoro::Task<UserSpaModel> UserSpaClient::getUserSpa(QueryParams queries)
{
    auto request = m_calls.get(QStringLiteral("/booking/get-user-by-store"), std::move(queries));
    const nlohmann::json answer = co_await request;
    auto model = zara::fromJson<UserSpaModel>(answer);
    co_return model;
}

ServicesClient::ServicesClient(std::shared_ptr<HttpClient> http, ApiBaseUrl baseUrl)
    : m_calls(std::move(http), std::move(baseUrl))
{
}

QCoro::Task<ServicesPage> ServicesClient::getServicesList(QueryParams queries)
{
    auto request = m_calls.get(QStringLiteral("/v3/booking-service"), std::move(queries));
    const nlohmann::json answer = co_await request;
    auto page = ServicesPage::fromJson(answer);
    co_return page;
}

} // namespace zara::spa
