/*
 * Sends one GET per call and converts the JSON answer into a typed page, keeping nothing from one
 * call to the next.
 */
#include "programmes/attendance/check_in_client.h"

namespace zara::programmes {

CheckInClient::CheckInClient(std::shared_ptr<HttpClient> http, ApiBaseUrl baseUrl)
    : m_calls(std::move(http), std::move(baseUrl))
{
}

QCoro::Task<MetaListResponse<CheckIn>> CheckInClient::getCheckInList(QueryParams query)
{
    auto request = m_calls.get(QStringLiteral("/check-in"), std::move(query));
    const nlohmann::json answer = co_await request;
    auto page = MetaListResponse<CheckIn>::fromJson(answer);
    co_return page;
}

} // namespace zara::programmes
