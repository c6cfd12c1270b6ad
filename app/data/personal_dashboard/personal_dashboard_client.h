#pragma once

#include "data/common/api_base_url.h"
#include "data/models/personal_dashboard.h"

#include <memory>
#include <qcoro/qcorotask.h>

namespace zara {

class HttpClient;

// REST client of the user's personal dashboard configuration (which home sections show).
class PersonalDashboardClient final
{
public:
    PersonalDashboardClient(std::shared_ptr<HttpClient> http, ApiBaseUrl baseUrl);

    // GET /v2/dashboard-config/personal; the answer object read as a PersonalDashboard.
    QCoro::Task<PersonalDashboard> getConfigPersonalDashboard();

private:
    std::shared_ptr<HttpClient> m_http;
    ApiBaseUrl m_baseUrl;
};

} // namespace zara
