#include "data/personal_dashboard/personal_dashboard_imp.h"

namespace zara {

PersonalDashboardImp::PersonalDashboardImp(std::shared_ptr<HttpClient> http,
                                           ApiBaseUrl::ServerAddressSource serverAddress)
    : m_client(std::move(http), ApiBaseUrl(std::move(serverAddress)))
{
}

QCoro::Task<PersonalDashboard> PersonalDashboardImp::getConfigPersonalDashboard()
{
    co_return co_await m_client.getConfigPersonalDashboard();
}

} // namespace zara
