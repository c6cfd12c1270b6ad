#pragma once

#include "data/common/single_get.h"
#include "data/personal_dashboard/personal_dashboard_repository.h"

namespace zara {

// The personal dashboard repository over the REST API: GET /v2/dashboard-config/personal, the
// answer object read as a PersonalDashboard.
class PersonalDashboardImp final : public PersonalDashboardRepository
{
public:
    PersonalDashboardImp(std::shared_ptr<HttpClient> http,
                         ApiBaseUrl::ServerAddressSource serverAddress);

    QCoro::Task<PersonalDashboard> getConfigPersonalDashboard() override;

private:
    SingleGet<PersonalDashboard> m_get;
};

} // namespace zara
