#pragma once

#include "data/record/record.h"

namespace zara::dashboard {
ZARA_RECORD_NAMESPACE;

// One call-result bucket of a campaign: its label, the status it counts and how many.
struct CampaignStatistic
{
    QString name;
    int id_call_result_status = 0;
    int total = 0;

    static constexpr auto fields()
    {
        return recordTable(
            "CampaignStatistic", ZARA_FIELD(CampaignStatistic, name, "name"),
            ZARA_FIELD(CampaignStatistic, id_call_result_status, "id_call_result_status"),
            ZARA_FIELD(CampaignStatistic, total, "total"));
    }
};

} // namespace zara::dashboard
