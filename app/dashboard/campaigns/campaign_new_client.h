#pragma once

#include "dashboard/campaigns/campaign_new.h"
#include "data/common/api_base_url.h"
#include "data/envelopes/meta_list_response.h"

#include <memory>
#include <qcoro/qcorotask.h>

namespace zara {
class HttpClient;
}

namespace zara::dashboard {

// REST client of the current campaigns: GET "/v2/ob-campaign/index" on the base URL composed at
// each request.
class CampaignNewClient final
{
public:
    CampaignNewClient(std::shared_ptr<HttpClient> http, ApiBaseUrl baseUrl);

    QCoro::Task<MetaListResponse<CampaignNew>> getCampaignNewList(int page);

private:
    std::shared_ptr<HttpClient> m_http;
    ApiBaseUrl m_baseUrl;
};

} // namespace zara::dashboard
