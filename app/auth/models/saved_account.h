#pragma once

#include "data/record/record.h"

namespace zara {

// One saved login on one server, offered for one-tap login.
struct SavedAccount
{
    QString username;
    QString password;
    std::optional<QString> displayName;

    // The name on the account card.
    QString shownName() const { return displayName.value_or(username); }

    // Reads by the field table; "username" and "password" must be present texts.
    static SavedAccount fromJson(const nlohmann::json &json);

    static constexpr auto fields()
    {
        return recordTable("SavedAccount", ZARA_FIELD(SavedAccount, username, "username"),
                           ZARA_FIELD(SavedAccount, password, "password").masked(),
                           ZARA_FIELD(SavedAccount, displayName, "displayName"));
    }
};

} // namespace zara
