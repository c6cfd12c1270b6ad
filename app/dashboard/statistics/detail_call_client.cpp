/*
 * Fetches the call statistics between two moments with one GET request and turns the JSON answer
 * into a DetailCallModel.
 */
#include "dashboard/statistics/detail_call_client.h"

#include "dashboard/statistics/statistics_period.h"
#include "data/common/rest_get.h"

namespace zara::dashboard {

DetailCallClient::DetailCallClient(std::shared_ptr<HttpClient> http, ApiBaseUrl baseUrl)
    : m_http(std::move(http))
    , m_baseUrl(std::move(baseUrl))
{
}

// The dates are taken by value, so the coroutine keeps its own copies and does not depend on the
// caller's variables.
QCoro::Task<DetailCallModel> DetailCallClient::getDetailCall(QDateTime from, QDateTime to)
{
    QueryParams query;
    query.setVerbatim(QStringLiteral("from_date_time"), statisticsDateTimeText(from));
    query.setVerbatim(QStringLiteral("to_date_time"), statisticsDateTimeText(to));
    auto get = restGet(m_http, m_baseUrl, QStringLiteral("/dashboard/user-call-statistic"),
                       std::move(query));
    const nlohmann::json answer = co_await std::move(get);
    co_return zara::fromJson<DetailCallModel>(answer);
}

} // namespace zara::dashboard
