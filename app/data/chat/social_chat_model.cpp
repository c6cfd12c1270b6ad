/*
 * Reads live chat payloads in layers, from the outer message through its data object to a detail
 * carried as JSON text. Each fromJson checks for "data" before the field table runs.
 */
#include "data/chat/social_chat_model.h"

#include "data/chat/chat_record_rules.h"

namespace zara {

ChatMqttDetail ChatMqttDetail::fromJsonText(const nlohmann::json &text)
{
    return zara::fromJson<ChatMqttDetail>(objectFromJsonText(text));
}

std::string ChatMqttDetail::toJsonText(const ChatMqttDetail &detail)
{
    // ordered_json keeps keys in insertion order, where plain json would sort them.
    return zara::toJson<nlohmann::ordered_json>(detail).dump();
}

ChatMqttData ChatMqttData::fromJson(const nlohmann::json &json)
{
    try {
        requireKeys(json, {"data"});
    } catch (const RecordReadError &error) {
        throw error.within("ChatMqttData");
    }
    return zara::fromJson<ChatMqttData>(json);
}

SocialChatModel SocialChatModel::fromJson(const nlohmann::json &json)
{
    try {
        requireKeys(json, {"data"});
    } catch (const RecordReadError &error) {
        // The key check runs outside the table reader, so the record's name is added to the error
        // path here.
        throw error.within("SocialChatModel");
    }
    return zara::fromJson<SocialChatModel>(json);
}

} // namespace zara
