#pragma once

#include <QByteArray>
#include <QtGlobal>

namespace zara {

// Control packet types of MQTT 3.1.1 (section 2.2.1).
enum class MqttPacketType : quint8 {
    Connect = 1,
    ConnAck = 2,
    Publish = 3,
    PubAck = 4,
    PubRec = 5,
    PubRel = 6,
    PubComp = 7,
    Subscribe = 8,
    SubAck = 9,
    Unsubscribe = 10,
    UnsubAck = 11,
    PingReq = 12,
    PingResp = 13,
    Disconnect = 14,
};

// One control packet as it came off the wire: the type and flags of its fixed header and the
// bytes after the remaining length (variable header and payload).
struct MqttPacket
{
    MqttPacketType type = MqttPacketType::Connect;
    quint8 flags = 0;
    QByteArray body;
};

} // namespace zara
