/*
 * Describes a contract and its customer as plain records whose field tables pair each member with
 * a JSON key. The members hold the values and their defaults, while fields() is the one place
 * where key names are written. A contract embeds its customer, type, plan and users by value, so
 * copying it copies them too.
 */
#pragma once

#include "data/models/id_name.h"
#include "data/models/user.h"
#include "data/record/record.h"

namespace zara::programmes {
ZARA_RECORD_NAMESPACE;

// The customer of a contract: a reference into the CRM customers.
struct CustomerContract
{
    // Starts at -1, so an id that was never set differs from an id of 0.
    qint64 id = -1;
    QString name;
    QString code;

    static constexpr auto fields()
    {
        return recordTable("CustomerContract", ZARA_FIELD(CustomerContract, id, "id"),
                           ZARA_FIELD(CustomerContract, name, "name"),
                           ZARA_FIELD(CustomerContract, code, "code"));
    }
};

// One contract with its customer, type, attached files (addresses), creator, updater and
// signature. Dates are Unix seconds; signedAt 0 means not signed.
struct Contract
{
    qint64 id = -1;
    // Also starts at -1, which keeps a contract worth 0 apart from one without a value.
    qint64 value = -1;
    bool autoRenew = false;
    bool isActive = false;
    qint64 startDate = 0;
    qint64 endDate = 0;
    qint64 createdAt = 0;
    qint64 updatedAt = 0;
    qint64 signedAt = 0;
    QString name;
    QString code;
    QString content;
    QList<QString> file;
    CustomerContract customer;
    IdName type;
    IdName plan;
    User createdBy;
    User updatedBy;
    // Plain text, unlike createdBy and updatedBy, which are whole User records.
    QString signedBy;

    static constexpr auto fields()
    {
        // Every member above has its entry here, so a new member needs one as well. Keys differ
        // from member names in places: autoRenew goes with "auto_renew".
        return recordTable(
            "Contract", ZARA_FIELD(Contract, id, "id"), ZARA_FIELD(Contract, value, "value"),
            ZARA_FIELD(Contract, autoRenew, "auto_renew"),
            ZARA_FIELD(Contract, isActive, "is_active"),
            ZARA_FIELD(Contract, startDate, "start_date"),
            ZARA_FIELD(Contract, endDate, "end_date"),
            ZARA_FIELD(Contract, createdAt, "created_at"),
            ZARA_FIELD(Contract, updatedAt, "updated_at"),
            ZARA_FIELD(Contract, signedAt, "signed_at"), ZARA_FIELD(Contract, name, "name"),
            ZARA_FIELD(Contract, code, "code"), ZARA_FIELD(Contract, content, "content"),
            ZARA_FIELD(Contract, file, "file"), ZARA_FIELD(Contract, customer, "customer"),
            ZARA_FIELD(Contract, type, "type"), ZARA_FIELD(Contract, plan, "plan"),
            ZARA_FIELD(Contract, createdBy, "created_by"),
            ZARA_FIELD(Contract, updatedBy, "updated_by"),
            ZARA_FIELD(Contract, signedBy, "signed_by"));
    }
};

} // namespace zara::programmes
