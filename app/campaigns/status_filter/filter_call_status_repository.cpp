/*
 * Gets the call-result statuses over HTTP and turns the raw body into the record, with the
 * repository passing its call straight to the client.
 */
#include "campaigns/status_filter/filter_call_status_repository.h"

#include "campaigns/campaigns_log.h"

#include <stdexcept>

namespace zara::campaigns {

FilterCallStatusClient::FilterCallStatusClient(std::shared_ptr<HttpClient> http, ApiBaseUrl baseUrl)
    : JsonCalls(std::move(http), std::move(baseUrl))
{
}

QCoro::Task<FilterCallStatus> FilterCallStatusClient::getFilterCallStatus(QueryParams queries)
{
    auto request =
        getBody(QStringLiteral("/v2/ob-campaign/get-call-result-status"), std::move(queries));
    const QByteArray body = co_await request;
    // Parsed from the bytes as ordered_json, since nlohmann::json would sort the keys. With
    // exceptions off, malformed text gives a discarded value, which is not an object either, so
    // bad syntax and a wrong kind both end in the error below.
    const auto answer =
        nlohmann::ordered_json::parse(body.constData(), body.constData() + body.size(), nullptr,
                                      /*allow_exceptions=*/false);
    if (!answer.is_object())
        throw std::runtime_error("The answer of get-call-result-status is not a JSON object");
    auto status = FilterCallStatus::fromJson(answer);
    qCDebug(lcCampaigns) << "get-call-result-status: statuses" << status.statuses().size();
    co_return status;
}

FilterCallStatusRepositoryImp::FilterCallStatusRepositoryImp(std::shared_ptr<HttpClient> http,
                                                             ApiBaseUrl baseUrl)
    : m_client(std::move(http), std::move(baseUrl))
{
}

QCoro::Task<FilterCallStatus> FilterCallStatusRepositoryImp::getFilterCallStatus()
{
    // Not a coroutine itself: it returns the client's task, so an exception surfaces where the
    // caller awaits it.
    return m_client.getFilterCallStatus(QueryParams{});
}

} // namespace zara::campaigns
