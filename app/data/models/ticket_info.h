#pragma once

#include "data/models/status.h"
#include "data/models/type_model.h"
#include "data/models/user.h"
#include "data/record/record.h"

namespace zara::tickets {
ZARA_RECORD_NAMESPACE;

// The descriptive part of a ticket; its content is HTML. A new status is set with
// copyWith(info, changeNested(&TicketInfo::status, ...)), which leaves every other field alone.
struct TicketInfo
{
    QString name;
    QString content;
    QString plainContent;
    QString updatedAt;
    User updatedBy;
    QString attachment;
    TypeModel type;
    Status status;
    QString contactCode;
    QString contactAddress;

    static constexpr auto fields()
    {
        return recordTable("TicketInfo", ZARA_FIELD(TicketInfo, name, "name"),
                           ZARA_FIELD(TicketInfo, content, "content"),
                           ZARA_FIELD(TicketInfo, plainContent, "plain_content"),
                           ZARA_FIELD(TicketInfo, updatedAt, "updated_at"),
                           ZARA_FIELD(TicketInfo, updatedBy, "updated_by"),
                           ZARA_FIELD(TicketInfo, attachment, "attachment"),
                           ZARA_FIELD(TicketInfo, type, "type"),
                           ZARA_FIELD(TicketInfo, status, "status"),
                           ZARA_FIELD(TicketInfo, contactCode, "contact_code"),
                           ZARA_FIELD(TicketInfo, contactAddress, "contact_address"));
    }
};

} // namespace zara::tickets
