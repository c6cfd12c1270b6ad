/*
 * Fetches the organisation list with a GET request and turns the JSON answer into the model.
 */
#include "customers/organization/organization_client.h"

#include "data/common/rest_get.h"

#include <stdexcept>

namespace zara::customers {

OrganizationClient::OrganizationClient(std::shared_ptr<HttpClient> http, ApiBaseUrl baseUrl)
    : m_http(std::move(http))
    , m_baseUrl(std::move(baseUrl))
{
}

QCoro::Task<OrganizationModel> OrganizationClient::organizationFetch()
{
    auto get = restGet(m_http, m_baseUrl, QStringLiteral("/daruvoda/search/organization"));
    const nlohmann::json answer = co_await std::move(get);
    // An array or a plain value is refused here with a clear message; OrganizationBloc::fetch()
    // catches the exception and emits it as OrganizationError.
    if (!answer.is_object())
        throw std::runtime_error("the organisation list is not a JSON object");
    co_return zara::fromJson<OrganizationModel>(answer);
}

} // namespace zara::customers
