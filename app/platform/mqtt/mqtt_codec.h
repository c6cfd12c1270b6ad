#pragma once

#include "platform/mqtt/mqtt_connect_options.h"
#include "platform/mqtt/mqtt_packet.h"
#include "platform/mqtt/mqtt_received_message.h"

#include <QByteArray>
#include <QString>
#include <optional>

namespace zara {

// Builds and reads the MQTT 3.1.1 control packets that the client speaks (OASIS MQTT 3.1.1,
// chapter 3). Encoders give whole packets, fixed header included; readers take a packet from
// MqttPacketReader and give nothing when its body is malformed.
class MqttCodec final
{
public:
    // The most that the remaining length can express (section 2.2.3).
    static constexpr int kMaxRemainingLength = 268435455;

    static QByteArray connect(const MqttConnectOptions &options);
    static QByteArray subscribe(quint16 packetId, const QString &topic, int qos);
    static QByteArray publish(const QString &topic, const QByteArray &payload, int qos, bool retain,
                              quint16 packetId = 0);
    // PUBACK, PUBREC, PUBREL or PUBCOMP for a packet identifier.
    static QByteArray acknowledge(MqttPacketType type, quint16 packetId);
    static QByteArray pingRequest();
    static QByteArray disconnect();

    static QByteArray encodeRemainingLength(int length);

    // CONNACK: the return code (0 accepted, 1-5 refused).
    static std::optional<int> readConnAck(const MqttPacket &packet);
    static std::optional<MqttReceivedMessage> readPublish(const MqttPacket &packet,
                                                          quint16 *packetId = nullptr);
    static std::optional<quint16> readPacketId(const MqttPacket &packet);
};

} // namespace zara
