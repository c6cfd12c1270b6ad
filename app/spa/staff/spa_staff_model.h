/*
 * Describes employees and spa services as records whose field tables tie each member to its JSON
 * key. The key comes from the table and not from the member's name, so fullName travels as
 * "full_name", and a new member needs an entry of its own to be converted. Employees arrive inside
 * UserSpaModel, services in pages of MetaListResponse.
 */
#pragma once

#include "data/envelopes/meta_list_response.h"
#include "data/record/record.h"

namespace zara::spa {
ZARA_RECORD_NAMESPACE;

// One employee of a spa store.
struct UserSpa
{
    qint64 id = 0;
    QString username;
    QString fullName;
    QString email;
    QString role;
    QString extension;
    QString extensionAlias;
    QList<QString> phones;
    // Optional, so that a missing avatar can be told from an empty string.
    std::optional<QString> avatar;

    static constexpr auto fields()
    {
        return recordTable(
            "UserSpa", ZARA_FIELD(UserSpa, id, "id"), ZARA_FIELD(UserSpa, username, "username"),
            ZARA_FIELD(UserSpa, fullName, "full_name"), ZARA_FIELD(UserSpa, email, "email"),
            ZARA_FIELD(UserSpa, role, "role"), ZARA_FIELD(UserSpa, extension, "extension"),
            ZARA_FIELD(UserSpa, extensionAlias, "extension_alias"),
            ZARA_FIELD(UserSpa, phones, "phones"), ZARA_FIELD(UserSpa, avatar, "avatar"));
    }
};

// The answer of GET /booking/get-user-by-store.
struct UserSpaModel
{
    QList<UserSpa> data;
    nlohmann::json errors; // as received; null when none
    // A default-made model thus counts as a success with no employees, which is what the staff
    // list's start state holds.
    bool success = true;

    static constexpr auto fields()
    {
        return recordTable("UserSpaModel", ZARA_FIELD(UserSpaModel, data, "data"),
                           ZARA_FIELD(UserSpaModel, errors, "errors"),
                           ZARA_FIELD(UserSpaModel, success, "success"));
    }
};

// One spa service; the flags are integers (active unless told otherwise).
struct ServicesModel
{
    qint64 id = 0;
    QString serviceName;
    qint64 createdBy = 0;
    qint64 createdAt = 0;
    qint64 updatedBy = 0;
    qint64 updatedAt = 0;
    qint64 isDefault = 0;
    // Starts at 1 while the other two flags start at 0, so a default-made service is active, not a
    // default one and not deleted.
    qint64 isActive = 1;
    qint64 isDeleted = 0;

    static constexpr auto fields()
    {
        // Renaming a member leaves the JSON untouched as long as the key string beside it stays
        // the same.
        return recordTable("ServicesModel", ZARA_FIELD(ServicesModel, id, "id"),
                           ZARA_FIELD(ServicesModel, serviceName, "service_name"),
                           ZARA_FIELD(ServicesModel, createdBy, "created_by"),
                           ZARA_FIELD(ServicesModel, createdAt, "created_at"),
                           ZARA_FIELD(ServicesModel, updatedBy, "updated_by"),
                           ZARA_FIELD(ServicesModel, updatedAt, "updated_at"),
                           ZARA_FIELD(ServicesModel, isDefault, "is_default"),
                           ZARA_FIELD(ServicesModel, isActive, "is_active"),
                           ZARA_FIELD(ServicesModel, isDeleted, "is_deleted"));
    }
};

using ServicesPage = MetaListResponse<ServicesModel>;

} // namespace zara::spa
