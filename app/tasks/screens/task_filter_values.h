#pragma once

#include "data/models/customer.h"
#include "data/models/ticket.h"
#include "platform/http/query_params.h"

#include <QDate>
#include <QList>
#include <QStringList>
#include <QVariantMap>
#include <optional>

namespace zara::tasks {

// The choices of the task filter while its sheet is open, and their two conversions: from the
// criteria map the filter button hands back in, and to the map that Apply hands out. Keys of the
// map: "id_store", "time_filter", "ids_status", "id_customer", "customer_name", "customer_phone",
// "ids_follower", "note", "ids_creator", "priority", "feedback_related", "feedback_related_name",
// the four date keys ("yyyy-MM-dd") and "work_hour" (1 overtime, 0 standard hours).
struct TaskFilterValues
{
    std::optional<customers::Customer> customer;
    std::optional<tickets::Ticket> ticket;
    QString period;
    std::optional<QList<int>> statusIds;
    int storeId = -1;
    std::optional<QList<int>> assignerIds;
    std::optional<QList<int>> followerIds;
    std::optional<QList<int>> priorityIds;
    QString content;
    QString deadlineFrom;
    QString deadlineTo;
    QString startFrom;
    QString startTo;
    // None, overtime (true) or standard hours (false).
    std::optional<bool> overtime;
    // Kept from an incoming map and written back; no control sets them.
    int processUnitId = -1;
    int receiverId = -1;

    static TaskFilterValues fromMap(const QVariantMap &map);
    QVariantMap toMap() const;

    // The working-hours boxes: ticking one sets its kind (clearing the other), unticking it
    // leaves the other kind as it is.
    void tickOvertime(bool ticked);
    void tickStandardHours(bool ticked);

    // The keys in the order the filter writes them.
    static const QStringList &keyOrder();
    // The date a "yyyy-MM-dd" text stands for, read by position; none for a text too short or
    // not a date.
    static std::optional<QDate> dateOf(const QString &text);
};

// The criteria as query entries: the known keys in the filter's order, then any other key; a
// list goes as its key repeated.
QueryParams taskFilterQuery(const QVariantMap &filter);

} // namespace zara::tasks
