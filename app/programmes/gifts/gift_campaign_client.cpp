/*
 * Sends the query to the campaign address and reads the whole JSON answer, paging block included,
 * into one model; the same call serves one campaign or all.
 */
#include "programmes/gifts/gift_campaign_client.h"

namespace zara::programmes {

GiftCampaignClient::GiftCampaignClient(std::shared_ptr<HttpClient> http, ApiBaseUrl baseUrl)
    : m_calls(std::move(http), std::move(baseUrl))
{
}

QCoro::Task<GiftCampaignModel> GiftCampaignClient::getGiftCampaign(QueryParams query)
{
    auto request = m_calls.get(QStringLiteral("/promotion-campaign"), std::move(query));
    const nlohmann::json answer = co_await request;
    auto model = zara::fromJson<GiftCampaignModel>(answer);
    co_return model;
}

} // namespace zara::programmes
