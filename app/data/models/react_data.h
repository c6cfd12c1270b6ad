#pragma once

#include "data/record/record.h"

namespace zara {

// One user's reactions on a message; every key has a default (the user id's is 0).
struct ReactData
{
    int userId = 0;
    QString reactSenderName;
    QList<QString> reacts;

    static constexpr auto fields()
    {
        return recordTable("ReactData", ZARA_FIELD(ReactData, userId, "user_id"),
                           ZARA_FIELD(ReactData, reactSenderName, "react_sender_name"),
                           ZARA_FIELD(ReactData, reacts, "reacts"));
    }
};

} // namespace zara
