/*
 * Puts the REST client behind the repository interface, so that CampaignNewBloc depends on the
 * interface alone.
 */
#pragma once

#include "dashboard/campaigns/campaign_new_client.h"
#include "dashboard/campaigns/campaign_new_repository.h"

namespace zara::dashboard {

// The current campaigns from the backend through CampaignNewClient.
class CampaignNewRepositoryImp final : public CampaignNewRepository
{
public:
    CampaignNewRepositoryImp(std::shared_ptr<HttpClient> http, ApiBaseUrl baseUrl)
        : m_client(std::move(http), std::move(baseUrl))
    {
    }

    QCoro::Task<MetaListResponse<CampaignNew>> getCampaignNewList(int page) override
    {
        // The client's task is handed on as it is, with no catch or retry, which keeps the
        // interface's promise about failures.
        return m_client.getCampaignNewList(page);
    }

private:
    CampaignNewClient m_client;
};

} // namespace zara::dashboard
