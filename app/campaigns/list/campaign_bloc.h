#pragma once

#include "campaigns/list/campaign.h"
#include "data/envelopes/paged_list_bloc.h"

#include <memory>

namespace zara::campaigns {

class CampaignRepository;

// The older campaign list's states and events.
using CampaignFields = PagedListFields<Campaign>;
using CampaignState = PagedListState<Campaign>;
using CampaignInitial = PagedInitial<Campaign>;
using CampaignLoading = PagedLoading<Campaign>;
using CampaignLoaded = PagedLoaded<Campaign>;
using CampaignRefreshing = PagedRefreshing<Campaign>;
using CampaignError = PagedError<Campaign>;
using SearchCampaignLoading = PagedSearchLoading<Campaign>;
using SearchCampaignLoaded = PagedSearchLoaded<Campaign>;
using SearchCampaignError = PagedSearchError<Campaign>;

using CampaignEvent = PagedListEvent<NoPagedEntity>;
using GetCampaignsEvent = PagedGet;
using RefreshCampaignsEvent = PagedRefresh;
using SearchCampaignsEvent = PagedSearch;
using ResetCampaignsEvent = PagedReset;

// The older campaign list: campaigns browsed page by page and searched by keyword. Persisted
// under "CampaignBloc" as {"campaigns", "page", "hasReachedMax"}. The cards store the counts
// they fetch into it with updateACampaign.
class CampaignBloc final : public PagedListBloc<Campaign>
{
public:
    CampaignBloc(std::shared_ptr<CampaignRepository> repository,
                 std::shared_ptr<StateStorage> storage, QObject *parent = nullptr);

    // Stores a campaign's counts into the search results when there are some, else into the
    // browsed list, found by id. The state keeps its kind, so a page still loading keeps
    // loading; a campaign no longer listed changes nothing.
    void updateACampaign(qint64 campaignId, const Count &count);

protected:
    QCoro::Task<Page> fetchPage(int page, std::optional<QString> keyword) override;

private:
    std::shared_ptr<CampaignRepository> m_repository;
};

} // namespace zara::campaigns
