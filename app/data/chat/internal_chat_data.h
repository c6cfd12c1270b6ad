#pragma once

#include "data/chat/chat_detail.h"
#include "data/record/record.h"

namespace zara {

// The data object of a live "INTERNAL_CHAT" message. Every key is required; the message comes
// as a JSON object or as a JSON text holding one. Read it with InternalChatData::fromJson.
struct InternalChatData
{
    // Reads the message from an object or a JSON text; writes it as an object.
    struct MessageValue
    {
        static ChatDetail fromJson(const nlohmann::json &value);
        static nlohmann::json toJson(const ChatDetail &message) { return zara::toJson(message); }
    };

    QString action;
    QString object; // the kind, "INTERNAL_CHAT"
    ChatDetail data;

    static constexpr auto fields()
    {
        using C = InternalChatData;
        return recordTable("InternalChatData", ZARA_FIELD(C, action, "action"),
                           ZARA_FIELD(C, object, "object"),
                           ZARA_FIELD(C, data, "data").convertedBy<MessageValue>());
    }

    static InternalChatData fromJson(const nlohmann::json &json);
};

} // namespace zara
