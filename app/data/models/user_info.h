/*
 * Gathers a staff member's identity, call extension, contact data and place in the organization
 * into one record, with fields() mapping each member to its JSON key and nested records carrying
 * the status, process units and managers.
 */
#pragma once

#include "data/models/chat_user.h"
#include "data/models/id_name.h"
#include "data/models/process_unit.h"
#include "data/record/record.h"

namespace zara {

// A staff member's profile, as the internal chat's user lookup answers it.
struct UserInfo
{
    int id = -1;
    QString username;
    // Keyed "name", while User reads its fullName from "full_name".
    QString name;
    QString email;
    QString extension;
    QString extensionAlias;
    // One text here, whereas User holds a list of phones under the same key.
    QString phone;
    QString role;
    IdName status;
    QString groupName;
    QString storeName;
    QList<ProcessUnit> processUnits;
    QString organizationName;
    QString avatar;
    // A list in spite of the singular name and key; it starts empty, so check before taking the
    // first manager.
    QList<ChatUser> groupManager;
    bool isManager = false;

    static constexpr auto fields()
    {
        return recordTable(
            "UserInfo", ZARA_FIELD(UserInfo, id, "id"), ZARA_FIELD(UserInfo, username, "username"),
            ZARA_FIELD(UserInfo, name, "name"), ZARA_FIELD(UserInfo, email, "email"),
            ZARA_FIELD(UserInfo, extension, "extension"),
            ZARA_FIELD(UserInfo, extensionAlias, "extension_alias"),
            ZARA_FIELD(UserInfo, phone, "phone"), ZARA_FIELD(UserInfo, role, "role"),
            ZARA_FIELD(UserInfo, status, "status"), ZARA_FIELD(UserInfo, groupName, "group_name"),
            ZARA_FIELD(UserInfo, storeName, "store_name"),
            ZARA_FIELD(UserInfo, processUnits, "process_units"),
            ZARA_FIELD(UserInfo, organizationName, "organization_name"),
            ZARA_FIELD(UserInfo, avatar, "avatar"),
            ZARA_FIELD(UserInfo, groupManager, "group_manager"),
            ZARA_FIELD(UserInfo, isManager, "is_manager"));
    }
};

} // namespace zara
