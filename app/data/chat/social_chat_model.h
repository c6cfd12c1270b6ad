#pragma once

#include "data/chat/chat_mqtt_data.h"
#include "data/record/record.h"

namespace zara {

// The payload of a live "CHAT" message (a social chat message), read from the whole decoded
// message object. It decides nothing about the recipient; the chat screens do. Read it with
// SocialChatModel::fromJson, which requires the data object; zara::toJson writes it and what it
// writes reads back to an equal record.
struct SocialChatModel
{
    struct DataObject
    {
        static ChatMqttData fromJson(const nlohmann::json &value)
        {
            return ChatMqttData::fromJson(value);
        }
        static nlohmann::json toJson(const ChatMqttData &data) { return zara::toJson(data); }
    };

    QString eventName;
    QString message;
    qint64 userId = 0; // a JSON number; a text fails the read
    ChatMqttData data;

    static constexpr auto fields()
    {
        using C = SocialChatModel;
        return recordTable("SocialChatModel", ZARA_FIELD(C, eventName, "eventName"),
                           ZARA_FIELD(C, message, "message"), ZARA_FIELD(C, userId, "userId"),
                           ZARA_FIELD(C, data, "data").convertedBy<DataObject>());
    }

    // Throws RecordReadError when the data object or its detail is missing, or a value does not
    // read.
    static SocialChatModel fromJson(const nlohmann::json &json);
};

} // namespace zara
