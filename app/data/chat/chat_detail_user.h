#pragma once

#include "data/record/record.h"

namespace zara {

// The sender of a chat message, internal or social (and of a pinned message).
struct ChatDetailUser
{
    qint64 id = -1;
    QString username;
    QString fullName;
    QString email;
    QString role;
    QString avatar;

    static constexpr auto fields()
    {
        return recordTable("ChatDetailUser", ZARA_FIELD(ChatDetailUser, id, "id"),
                           ZARA_FIELD(ChatDetailUser, username, "username"),
                           ZARA_FIELD(ChatDetailUser, fullName, "full_name"),
                           ZARA_FIELD(ChatDetailUser, email, "email"),
                           ZARA_FIELD(ChatDetailUser, role, "role"),
                           ZARA_FIELD(ChatDetailUser, avatar, "avatar"));
    }
};

} // namespace zara
