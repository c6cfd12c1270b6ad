#pragma once

#include "data/record/record.h"

namespace zara {

// The short form of a person (the creator of a file record).
struct BriefUser
{
    int id = -1;
    QString username;
    QString fullName;
    QString email;
    QString role;
    QString avatar;

    static constexpr auto fields()
    {
        return recordTable(
            "BriefUser", ZARA_FIELD(BriefUser, id, "id"),
            ZARA_FIELD(BriefUser, username, "username"),
            ZARA_FIELD(BriefUser, fullName, "full_name"), ZARA_FIELD(BriefUser, email, "email"),
            ZARA_FIELD(BriefUser, role, "role"), ZARA_FIELD(BriefUser, avatar, "avatar"));
    }
};

} // namespace zara
