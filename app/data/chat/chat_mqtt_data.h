#pragma once

#include "data/chat/chat_mqtt_detail.h"
#include "data/record/record.h"
#include "data/record/string_to_int_converter.h"

#include <optional>

namespace zara {

// The data object of a live social chat message. Its detail travels as a JSON text: a JSON
// object in its place fails the read. Read it with ChatMqttData::fromJson, which requires the
// detail ("data").
struct ChatMqttData
{
    // Reads and writes the detail as the JSON text it travels as.
    struct DetailText
    {
        static ChatMqttDetail fromJson(const nlohmann::json &value)
        {
            return ChatMqttDetail::fromJsonText(value);
        }
        static nlohmann::json toJson(const ChatMqttDetail &detail)
        {
            return ChatMqttDetail::toJsonText(detail);
        }
    };

    QString action;
    QString object; // the kind, "CHAT"
    qint64 from = 0;
    qint64 to = 0;
    std::optional<QString> group;
    ChatMqttDetail data;

    static constexpr auto fields()
    {
        using C = ChatMqttData;
        return recordTable(
            "ChatMqttData", ZARA_FIELD(C, action, "action"), ZARA_FIELD(C, object, "object"),
            ZARA_FIELD(C, from, "from").convertedBy<StringToIntConverter>(),
            ZARA_FIELD(C, to, "to").convertedBy<StringToIntConverter>(),
            ZARA_FIELD(C, group, "group"), ZARA_FIELD(C, data, "data").convertedBy<DetailText>());
    }

    static ChatMqttData fromJson(const nlohmann::json &json);
};

} // namespace zara
