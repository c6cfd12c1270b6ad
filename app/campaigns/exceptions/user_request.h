#pragma once

#include "data/record/record.h"

namespace zara::campaigns {
ZARA_RECORD_NAMESPACE;

// The agent who sent an exception request.
struct UserRequest
{
    int userId = 0;
    QString userName;

    static constexpr auto fields()
    {
        return recordTable("UserRequest", ZARA_FIELD(UserRequest, userId, "user_id"),
                           ZARA_FIELD(UserRequest, userName, "user_name"));
    }
};

} // namespace zara::campaigns
