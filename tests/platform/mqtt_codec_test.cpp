#include "platform/mqtt/mqtt_codec.h"
#include "platform/mqtt/mqtt_packet_reader.h"

#include <gtest/gtest.h>
#include <vector>

using namespace zara;

namespace {

QByteArray hex(const char *text)
{
    return QByteArray::fromHex(text);
}

} // namespace

TEST(MqttCodec, RemainingLengthUsesSevenBitDigitsUpToFourBytes)
{
    const std::vector<std::pair<int, QByteArray>> cases = {
        {0, hex("00")},
        {127, hex("7f")},
        {128, hex("8001")},
        {16383, hex("ff7f")},
        {16384, hex("808001")},
        {2097151, hex("ffff7f")},
        {2097152, hex("80808001")},
        {MqttCodec::kMaxRemainingLength, hex("ffffff7f")},
    };
    for (const auto &[length, bytes] : cases)
        EXPECT_EQ(MqttCodec::encodeRemainingLength(length).toHex(), bytes.toHex()) << length;
}

TEST(MqttCodec, ConnectCarriesFieldsInOrderAndFlagsOnlyForPresentCredentials)
{
    MqttConnectOptions options;
    options.clientId = QStringLiteral("c1");
    options.will = MqttWill{QStringLiteral("t"), {}, 1, false};
    options.keepAliveSeconds = 20;

    struct Case
    {
        const char *name;
        QString user;
        QString password;
        QByteArray expected;
    };
    const std::vector<Case> cases = {
        // flags 0xce: user, password, will QoS 1, will, clean session
        {"both", QStringLiteral("u"), QStringLiteral("p"),
         hex("1019"
             "00044d515454"
             "04"
             "ce"
             "0014"
             "00026331"
             "000174"
             "0000"
             "000175"
             "000170")},
        {"none",
         {},
         {},
         hex("1013"
             "00044d515454"
             "04"
             "0e"
             "0014"
             "00026331"
             "000174"
             "0000")},
        {"user only",
         QStringLiteral("u"),
         {},
         hex("1016"
             "00044d515454"
             "04"
             "8e"
             "0014"
             "00026331"
             "000174"
             "0000"
             "000175")},
        // a password without a user name is not allowed on the wire
        {"password only",
         {},
         QStringLiteral("p"),
         hex("1013"
             "00044d515454"
             "04"
             "0e"
             "0014"
             "00026331"
             "000174"
             "0000")},
    };
    for (const Case &c : cases) {
        options.username = c.user;
        options.password = c.password;
        EXPECT_EQ(MqttCodec::connect(options).toHex(), c.expected.toHex()) << c.name;
    }
}

TEST(MqttCodec, PublishAndAcknowledgementsReadBack)
{
    const QByteArray payload = QByteArrayLiteral("{\"x\":\"Tiếng Việt\"}");
    MqttPacketReader reader;
    reader.append(MqttCodec::publish(QStringLiteral("a/b"), payload, 1, true, 0x1234));
    reader.append(MqttCodec::subscribe(7, QStringLiteral("a/b"), 0));
    reader.append(MqttCodec::acknowledge(MqttPacketType::PubRel, 9));

    const auto publish = reader.next();
    ASSERT_TRUE(publish);
    quint16 id = 0;
    const auto message = MqttCodec::readPublish(*publish, &id);
    ASSERT_TRUE(message);
    EXPECT_EQ(message->topic, QStringLiteral("a/b"));
    EXPECT_EQ(message->payload, payload);
    EXPECT_EQ(message->qos, 1);
    EXPECT_TRUE(message->retain);
    EXPECT_EQ(id, 0x1234);

    const auto subscribe = reader.next();
    ASSERT_TRUE(subscribe);
    EXPECT_EQ(subscribe->type, MqttPacketType::Subscribe);
    EXPECT_EQ(subscribe->flags, 0x02);
    EXPECT_EQ(subscribe->body.toHex(), hex("0007"
                                           "0003612f62"
                                           "00")
                                           .toHex());

    const auto pubrel = reader.next();
    ASSERT_TRUE(pubrel);
    EXPECT_EQ(pubrel->flags, 0x02);
    EXPECT_EQ(MqttCodec::readPacketId(*pubrel), 9);
    EXPECT_FALSE(reader.next());
}

TEST(MqttCodec, MalformedPublishBodiesReadAsNothing)
{
    const std::vector<std::pair<const char *, MqttPacket>> cases = {
        {"empty", {MqttPacketType::Publish, 0, {}}},
        {"topic longer than body", {MqttPacketType::Publish, 0, hex("0009616263")}},
        {"QoS 1 without packet id", {MqttPacketType::Publish, 0x02, hex("000161")}},
        {"QoS 3", {MqttPacketType::Publish, 0x06, hex("00016100")}},
    };
    for (const auto &[name, packet] : cases)
        EXPECT_FALSE(MqttCodec::readPublish(packet)) << name;
    EXPECT_FALSE(MqttCodec::readConnAck({MqttPacketType::ConnAck, 0, hex("00")}));
}

TEST(MqttPacketReader, PacketsSplitAtAnyByteComeOutWhole)
{
    const QByteArray first =
        MqttCodec::publish(QStringLiteral("t"), QByteArray(300, 'x'), 0, false);
    const QByteArray second = hex("20020000") + hex("d000");
    const QByteArray stream = first + second;
    for (qsizetype cut = 0; cut <= stream.size(); ++cut) {
        MqttPacketReader reader;
        std::vector<MqttPacket> packets;
        for (const QByteArray &part : {stream.left(cut), stream.mid(cut)}) {
            reader.append(part);
            while (auto packet = reader.next())
                packets.push_back(*packet);
        }
        ASSERT_EQ(packets.size(), 3u) << cut;
        EXPECT_EQ(MqttCodec::readPublish(packets[0])->payload.size(), 300);
        EXPECT_EQ(MqttCodec::readConnAck(packets[1]), 0);
        EXPECT_EQ(packets[2].type, MqttPacketType::PingResp);
        EXPECT_FALSE(reader.failed());
    }
}

TEST(MqttPacketReader, BrokenFixedHeadersFailForGood)
{
    const std::vector<std::pair<const char *, QByteArray>> cases = {
        {"reserved type 0", hex("0000")},
        {"reserved type 15", hex("f000")},
        {"five length bytes", hex("30ffffffff01")},
        {"over the size limit", hex("30ffff7f")},
    };
    for (const auto &[name, bytes] : cases) {
        MqttPacketReader reader(1024 * 1024);
        reader.append(bytes);
        EXPECT_FALSE(reader.next()) << name;
        EXPECT_TRUE(reader.failed()) << name;
        reader.append(hex("d000"));
        EXPECT_FALSE(reader.next()) << name;
    }
}
