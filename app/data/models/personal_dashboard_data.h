/*
 * Keeps the dashboard switches as raw text under camelCase JSON keys, with a nested
 * StatisticPersonal that may be absent. No member is turned into a boolean here, so code that
 * reads a switch has to interpret its text.
 */
#pragma once

#include "data/models/statistic_personal.h"
#include "data/record/record.h"

namespace zara {

// The text switches of the personal dashboard (which home sections show, the time range of the
// statistics) and the personal statistics switches.
struct PersonalDashboardData
{
    // A separate switch from feedback below, with its own key "totalFeedback"; the two must not be
    // merged.
    QString totalFeedback;
    QString callin;
    QString callout;
    QString order;
    QString customer;
    QString balance;
    QString todoList;
    QString announce;
    QString campaign;
    QString feedback;
    QString userLog;
    QString socialChat;
    // Unlike the switches, which start empty, this one starts with a usable value, so a
    // default-built record already has a range.
    QString timeRange = QStringLiteral("7_DAYS_AGO");
    // Check for a value before reading it: an absent group differs from a present one whose texts
    // are all empty.
    std::optional<StatisticPersonal> statisticPersonal;

    static constexpr auto fields()
    {
        return recordTable(
            "PersonalDashboardData",
            ZARA_FIELD(PersonalDashboardData, totalFeedback, "totalFeedback"),
            ZARA_FIELD(PersonalDashboardData, callin, "callin"),
            ZARA_FIELD(PersonalDashboardData, callout, "callout"),
            ZARA_FIELD(PersonalDashboardData, order, "order"),
            ZARA_FIELD(PersonalDashboardData, customer, "customer"),
            ZARA_FIELD(PersonalDashboardData, balance, "balance"),
            ZARA_FIELD(PersonalDashboardData, todoList, "todoList"),
            ZARA_FIELD(PersonalDashboardData, announce, "announce"),
            ZARA_FIELD(PersonalDashboardData, campaign, "campaign"),
            ZARA_FIELD(PersonalDashboardData, feedback, "feedback"),
            ZARA_FIELD(PersonalDashboardData, userLog, "userLog"),
            ZARA_FIELD(PersonalDashboardData, socialChat, "socialChat"),
            ZARA_FIELD(PersonalDashboardData, timeRange, "timeRange"),
            ZARA_FIELD(PersonalDashboardData, statisticPersonal, "statisticPersonal"));
    }
};

} // namespace zara
