/*
 * Checks a delivery step by step, from raw bytes through text and JSON to the kind named in its
 * data, and stops at the first failed check with a reason. read wraps readFirst so that exceptions
 * become dropped messages too. Each result therefore holds either an event or a debug line.
 */
#include "core/realtime/mqtt_message_reader.h"

#include <QStringList>
#include <nlohmann/json.hpp>

namespace zara {

namespace {

// The payload records differ in how they are read: some have a reader of their own, the others
// are read from their field table.
template <typename T> T readPayload(const nlohmann::json &root)
{
    // Chosen at compile time, so a type without a static fromJson still compiles.
    if constexpr (requires { T::fromJson(root); })
        return T::fromJson(root);
    else
        return zara::fromJson<T>(root);
}

MqttMessageReader::Result drop(const char *reason, const QList<MqttReceivedMessage> &messages)
{
    return {std::nullopt, QString::fromUtf8(reason) + MqttMessageReader::describe(messages)};
}

// Reads the first message of the delivery; any others appear only in the debug line of a drop.
MqttMessageReader::Result readFirst(const QList<MqttReceivedMessage> &messages)
{
    if (messages.isEmpty())
        return drop("[MQTT] Message list is empty ", messages);
    const MqttReceivedMessage &message = messages.first();
    if (message.payload.isEmpty())
        return drop("[MQTT] Payload bytes are empty ", messages);
    // A payload of blanks has bytes but no text, so it passes the check above and is dropped after
    // trimming.
    const QString text = QString::fromUtf8(message.payload).trimmed();
    if (text.isEmpty())
        return drop("[MQTT] Payload string is empty ", messages);

    nlohmann::json root;
    try {
        root = nlohmann::json::parse(text.toStdString());
    } catch (const nlohmann::json::parse_error &) {
        return drop("[MQTT] Payload is not valid JSON ", messages);
    }
    if (!root.is_object())
        return drop("[MQTT] Root JSON is not a Map<String, dynamic> ", messages);

    // "data" may be an object or an array starting with one: {"data":[{"object":"CALL"}]} is read
    // as a call. An empty array leaves the pointer null. The pointer refers into root, which must
    // stay unchanged while it is used.
    const nlohmann::json *data = nullptr;
    if (const auto it = root.find("data"); it != root.end()) {
        if (it->is_object())
            data = &*it;
        else if (it->is_array() && !it->empty() && it->front().is_object())
            data = &it->front();
    }
    if (!data)
        return drop("[MQTT] Field \"data\" is null or not a valid object ", messages);

    const auto object = data->find("object");
    if (object == data->end() || !object->is_string())
        return drop("[MQTT] Field \"object\" is missing or not a String ", messages);

    // Kinds match exactly, including case. The payload readers get the whole root, not just the
    // data object.
    const std::string kind = object->get<std::string>();
    const QString &topic = message.topic;
    if (kind == "CHAT")
        return {MQTTOnMessageSocialChat{topic, readPayload<SocialChatModel>(root)}, {}};
    if (kind == "INTERNAL_CHAT")
        return {MQTTOnMessageInternalChat{topic, readPayload<InternalChatModel>(root)}, {}};
    if (kind == "CAMPAIGN")
        return {MQTTOnMessageCampaign{topic, readPayload<CampaignLogModel>(root)}, {}};
    if (kind == "CALL")
        return {MQTTOnMessageCall{topic, readPayload<calling::CallLogModel>(root)}, {}};
    return drop("[MQTT] Unknown object type: ", messages);
}

} // namespace

MqttMessageReader::Result MqttMessageReader::read(const QList<MqttReceivedMessage> &messages)
{
    // Parse errors are handled in readFirst with their own reason; this catches whatever else is
    // thrown, such as by a payload reader, so that a bad message cannot break the caller.
    try {
        return readFirst(messages);
    } catch (...) {
        return drop("[MQTT] Unexpected error while processing message ", messages);
    }
}

QString MqttMessageReader::describe(const QList<MqttReceivedMessage> &messages)
{
    // An empty delivery gives "[]".
    QStringList parts;
    parts.reserve(messages.size());
    for (const MqttReceivedMessage &message : messages) {
        parts << QStringLiteral("MqttReceivedMessage(topic: %1, payload: %2 bytes)")
                     .arg(message.topic)
                     .arg(message.payload.size());
    }
    return QLatin1Char('[') + parts.join(QStringLiteral(", ")) + QLatin1Char(']');
}

} // namespace zara
