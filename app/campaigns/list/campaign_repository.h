#pragma once

#include "campaigns/list/campaign.h"
#include "data/common/json_calls.h"
#include "data/envelopes/meta_list_response.h"

#include <optional>
#include <qcoro/qcorotask.h>

namespace zara::campaigns {

// The older campaign list and each campaign's counts. Failures (transport, unreadable answers,
// counts without data) are thrown unchanged.
class CampaignRepository
{
public:
    virtual ~CampaignRepository() = default;

    // One page; outside a search the keyword goes as a bare key ("page=2&keyword").
    virtual QCoro::Task<MetaListResponse<Campaign>>
    getCampaignList(int page, std::optional<QString> keyword = std::nullopt) = 0;
    virtual QCoro::Task<Count> getLogCount(qint64 id) = 0;
};

// REST client of GET "/campaign" and "/campaign/count".
class CampaignClient final : private JsonCalls
{
public:
    CampaignClient(std::shared_ptr<HttpClient> http, ApiBaseUrl baseUrl);

    QCoro::Task<MetaListResponse<Campaign>> getCampaignList(QueryParams queries);
    QCoro::Task<Count> getLogCount(QueryParams queries);
};

class CampaignRepositoryImp final : public CampaignRepository
{
public:
    CampaignRepositoryImp(std::shared_ptr<HttpClient> http, ApiBaseUrl baseUrl);

    QCoro::Task<MetaListResponse<Campaign>>
    getCampaignList(int page, std::optional<QString> keyword = std::nullopt) override;
    QCoro::Task<Count> getLogCount(qint64 id) override;

private:
    CampaignClient m_client;
};

} // namespace zara::campaigns
