/*
 * Describes a campaign of the older list as nested records, each with a table that ties its
 * members to JSON keys. Campaign holds its template, call counts, type, status and users by value,
 * so a copy of it is complete in itself.
 */
#pragma once

#include "data/models/id_name.h"
#include "data/models/user.h"
#include "data/record/record.h"

namespace zara::campaigns {
ZARA_RECORD_NAMESPACE;

// The template a campaign was made from.
struct Template
{
    // Starts at -1, so a template that was never filled in differs from one with id 0.
    qint64 id = -1;
    QString name;
    QString type;

    static constexpr auto fields()
    {
        return recordTable("Template", ZARA_FIELD(Template, id, "id"),
                           ZARA_FIELD(Template, name, "name"), ZARA_FIELD(Template, type, "type"));
    }
};

// The call results of one campaign: successes out of the total.
struct Count
{
    // Kept as two whole numbers rather than a share: 3 successes in 10 calls are 3 and 10, and a
    // total of 0 needs no special value.
    qint64 success = 0;
    qint64 total = 0;

    static constexpr auto fields()
    {
        return recordTable("Count", ZARA_FIELD(Count, success, "success"),
                           ZARA_FIELD(Count, total, "total"));
    }
};

// One campaign of the older campaign list. Times are seconds since the epoch.
struct Campaign
{
    qint64 id = -1;
    QString name;
    QString reason;
    IdName type;
    IdName status;
    // The trailing underscore is needed because template is a C++ keyword; the JSON key has none.
    Template template_;
    Count count;
    qint64 createdAt = 0;
    User createdBy;
    // Stays 0, like createdAt, when no time was filled in, so test for 0 before showing it as a
    // date.
    qint64 processedAt = 0;
    User processedBy;
    QString log;

    static constexpr auto fields()
    {
        using C = Campaign;
        return recordTable("Campaign", ZARA_FIELD(C, id, "id"), ZARA_FIELD(C, name, "name"),
                           ZARA_FIELD(C, reason, "reason"), ZARA_FIELD(C, type, "type"),
                           ZARA_FIELD(C, status, "status"), ZARA_FIELD(C, template_, "template"),
                           ZARA_FIELD(C, count, "count"), ZARA_FIELD(C, createdAt, "created_at"),
                           ZARA_FIELD(C, createdBy, "created_by"),
                           ZARA_FIELD(C, processedAt, "processed_at"),
                           ZARA_FIELD(C, processedBy, "processed_by"), ZARA_FIELD(C, log, "log"));
    }
};

} // namespace zara::campaigns
