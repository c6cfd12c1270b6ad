/*
 * Fetches the user's dashboard configuration with one GET through the shared HTTP client and
 * converts the answer into a PersonalDashboard.
 */
#include "data/personal_dashboard/personal_dashboard_client.h"

#include "data/common/rest_get.h"
#include "platform/http/http_client.h"

namespace zara {

PersonalDashboardClient::PersonalDashboardClient(std::shared_ptr<HttpClient> http,
                                                 ApiBaseUrl baseUrl)
    : m_http(std::move(http))
    , m_baseUrl(std::move(baseUrl))
{
}

QCoro::Task<PersonalDashboard> PersonalDashboardClient::getConfigPersonalDashboard()
{
    const nlohmann::json answer =
        co_await restGet(m_http, m_baseUrl, QStringLiteral("/v2/dashboard-config/personal"));
    // The whole answer is converted, with no envelope to unwrap, and nothing is caught here.
    co_return zara::fromJson<PersonalDashboard>(answer);
}

} // namespace zara
