#pragma once

#include "data/record/record.h"

namespace zara {

// A person referred to by a ticket, task, order, booking, campaign or contract; its empty value
// stands in for a missing person.
struct User
{
    int id = -1;
    QString username;
    QString fullName;
    QString email;
    QString role;
    QString extension;
    QString avatar;
    QString extensionAlias;
    QList<QString> phone;

    static constexpr auto fields()
    {
        return recordTable(
            "User", ZARA_FIELD(User, id, "id"), ZARA_FIELD(User, username, "username"),
            ZARA_FIELD(User, fullName, "full_name"), ZARA_FIELD(User, email, "email"),
            ZARA_FIELD(User, role, "role"), ZARA_FIELD(User, extension, "extension"),
            ZARA_FIELD(User, avatar, "avatar"), ZARA_FIELD(User, extensionAlias, "extension_alias"),
            ZARA_FIELD(User, phone, "phone"));
    }
};

} // namespace zara
