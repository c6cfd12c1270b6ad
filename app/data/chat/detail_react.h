#pragma once

#include "data/record/record.h"

namespace zara {

// The reactions of one user on an internal chat message. Unlike most records every key is
// required: read it with DetailReact::fromJson (lists of it inside other records are read with
// the same rule).
struct DetailReact
{
    qint64 userId = 0;
    QString reactSenderName;
    QList<QString> reacts; // emote codes

    static constexpr auto fields()
    {
        return recordTable("DetailReact", ZARA_FIELD(DetailReact, userId, "user_id"),
                           ZARA_FIELD(DetailReact, reactSenderName, "react_sender_name"),
                           ZARA_FIELD(DetailReact, reacts, "reacts"));
    }

    // Throws RecordReadError when a key is missing or null, or a value is of the wrong kind.
    static DetailReact fromJson(const nlohmann::json &json);
};

// Found by the record machinery when a DetailReact is read as part of another record, from a
// JSON tree or straight from JSON text.
void readInto(const nlohmann::json &json, DetailReact &out);
class JsonTextReader;
void readText(JsonTextReader &reader, DetailReact &out);

} // namespace zara
