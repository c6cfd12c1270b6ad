/*
 * Turns MQTT control packets into bytes and back, holding no state between calls. The encoders
 * build the variable header and payload in a local buffer through the put helpers, then hand it to
 * packet(), which puts the type, flags and length in front. The readers work on a body whose fixed
 * header is already cut off, compare its size with what they are about to index, and answer
 * nothing when it does not fit. Packet identifiers are the caller's to choose.
 */
#include "platform/mqtt/mqtt_codec.h"

namespace zara {

namespace {

// High byte first, as MQTT orders its integers: 300 goes out as 0x01 0x2c.
void putUint16(QByteArray &out, quint16 value)
{
    out.append(char(value >> 8));
    out.append(char(value & 0xff));
}

// UTF-8 strings and binary data are both prefixed by a two-byte length (section 1.5.3).
void putBytes(QByteArray &out, const QByteArray &bytes)
{
    // Prefix and data are capped at the same 65535 bytes. A longer size would wrap in quint16, and
    // the receiver would then look for every later field in the wrong place.
    putUint16(out, quint16(qMin<qsizetype>(bytes.size(), 0xffff)));
    out.append(bytes.left(0xffff));
}

void putString(QByteArray &out, const QString &text)
{
    putBytes(out, text.toUtf8());
}

QByteArray packet(MqttPacketType type, quint8 flags, const QByteArray &body)
{
    QByteArray out;
    // Five more bytes at most: one for type and flags, up to four for the remaining length.
    out.reserve(body.size() + 5);
    out.append(char((quint8(type) << 4) | (flags & 0x0f)));
    out.append(MqttCodec::encodeRemainingLength(int(body.size())));
    out.append(body);
    return out;
}

// The caller must have checked that at + 1 lies inside the bytes. The casts to quint8 keep values
// from 0x80 up from being sign-extended into the result.
quint16 uint16At(const QByteArray &bytes, qsizetype at)
{
    return quint16((quint8(bytes[at]) << 8) | quint8(bytes[at + 1]));
}

} // namespace

// Seven bits per byte, lowest group first, with the high bit set while more follow: 300 is 44 + 2
// * 128 and gives 0xac 0x02. The loop tests at its end so that length 0 still yields one zero
// byte.
QByteArray MqttCodec::encodeRemainingLength(int length)
{
    QByteArray out;
    do {
        quint8 digit = length % 128;
        length /= 128;
        if (length > 0)
            digit |= 0x80;
        out.append(char(digit));
    } while (length > 0);
    return out;
}

// Section 3.1: variable header (protocol name, level, flags, keep-alive), then the payload in
// the fixed order client identifier, will topic, will message, user name, password.
QByteArray MqttCodec::connect(const MqttConnectOptions &options)
{
    const bool hasUser = !options.username.isEmpty();
    // A password without a user name is forbidden by section 3.1.2.9.
    const bool hasPassword = hasUser && !options.password.isEmpty();
    quint8 flags = 0;
    if (hasUser)
        flags |= 0x80;
    if (hasPassword)
        flags |= 0x40;
    if (options.will) {
        flags |= 0x04;
        // The will's QoS sits in bits 3 and 4: QoS 1 adds 0x08.
        flags |= quint8((qBound(0, options.will->qos, 2) & 0x03) << 3);
        if (options.will->retain)
            flags |= 0x20;
    }
    if (options.cleanSession)
        flags |= 0x02;

    QByteArray body;
    putString(body, QStringLiteral("MQTT"));
    body.append(char(4));
    body.append(char(flags));
    putUint16(body, quint16(qBound(0, options.keepAliveSeconds, 0xffff)));
    putString(body, options.clientId);
    // The optional fields repeat the conditions that set the flags above. The broker finds fields
    // by those flags alone, so the two must change together.
    if (options.will) {
        putString(body, options.will->topic);
        putBytes(body, options.will->message);
    }
    if (hasUser)
        putString(body, options.username);
    if (hasPassword)
        putString(body, options.password);
    return packet(MqttPacketType::Connect, 0, body);
}

QByteArray MqttCodec::subscribe(quint16 packetId, const QString &topic, int qos)
{
    QByteArray body;
    putUint16(body, packetId);
    putString(body, topic);
    body.append(char(qBound(0, qos, 2)));
    // MQTT fixes the flags of SUBSCRIBE at 0x02; a broker closes the connection on other values.
    return packet(MqttPacketType::Subscribe, 0x02, body);
}

QByteArray MqttCodec::publish(const QString &topic, const QByteArray &payload, int qos, bool retain,
                              quint16 packetId)
{
    qos = qBound(0, qos, 2);
    QByteArray body;
    body.reserve(payload.size() + topic.size() + 4);
    putString(body, topic);
    // A QoS 0 PUBLISH has no identifier field, so packetId is ignored there.
    if (qos > 0)
        putUint16(body, packetId);
    body.append(payload);
    return packet(MqttPacketType::Publish, quint8((qos << 1) | (retain ? 1 : 0)), body);
}

QByteArray MqttCodec::acknowledge(MqttPacketType type, quint16 packetId)
{
    QByteArray body;
    putUint16(body, packetId);
    // PUBREL is the one acknowledgement whose flags must be 0x02.
    return packet(type, type == MqttPacketType::PubRel ? 0x02 : 0, body);
}

QByteArray MqttCodec::pingRequest()
{
    return packet(MqttPacketType::PingReq, 0, {});
}

QByteArray MqttCodec::disconnect()
{
    return packet(MqttPacketType::Disconnect, 0, {});
}

std::optional<int> MqttCodec::readConnAck(const MqttPacket &packet)
{
    if (packet.type != MqttPacketType::ConnAck || packet.body.size() != 2)
        return std::nullopt;
    // The first byte holds the session-present flag, which is not reported.
    return int(quint8(packet.body[1]));
}

std::optional<MqttReceivedMessage> MqttCodec::readPublish(const MqttPacket &packet,
                                                          quint16 *packetId)
{
    if (packet.type != MqttPacketType::Publish)
        return std::nullopt;
    const int qos = (packet.flags >> 1) & 0x03;
    if (qos == 3)
        return std::nullopt;
    const QByteArray &body = packet.body;
    if (body.size() < 2)
        return std::nullopt;
    const qsizetype topicLength = uint16At(body, 0);
    qsizetype at = 2 + topicLength;
    // Must come before the topic is read, since its length is the sender's claim. With topic
    // length 5 and QoS 1, at is 7 and the body needs 9 bytes; a tenth would be the payload.
    if (body.size() < at + (qos > 0 ? 2 : 0))
        return std::nullopt;
    MqttReceivedMessage message;
    message.topic = QString::fromUtf8(body.constData() + 2, topicLength);
    message.qos = qos;
    message.retain = packet.flags & 0x01;
    // *packetId is left untouched at QoS 0.
    if (qos > 0) {
        if (packetId)
            *packetId = uint16At(body, at);
        at += 2;
    }
    message.payload = body.mid(at);
    return message;
}

std::optional<quint16> MqttCodec::readPacketId(const MqttPacket &packet)
{
    if (packet.body.size() < 2)
        return std::nullopt;
    return uint16At(packet.body, 0);
}

} // namespace zara
