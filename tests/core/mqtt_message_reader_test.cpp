/*
 * Passes hand-made deliveries straight to MqttMessageReader::read(), with no broker or network
 * involved, and checks the result it returns. A delivery that cannot be used must give no event
 * and a debug line made of a fixed reason followed by describe() of the same messages. A usable
 * one must give the event type that data.object selects, with its payload read from the root of
 * the JSON. The bloc tests look for the same reasons in the log, so a changed wording affects
 * both.
 */
#include "core/realtime/mqtt_message_reader.h"

#include <gtest/gtest.h>
#include <vector>

using namespace zara;

namespace {

// The expected text in the debug line test spells this topic out, so the two have to change
// together.
const QString kReaderTopic = QStringLiteral("zara/realtime/7");

// Wraps one payload as a list of one message, the form in which read() takes a delivery.
QList<MqttReceivedMessage> delivery(const QByteArray &payload)
{
    return {MqttReceivedMessage{kReaderTopic, payload}};
}

} // namespace

TEST(MqttMessageReader, DroppedMessagesGiveTheirDebugLine)
{
    struct Case
    {
        const char *payload;
        const char *line;
    };
    // The rows go from the outside in: bytes, text, JSON, root, data, object, known kind, payload.
    // Each one gets past the checks before its own, so it shows which reason wins. Kinds are
    // case-sensitive: "chat" is unknown although "CHAT" is read.
    const std::vector<Case> cases = {
        {"", "[MQTT] Payload bytes are empty "},
        {" \t\r\n ", "[MQTT] Payload string is empty "},
        {"{\"data\":", "[MQTT] Payload is not valid JSON "},
        {"[{\"data\":{\"object\":\"CALL\"}}]", "[MQTT] Root JSON is not a Map<String, dynamic> "},
        {"\"CALL\"", "[MQTT] Root JSON is not a Map<String, dynamic> "},
        {"{}", "[MQTT] Field \"data\" is null or not a valid object "},
        {"{\"data\":null}", "[MQTT] Field \"data\" is null or not a valid object "},
        {"{\"data\":[]}", "[MQTT] Field \"data\" is null or not a valid object "},
        {"{\"data\":[5,{\"object\":\"CALL\"}]}",
         "[MQTT] Field \"data\" is null or not a valid object "},
        {"{\"data\":\"CALL\"}", "[MQTT] Field \"data\" is null or not a valid object "},
        {"{\"data\":{}}", "[MQTT] Field \"object\" is missing or not a String "},
        {"{\"data\":{\"object\":1}}", "[MQTT] Field \"object\" is missing or not a String "},
        {"{\"data\":{\"object\":\"chat\"}}", "[MQTT] Unknown object type: "},
        {"{\"data\":{\"object\":\"NOTIFY\"}}", "[MQTT] Unknown object type: "},
        // The kind test accepts an array whose first element is an object, the payloads do not.
        {"{\"data\":[{\"object\":\"CALL\"}]}", "[MQTT] Unexpected error while processing message "},
        {"{\"userId\":\"7\",\"data\":{\"object\":\"CALL\"}}",
         "[MQTT] Unexpected error while processing message "},
        {"{\"data\":{\"object\":\"CHAT\",\"data\":{}}}",
         "[MQTT] Unexpected error while processing message "},
        {"{\"data\":{\"object\":\"INTERNAL_CHAT\"}}",
         "[MQTT] Unexpected error while processing message "},
    };
    for (const Case &c : cases) {
        // Kept in a variable because describe() must be given the same list that read() was.
        const auto messages = delivery(QByteArray(c.payload));
        const auto result = MqttMessageReader::read(messages);
        EXPECT_FALSE(result.event) << c.payload;
        // Compared as std::string so that a mismatch is printed as readable text. The reasons end
        // in a space, which separates them from the description.
        EXPECT_EQ(result.debugLine.toStdString(),
                  (QString::fromUtf8(c.line) + MqttMessageReader::describe(messages)).toStdString())
            << c.payload;
    }
    // An empty list has no first message to look at; the line then ends in the description of an
    // empty list, "[]".
    const auto empty = MqttMessageReader::read({});
    EXPECT_FALSE(empty.event);
    EXPECT_EQ(empty.debugLine, QStringLiteral("[MQTT] Message list is empty []"));
}

TEST(MqttMessageReader, DebugLineNamesTopicAndSizeButNotTheContent)
{
    // The payload counts 16 bytes: two braces, ten for the quoted key, one colon and three for the
    // quoted value. Neither key nor value may appear in the line, so message content stays out of
    // the log.
    const auto line = MqttMessageReader::read(delivery("{\"password\":\"x\"}")).debugLine;
    EXPECT_EQ(line,
              QStringLiteral("[MQTT] Field \"data\" is null or not a valid object "
                             "[MqttReceivedMessage(topic: zara/realtime/7, payload: 16 bytes)]"));
}

TEST(MqttMessageReader, EachKindReadsItsPayloadFromTheRootAsUtf8)
{
    // Spaces and a line break around the root are accepted. The inner data is a string and is
    // parsed a second time, and from is given as the text "7" but expected as the number 7.
    const QByteArray chat = R"(  {"eventName":"new_message","message":"m","userId":7,
        "data":{"action":"new","object":"CHAT","from":"7","to":8,
                "data":"{\"conversation_id\":12,\"content\":\"Xin chào\"}"}}
    )";
    const QByteArray internal = R"({"eventName":"e","message":"m","type":"text","receivers":[7,9],
        "userId":3,"data":{"action":"new","object":"INTERNAL_CHAT",
        "data":{"internal_chat_detail_id":5,"internal_chat_id":41,"content":"Chào bạn \u0111i"}}})";
    // The user id is hexadecimal text: 0x1F is 1 * 16 + 15 = 31, the number checked below.
    const QByteArray campaign = R"({"eventName":"transfer","userId":"0x1F",
        "data":{"action":"transfer","object":"CAMPAIGN","id_object":"3"}})";
    const QByteArray call = R"({"eventName":"call_log","message":"Gọi nhỡ","userId":7,
        "data":{"action":"missed","object":"CALL",
                "data":{"linkedId":"l-1","callKey":"k-1","phone":"0901234567"}}})";

    // The event is stored in a local because the references taken from it below must not outlive
    // it.
    const auto chatEvent = MqttMessageReader::read(delivery(chat)).event;
    // Fatal, and testing the optional first: an empty one must not be dereferenced, nor may
    // std::get be used on the wrong type.
    ASSERT_TRUE(chatEvent && std::holds_alternative<MQTTOnMessageSocialChat>(*chatEvent));
    const auto &social = std::get<MQTTOnMessageSocialChat>(*chatEvent);
    EXPECT_EQ(social.topic, kReaderTopic);
    EXPECT_EQ(social.payload.userId, 7);
    EXPECT_EQ(social.payload.data.from, 7);
    EXPECT_EQ(social.payload.data.data.conversationId, 12);
    EXPECT_EQ(social.payload.data.data.content, nlohmann::json("Xin chào"));

    const auto internalEvent = MqttMessageReader::read(delivery(internal)).event;
    ASSERT_TRUE(internalEvent && std::holds_alternative<MQTTOnMessageInternalChat>(*internalEvent));
    const auto &staff = std::get<MQTTOnMessageInternalChat>(*internalEvent).payload;
    EXPECT_EQ(staff.receivers, (QList<qint64>{7, 9}));
    EXPECT_EQ(staff.data.data.internalChatId, 41);
    EXPECT_EQ(staff.data.data.content, QStringLiteral("Chào bạn đi"));

    const auto campaignEvent = MqttMessageReader::read(delivery(campaign)).event;
    ASSERT_TRUE(campaignEvent && std::holds_alternative<MQTTOnMessageCampaign>(*campaignEvent));
    EXPECT_EQ(std::get<MQTTOnMessageCampaign>(*campaignEvent).payload.userId, 31);

    const auto callEvent = MqttMessageReader::read(delivery(call)).event;
    ASSERT_TRUE(callEvent && std::holds_alternative<MQTTOnMessageCall>(*callEvent));
    const auto &log = std::get<MQTTOnMessageCall>(*callEvent).payload;
    EXPECT_EQ(log.message, QStringLiteral("Gọi nhỡ"));
    // The inner data of a call is optional, so its presence is asserted before the phone number is
    // read through it.
    ASSERT_TRUE(log.data.data);
    EXPECT_EQ(log.data.data->phone, QStringLiteral("0901234567"));
}

// The first message has an unknown kind and the second a known one. A reader that went on to the
// next message would not stop at the first one's reason, as is expected here.
TEST(MqttMessageReader, OnlyTheFirstMessageOfADeliveryIsRead)
{
    const QList<MqttReceivedMessage> messages = {
        {kReaderTopic, QByteArray("{\"data\":{\"object\":\"x\"}}")},
        {kReaderTopic, QByteArray(R"({"data":{"object":"CALL"}})")},
    };
    const auto result = MqttMessageReader::read(messages);
    EXPECT_FALSE(result.event);
    EXPECT_TRUE(result.debugLine.startsWith(QStringLiteral("[MQTT] Unknown object type: [")));
    // This text can only stand between two entries, so it shows that the description lists the
    // whole delivery although only its first message was read.
    EXPECT_TRUE(result.debugLine.contains(QStringLiteral("), MqttReceivedMessage(")));
}
