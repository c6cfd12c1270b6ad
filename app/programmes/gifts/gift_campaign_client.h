#pragma once

#include "data/common/json_calls.h"
#include "programmes/gifts/gift_campaign_model.h"

namespace zara::programmes {

// REST client of the gift campaigns: GET "/promotion-campaign" with the query as URL parameters.
// Transport and reading failures reach the caller unchanged.
class GiftCampaignClient final
{
public:
    GiftCampaignClient(std::shared_ptr<HttpClient> http, ApiBaseUrl baseUrl);

    QCoro::Task<GiftCampaignModel> getGiftCampaign(QueryParams query);

private:
    JsonCalls m_calls;
};

} // namespace zara::programmes
