#pragma once

#include "data/record/record.h"

namespace zara {

// A compact person reference: the sender of a conversation's last message, a group manager.
struct ChatUser
{
    int id = -1;
    QString name;
    QString username;
    QString avatar;

    static constexpr auto fields()
    {
        return recordTable(
            "ChatUser", ZARA_FIELD(ChatUser, id, "id"), ZARA_FIELD(ChatUser, name, "name"),
            ZARA_FIELD(ChatUser, username, "username"), ZARA_FIELD(ChatUser, avatar, "avatar"));
    }
};

} // namespace zara
