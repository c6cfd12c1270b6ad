#pragma once

#include "campaigns/approvals/campaign_store.h"
#include "data/common/json_calls.h"

#include <qcoro/qcorotask.h>

namespace zara::campaigns {

// The stores of a campaign. Failures are logged and thrown unchanged.
class CampaignStoreRepository
{
public:
    virtual ~CampaignStoreRepository() = default;
    virtual QCoro::Task<CampaignStore> getCampaignStore(qint64 idCampaign) = 0;
};

// REST client of GET "/v2/ob-campaign/get-store-list" with the given query.
class CampaignStoreClient final : private JsonCalls
{
public:
    CampaignStoreClient(std::shared_ptr<HttpClient> http, ApiBaseUrl baseUrl);
    QCoro::Task<CampaignStore> getCampaignStore(QueryParams queries);
};

class CampaignStoreRepositoryImp final : public CampaignStoreRepository
{
public:
    CampaignStoreRepositoryImp(std::shared_ptr<HttpClient> http, ApiBaseUrl baseUrl);
    QCoro::Task<CampaignStore> getCampaignStore(qint64 idCampaign) override;

private:
    CampaignStoreClient m_client;
};

} // namespace zara::campaigns
