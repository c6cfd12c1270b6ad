#pragma once

#include "dashboard/campaigns/campaign_statistic.h"

namespace zara::dashboard {
ZARA_RECORD_NAMESPACE;

// The six call-result buckets of a campaign, in the order the card shows them.
struct CampaignStatisticList
{
    CampaignStatistic success;
    CampaignStatistic failed;
    CampaignStatistic scheduled;
    CampaignStatistic spam;
    CampaignStatistic notCalled;
    CampaignStatistic inProgress;

    static constexpr auto fields()
    {
        using L = CampaignStatisticList;
        return recordTable("CampaignStatisticList", ZARA_FIELD(L, success, "0"),
                           ZARA_FIELD(L, failed, "1"), ZARA_FIELD(L, scheduled, "2"),
                           ZARA_FIELD(L, spam, "3"), ZARA_FIELD(L, notCalled, "undone_0"),
                           ZARA_FIELD(L, inProgress, "undone_1"));
    }
};

} // namespace zara::dashboard
