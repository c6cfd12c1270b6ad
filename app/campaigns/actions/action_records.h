#pragma once

#include "data/record/record.h"

#include <QList>
#include <QString>
#include <optional>

namespace zara::campaigns {
ZARA_RECORD_NAMESPACE;

// One agent of a store (get-user-by-store): no field has a default.
struct UserStoreList
{
    std::optional<qint64> user_id;
    std::optional<QString> user_name;
    std::optional<QString> user_code;

    static constexpr auto fields()
    {
        return recordTable("UserStoreList", ZARA_FIELD(UserStoreList, user_id, "user_id"),
                           ZARA_FIELD(UserStoreList, user_name, "user_name"),
                           ZARA_FIELD(UserStoreList, user_code, "user_code"));
    }
};

// The agents of one store; an answer without "data" has no list at all (not an empty one).
struct UserStore
{
    std::optional<QList<UserStoreList>> data;

    static constexpr auto fields()
    {
        return recordTable("UserStore", ZARA_FIELD(UserStore, data, "data"));
    }
};

// The answer of get-number: the id_parent that the call result later carries.
struct GetNumber
{
    bool success = false;
    QString message;
    std::optional<qint64> id_parent;

    static constexpr auto fields()
    {
        return recordTable("GetNumber", ZARA_FIELD(GetNumber, success, "success"),
                           ZARA_FIELD(GetNumber, message, "message"),
                           ZARA_FIELD(GetNumber, id_parent, "id_parent"));
    }
};

// The answer of every other campaign action. The message is kept as the server sent it, any
// JSON value; messageText() is what a toast shows of it.
struct TranfersAgent
{
    bool success = false;
    nlohmann::json message;

    static constexpr auto fields()
    {
        return recordTable("TranfersAgent", ZARA_FIELD(TranfersAgent, success, "success"),
                           ZARA_FIELD(TranfersAgent, message, "message"));
    }

    // A text as it is, nothing as "", any other value in its JSON form.
    QString messageText() const
    {
        if (message.is_string())
            return QString::fromStdString(message.get<std::string>());
        if (message.is_null())
            return QString();
        return QString::fromStdString(message.dump());
    }
};

} // namespace zara::campaigns
