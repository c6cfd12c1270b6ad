#pragma once

#include "dashboard/statistics/detail_call_model.h"
#include "data/common/api_base_url.h"

#include <QDateTime>
#include <memory>
#include <qcoro/qcorotask.h>

namespace zara {
class HttpClient;
}

namespace zara::dashboard {

// REST client of the call statistics: GET "/dashboard/user-call-statistic" on the base URL composed
// at each request.
class DetailCallClient final
{
public:
    DetailCallClient(std::shared_ptr<HttpClient> http, ApiBaseUrl baseUrl);

    // The figures between from and to (local date-times, sent as "from_date_time" and
    // "to_date_time").
    QCoro::Task<DetailCallModel> getDetailCall(QDateTime from, QDateTime to);

private:
    std::shared_ptr<HttpClient> m_http;
    ApiBaseUrl m_baseUrl;
};

} // namespace zara::dashboard
