#pragma once

#include "dashboard/campaigns/campaign_statistic_list.h"

namespace zara::dashboard {
ZARA_RECORD_NAMESPACE;

// A campaign's call-result counts: the whole campaign and the signed-in user's share.
struct CampaignStatistics
{
    CampaignStatisticList statistic;
    CampaignStatisticList personal;
    QString total = QStringLiteral("0"); // a whole number, sent as text
    int totalPersonal = 0;

    static constexpr auto fields()
    {
        using S = CampaignStatistics;
        return recordTable("CampaignStatistics", ZARA_FIELD(S, statistic, "statistic"),
                           ZARA_FIELD(S, personal, "personal"), ZARA_FIELD(S, total, "total"),
                           ZARA_FIELD(S, totalPersonal, "totalPersonal"));
    }
};

} // namespace zara::dashboard
