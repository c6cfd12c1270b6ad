/*
 * Holds one period's counters as a plain record and lists, in fields(), the key under which each
 * member is stored. The record code works from that table, so the members themselves carry no
 * parsing logic.
 */
#pragma once

#include "data/record/record.h"

namespace zara::dashboard {
ZARA_RECORD_NAMESPACE;

// The signed-in user's call, campaign, customer and order counters of one period.
struct CallData
{
    // Counters start at 0, so a freshly made record shows zeros and not undefined numbers.
    int cdrMain = 0;
    int cdrSub1 = 0;
    int cdrInAns = 0;
    int cdrInMiss = 0;
    // Talk time is kept as text and starts as a zero duration, while the last-call texts start
    // empty.
    QString cdrInTalktime = QStringLiteral("00:00:00");
    QString cdrInLastcall;
    int cdrSub2 = 0;
    int cdrOutAns = 0;
    int cdrOutMiss = 0;
    QString cdrOutTalktime = QStringLiteral("00:00:00");
    QString cdrOutLastcall;
    int campaignMain = 0;
    int campaignSub = 0;
    int customerMain = 0;
    int customerSub = 0;
    int orderMain = 0;
    int orderSub = 0;
    int obCampaignProcessing = 0;
    int obCampaignAboutToEnd = 0;

    // The keys use hyphens, which C++ names cannot, so each one is spelled out: cdrSub1 goes with
    // "cdr-sub-1". A new counter needs both a member and an entry here, and changing a key changes
    // which value the member is matched with.
    static constexpr auto fields()
    {
        return recordTable("CallData", ZARA_FIELD(CallData, cdrMain, "cdr-main"),
                           ZARA_FIELD(CallData, cdrSub1, "cdr-sub-1"),
                           ZARA_FIELD(CallData, cdrInAns, "cdr-in-ans"),
                           ZARA_FIELD(CallData, cdrInMiss, "cdr-in-miss"),
                           ZARA_FIELD(CallData, cdrInTalktime, "cdr-in-talktime"),
                           ZARA_FIELD(CallData, cdrInLastcall, "cdr-in-lastcall"),
                           ZARA_FIELD(CallData, cdrSub2, "cdr-sub-2"),
                           ZARA_FIELD(CallData, cdrOutAns, "cdr-out-ans"),
                           ZARA_FIELD(CallData, cdrOutMiss, "cdr-out-miss"),
                           ZARA_FIELD(CallData, cdrOutTalktime, "cdr-out-talktime"),
                           ZARA_FIELD(CallData, cdrOutLastcall, "cdr-out-lastcall"),
                           ZARA_FIELD(CallData, campaignMain, "campaign-main"),
                           ZARA_FIELD(CallData, campaignSub, "campaign-sub"),
                           ZARA_FIELD(CallData, customerMain, "customer-main"),
                           ZARA_FIELD(CallData, customerSub, "customer-sub"),
                           ZARA_FIELD(CallData, orderMain, "order-main"),
                           ZARA_FIELD(CallData, orderSub, "order-sub"),
                           ZARA_FIELD(CallData, obCampaignProcessing, "ob-campaign-processing"),
                           ZARA_FIELD(CallData, obCampaignAboutToEnd, "ob-campaign-about-to-end"));
    }
};

} // namespace zara::dashboard
