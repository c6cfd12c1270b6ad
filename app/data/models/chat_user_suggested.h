#pragma once

#include "data/record/record.h"

namespace zara {

// A member of a conversation; the id comes under "id_user", not "id".
struct ChatUserSuggested
{
    int id = -1;
    QString name;
    QString username;
    QString avatar;

    static constexpr auto fields()
    {
        return recordTable("ChatUserSuggested", ZARA_FIELD(ChatUserSuggested, id, "id_user"),
                           ZARA_FIELD(ChatUserSuggested, name, "name"),
                           ZARA_FIELD(ChatUserSuggested, username, "username"),
                           ZARA_FIELD(ChatUserSuggested, avatar, "avatar"));
    }
};

} // namespace zara
