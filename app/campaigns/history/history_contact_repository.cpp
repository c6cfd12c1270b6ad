/*
 * Asks the backend for the call history of a phone stock: the repository names the query
 * parameters, and the client sends the GET and converts the answer.
 */
#include "campaigns/history/history_contact_repository.h"

#include "campaigns/campaigns_log.h"

namespace zara::campaigns {

HistoryContactClient::HistoryContactClient(std::shared_ptr<HttpClient> http, ApiBaseUrl baseUrl)
    : JsonCalls(std::move(http), std::move(baseUrl))
{
}

QCoro::Task<HistoryContactModel> HistoryContactClient::getHistoryContact(QueryParams queries)
{
    auto request =
        get(QStringLiteral("/v2/ob-campaign/get-process-call-action"), std::move(queries));
    const nlohmann::json answer = co_await request;
    // A value of the wrong kind throws here, and the exception passes through the repository to
    // whoever awaits.
    auto history = zara::fromJson<HistoryContactModel>(answer);
    // Logs the number of entries and none of their contents.
    qCDebug(lcCampaigns) << "get-process-call-action: entries" << history.data.size();
    co_return history;
}

HistoryContactRepositoryImp::HistoryContactRepositoryImp(std::shared_ptr<HttpClient> http,
                                                         ApiBaseUrl baseUrl)
    : m_client(std::move(http), std::move(baseUrl))
{
}

QCoro::Task<HistoryContactModel>
HistoryContactRepositoryImp::getHistoryContact(qint64 idCampaignPhonestock, qint64 idCampaign)
{
    // The names, not the positions, tell the ids apart from here on: getHistoryContact(12, 7)
    // sends id_campaign 7 and campaign_phone_stock_id 12.
    return m_client.getHistoryContact(
        QueryParams{{QStringLiteral("id_campaign"), idCampaign},
                    {QStringLiteral("campaign_phone_stock_id"), idCampaignPhonestock},
                    {QStringLiteral("skip_date"), true}});
}

} // namespace zara::campaigns
