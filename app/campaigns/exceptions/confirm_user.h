/*
 * Describes one exception request as a record: its ids, the note, the time it was made and the
 * agent who asked, each tied to a JSON key.
 */
#pragma once

#include "campaigns/exceptions/user_request.h"

#include <optional>

namespace zara::campaigns {
ZARA_RECORD_NAMESPACE;

// One pending exception request: an agent asks to work a closed campaign.
struct ConfirmUser
{
    int idException = 0;
    int idCampaign = 0;
    QString requestNote;
    qint64 createdAt = 0;
    // Empty when there is no agent, which stays distinct from a UserRequest whose userId is 0.
    std::optional<UserRequest> userRequest;

    static constexpr auto fields()
    {
        return recordTable("ConfirmUser", ZARA_FIELD(ConfirmUser, idException, "id_exception"),
                           ZARA_FIELD(ConfirmUser, idCampaign, "id_campaign"),
                           ZARA_FIELD(ConfirmUser, requestNote, "request_note"),
                           ZARA_FIELD(ConfirmUser, createdAt, "created_at"),
                           ZARA_FIELD(ConfirmUser, userRequest, "user_request"));
    }
};

} // namespace zara::campaigns
