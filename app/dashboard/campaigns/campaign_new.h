/*
 * Holds one campaign as plain data and pairs its members with JSON keys, with nested records for
 * approval, time, statistics and lock that carry their own tables. CampaignNewBloc writes these
 * records to its cache as JSON and reads them back from there.
 */
#pragma once

#include "dashboard/campaigns/campaign_statistics.h"
#include "dashboard/campaigns/campaign_time.h"
#include "dashboard/campaigns/display_approval_button.h"
#include "dashboard/campaigns/lock_infor.h"

namespace zara::dashboard {
ZARA_RECORD_NAMESPACE;

// One current outbound campaign of the signed-in user.
struct CampaignNew
{
    // -1 stands for a record that has not been given an id.
    int id = -1;
    QString name;
    DisplayApprovalButton displayApprovalButton;
    QString code;
    bool showExceptionList = false;
    QString type;
    QString description;
    CampaignTime time;
    CampaignStatistics generalStatistics;
    QList<QString> processHistory;
    LockInfor lockInfo;

    // The keys are also those of the cached list, so a renamed key no longer matches text stored
    // before the change.
    static constexpr auto fields()
    {
        using C = CampaignNew;
        return recordTable(
            "CampaignNew", ZARA_FIELD(C, id, "id"), ZARA_FIELD(C, name, "name"),
            ZARA_FIELD(C, displayApprovalButton, "display_approval_button"),
            ZARA_FIELD(C, code, "code"), ZARA_FIELD(C, showExceptionList, "show_exception_list"),
            ZARA_FIELD(C, type, "type"), ZARA_FIELD(C, description, "description"),
            ZARA_FIELD(C, time, "time"), ZARA_FIELD(C, generalStatistics, "general_statistics"),
            ZARA_FIELD(C, processHistory, "process_history"), ZARA_FIELD(C, lockInfo, "lock_info"));
    }
};

} // namespace zara::dashboard
