/*
 * Serves the dashboard configuration by binding a generic single GET to its path at construction
 * and delegating to it.
 */
#include "data/personal_dashboard/personal_dashboard_imp.h"

namespace zara {

PersonalDashboardImp::PersonalDashboardImp(std::shared_ptr<HttpClient> http,
                                           ApiBaseUrl::ServerAddressSource serverAddress)
    : m_get(std::move(http), ApiBaseUrl(std::move(serverAddress)),
            QStringLiteral("/v2/dashboard-config/personal"))
{
}

QCoro::Task<PersonalDashboard> PersonalDashboardImp::getConfigPersonalDashboard()
{
    // Hands on the task itself, adding no error mapping.
    return m_get.fetch();
}

} // namespace zara
