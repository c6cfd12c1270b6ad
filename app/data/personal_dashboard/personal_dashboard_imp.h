#pragma once

#include "data/personal_dashboard/personal_dashboard_client.h"
#include "data/personal_dashboard/personal_dashboard_repository.h"

namespace zara {

// The personal dashboard repository over PersonalDashboardClient.
class PersonalDashboardImp final : public PersonalDashboardRepository
{
public:
    PersonalDashboardImp(std::shared_ptr<HttpClient> http,
                         ApiBaseUrl::ServerAddressSource serverAddress);

    QCoro::Task<PersonalDashboard> getConfigPersonalDashboard() override;

private:
    PersonalDashboardClient m_client;
};

} // namespace zara
