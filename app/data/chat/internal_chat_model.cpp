/*
 * Reads a live internal chat message from the outside in: the model's converter calls
 * InternalChatData::fromJson, whose own converter calls MessageValue::fromJson, and both outer
 * levels check their keys before their table is read.
 */
#include "data/chat/internal_chat_model.h"

#include "data/chat/chat_record_rules.h"

namespace zara {

ChatDetail InternalChatData::MessageValue::fromJson(const nlohmann::json &value)
{
    // Only a text is decoded first; a value of another kind goes to the ChatDetail reader
    // unchanged.
    return zara::fromJson<ChatDetail>(value.is_string() ? objectFromJsonText(value) : value);
}

InternalChatData InternalChatData::fromJson(const nlohmann::json &json)
{
    try {
        requireKeys(json, {"action", "object", "data"});
    } catch (const RecordReadError &error) {
        throw error.within("InternalChatData");
    }
    return zara::fromJson<InternalChatData>(json);
}

InternalChatModel InternalChatModel::fromJson(const nlohmann::json &json)
{
    try {
        requireKeys(json, {"eventName", "message", "type", "receivers", "userId", "data"});
    } catch (const RecordReadError &error) {
        throw error.within("InternalChatModel");
    }
    return zara::fromJson<InternalChatModel>(json);
}

} // namespace zara
