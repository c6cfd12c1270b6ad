/*
 * Fetches one page of the campaign list over HTTP and converts the JSON answer into typed records,
 * holding only the HTTP client and the base URL between calls.
 */
#include "dashboard/campaigns/campaign_new_client.h"

#include "data/common/rest_get.h"

#include <stdexcept>

namespace zara::dashboard {

CampaignNewClient::CampaignNewClient(std::shared_ptr<HttpClient> http, ApiBaseUrl baseUrl)
    : m_http(std::move(http))
    , m_baseUrl(std::move(baseUrl))
{
}

QCoro::Task<MetaListResponse<CampaignNew>> CampaignNewClient::getCampaignNewList(int page)
{
    auto get = restGet(m_http, m_baseUrl, QStringLiteral("/v2/ob-campaign/index"),
                       QueryParams{{QStringLiteral("page"), page}});
    const nlohmann::json answer = co_await std::move(get);
    // The envelope is read from an object, so an array or null stops here. The exception reaches
    // the awaiting caller, where CampaignNewBloc turns it into its error text.
    if (!answer.is_object())
        throw std::runtime_error("the campaign list is not a JSON object");
    co_return MetaListResponse<CampaignNew>::fromJson(answer);
}

} // namespace zara::dashboard
