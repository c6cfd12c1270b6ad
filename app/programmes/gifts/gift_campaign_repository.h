#pragma once

#include "programmes/gifts/gift_campaign_client.h"

namespace zara::programmes {

// Where the gift campaigns come from. Every failure comes out as one general error whose text
// is "Failed to fetch gift campaigns: " and the cause.
class GiftCampaignRepository
{
public:
    virtual ~GiftCampaignRepository() = default;
    // Every campaign (no paging parameters).
    virtual QCoro::Task<GiftCampaignModel> getGiftCampaigns() = 0;
    // The campaign with that id, as the first element of the answer's data.
    virtual QCoro::Task<GiftCampaignModel> getGiftCampaignId(qint64 id) = 0;
};

class GiftCampaignRepositoryImp final : public GiftCampaignRepository
{
public:
    GiftCampaignRepositoryImp(std::shared_ptr<HttpClient> http, ApiBaseUrl baseUrl);

    QCoro::Task<GiftCampaignModel> getGiftCampaigns() override;
    QCoro::Task<GiftCampaignModel> getGiftCampaignId(qint64 id) override;

private:
    QCoro::Task<GiftCampaignModel> fetch(QueryParams query);

    GiftCampaignClient m_client;
};

} // namespace zara::programmes
