#pragma once

#include "data/record/record.h"

namespace zara {

// The reaction emote list of the internal chat: reaction key to emote text.
struct MyEmote
{
    bool success = false;
    nlohmann::json errors;
    QMap<QString, QString> data;

    static constexpr auto fields()
    {
        return recordTable("MyEmote", ZARA_FIELD(MyEmote, success, "success"),
                           ZARA_FIELD(MyEmote, errors, "errors"),
                           ZARA_FIELD(MyEmote, data, "data"));
    }
};

} // namespace zara
