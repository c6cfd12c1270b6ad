#pragma once

#include "core/realtime/mqtt_event.h"
#include "platform/mqtt/mqtt_received_message.h"

#include <QList>
#include <QString>
#include <optional>

namespace zara {

// The real-time client's message listener: turns one delivery of the MQTT client into the event
// of the message's kind ("CHAT", "INTERNAL_CHAT", "CAMPAIGN", "CALL", named by the "object" of
// the message's data object), or into the debug line that says why the message is dropped.
// Payloads are read as UTF-8 text.
class MqttMessageReader final
{
public:
    struct Result
    {
        std::optional<MQTTEvent> event;
        // Set exactly when event is not.
        QString debugLine;
    };

    static Result read(const QList<MqttReceivedMessage> &messages);

    // The text form of a delivery in debug lines: topics and payload sizes, never the content.
    static QString describe(const QList<MqttReceivedMessage> &messages);
};

} // namespace zara
