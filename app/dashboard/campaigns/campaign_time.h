#pragma once

#include "data/record/record.h"

namespace zara::dashboard {
ZARA_RECORD_NAMESPACE;

// A campaign's start and end, as the server writes them.
struct CampaignTime
{
    QString beginDate;
    QString endDate;

    static constexpr auto fields()
    {
        return recordTable("CampaignTime", ZARA_FIELD(CampaignTime, beginDate, "begin_date"),
                           ZARA_FIELD(CampaignTime, endDate, "end_date"));
    }
};

} // namespace zara::dashboard
