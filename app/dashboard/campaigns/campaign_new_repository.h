#pragma once

#include "dashboard/campaigns/campaign_new.h"
#include "data/envelopes/meta_list_response.h"

#include <qcoro/qcorotask.h>

namespace zara::dashboard {

// Where the current campaigns come from.
class CampaignNewRepository
{
public:
    virtual ~CampaignNewRepository() = default;
    // Failures reach the caller unchanged.
    virtual QCoro::Task<MetaListResponse<CampaignNew>> getCampaignNewList(int page) = 0;
};

} // namespace zara::dashboard
