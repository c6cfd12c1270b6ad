#pragma once

#include "data/record/record.h"

namespace zara::notifications {
ZARA_RECORD_NAMESPACE;

// One category of notifications: its key (the `type` its notifications carry and the "type" of
// a filtered list request), the server's display name and its counts.
struct NotificationStatistic
{
    QString object;
    QString name;
    int total = 0;
    int unread = 0;

    static constexpr auto fields()
    {
        return recordTable("NotificationStatistic",
                           ZARA_FIELD(NotificationStatistic, object, "object"),
                           ZARA_FIELD(NotificationStatistic, name, "name"),
                           ZARA_FIELD(NotificationStatistic, total, "total"),
                           ZARA_FIELD(NotificationStatistic, unread, "unread"));
    }
};

// The totals over every category; total_unread is the bell's count.
struct NotificationData
{
    int total = 0;
    int total_unread = 0;
    QList<NotificationStatistic> statistic;

    static constexpr auto fields()
    {
        return recordTable("NotificationData", ZARA_FIELD(NotificationData, total, "total"),
                           ZARA_FIELD(NotificationData, total_unread, "total_unread"),
                           ZARA_FIELD(NotificationData, statistic, "statistic"));
    }
};

// The answer of the statistics request. The model with every field at its default is the empty
// model: no counts, no categories.
struct NotificationCategoryModel
{
    bool success = true;
    QList<QString> message;
    NotificationData data;

    static constexpr auto fields()
    {
        return recordTable("NotificationCategoryModel",
                           ZARA_FIELD(NotificationCategoryModel, success, "success"),
                           ZARA_FIELD(NotificationCategoryModel, message, "message"),
                           ZARA_FIELD(NotificationCategoryModel, data, "data"));
    }
};

// The answer of the read-all request: how many notifications the server marked read.
struct ReadAllNotification
{
    bool success = false;
    int affected = 0;

    static constexpr auto fields()
    {
        return recordTable("ReadAllNotification",
                           ZARA_FIELD(ReadAllNotification, success, "success"),
                           ZARA_FIELD(ReadAllNotification, affected, "affected"));
    }
};

} // namespace zara::notifications
