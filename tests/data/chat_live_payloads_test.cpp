// The payloads of live social and internal chat messages.
#include "data/chat/internal_chat_model.h"
#include "data/chat/social_chat_model.h"

#include <functional>
#include <gtest/gtest.h>

using namespace zara;
using nlohmann::json;

namespace {

// Social messages carry their detail as JSON text inside a string, so the object has to be dumped
// before it goes into the payload.
json detailText(const json &detail)
{
    return detail.dump();
}

// A complete, readable social payload that the rows then damage or change. With no argument the
// detail text is "{}", which reads as a default ChatMqttDetail.
json socialMessage(const json &detail = json::object())
{
    return {{"eventName", "new_message"},
            {"message", "m"},
            {"userId", 4},
            {"data",
             {{"action", "create"},
              {"object", "CHAT"},
              {"from", 4},
              {"to", 9},
              {"data", detailText(detail)}}}};
}

// Unlike the social payload, this one carries its message as a plain object and has a type and a
// list of receivers at the root.
json internalMessage()
{
    return {{"eventName", "new_message"},
            {"message", "m"},
            {"type", "text"},
            {"receivers", {4, 9}},
            {"userId", 4},
            {"data",
             {{"action", "create"},
              {"object", "INTERNAL_CHAT"},
              {"data", {{"internal_chat_detail_id", 70}, {"internal_chat_id", 3}}}}}};
}

// A row is described as a change to a valid payload, so the edit shows exactly what is being
// tested. The type parameter picks the model whose fromJson is called.
template <typename T> struct PayloadCase
{
    const char *name;
    std::function<void(json &)> edit;
    std::function<void(const T &)> check; // empty: the read fails
};

template <typename T>
void expectPayloads(const json &base, const std::vector<PayloadCase<T>> &cases)
{
    for (const auto &c : cases) {
        // Each row edits its own copy, so a key erased in one row is back in the next.
        json input = base;
        c.edit(input);
        if (!c.check) {
            EXPECT_THROW(T::fromJson(input), RecordReadError) << c.name;
            continue;
        }
        // An exception in a row that should succeed is reported by name, and the loop goes on.
        try {
            c.check(T::fromJson(input));
        } catch (const std::exception &e) {
            ADD_FAILURE() << c.name << ": " << e.what();
        }
    }
}

} // namespace

TEST(SocialChatModel, ReadsTheMessageAndItsDetailText)
{
    using Case = PayloadCase<SocialChatModel>;
    // Strictness depends on the place. Inside data, from converts "12" to 12 and turns "x" or 1.5
    // into 0. At the root, userId may be missing and gives 0, but the text "4" throws. Both data
    // and its detail text are required, and the text must hold a JSON object: "[1]" is valid JSON
    // and still fails.
    expectPayloads<SocialChatModel>(
        socialMessage(),
        {
            Case{"whole message", [](json &) {},
                 [](const SocialChatModel &m) {
                     EXPECT_EQ(m.eventName, "new_message");
                     EXPECT_EQ(m.userId, 4);
                     EXPECT_EQ(m.data.object, "CHAT");
                     EXPECT_EQ(m.data.to, 9);
                     EXPECT_FALSE(m.data.group.has_value());
                     EXPECT_EQ(m.data.data, ChatMqttDetail{});
                 }},
            Case{"from as digits", [](json &j) { j["data"]["from"] = "12"; },
                 [](const SocialChatModel &m) { EXPECT_EQ(m.data.from, 12); }},
            Case{"from as a word", [](json &j) { j["data"]["from"] = "x"; },
                 [](const SocialChatModel &m) { EXPECT_EQ(m.data.from, 0); }},
            Case{"from with a fraction", [](json &j) { j["data"]["from"] = 1.5; },
                 [](const SocialChatModel &m) { EXPECT_EQ(m.data.from, 0); }},
            Case{"root texts and user missing",
                 [](json &j) {
                     // All three root values can be absent at once; texts become empty and the id
                     // becomes 0.
                     j.erase("eventName");
                     j.erase("message");
                     j.erase("userId");
                 },
                 [](const SocialChatModel &m) {
                     EXPECT_EQ(m.eventName, "");
                     EXPECT_EQ(m.message, "");
                     EXPECT_EQ(m.userId, 0);
                 }},
            Case{"group text", [](json &j) { j["data"]["group"] = "g"; },
                 [](const SocialChatModel &m) { EXPECT_EQ(m.data.group, QString("g")); }},
            Case{"userId as text", [](json &j) { j["userId"] = "4"; }, {}},
            Case{"detail as an object", [](json &j) { j["data"]["data"] = json::object(); }, {}},
            Case{"detail text not JSON", [](json &j) { j["data"]["data"] = "{"; }, {}},
            Case{"detail text not an object", [](json &j) { j["data"]["data"] = "[1]"; }, {}},
            Case{"detail missing", [](json &j) { j["data"].erase("data"); }, {}},
            Case{"data missing", [](json &j) { j.erase("data"); }, {}},
            Case{"data null", [](json &j) { j["data"] = nullptr; }, {}},
            Case{"group as number", [](json &j) { j["data"]["group"] = 5; }, {}},
        });
}

TEST(SocialChatModel, DetailKeepsOpenValuesAsTheyCome)
{
    using Case = PayloadCase<SocialChatModel>;
    // Holds the detail by value, because the edit is stored in the table and runs after this call
    // has returned.
    auto withDetail = [](json detail) {
        return [detail](json &j) { j["data"]["data"] = detail.dump(); };
    };
    expectPayloads<SocialChatModel>(
        socialMessage(),
        {
            Case{"typed ids converted",
                 withDetail({{"conversation_id", "0x1F"}, {"user_id", " 8 "}, {"msg_id", "m1"}}),
                 [](const SocialChatModel &m) {
                     // Ids with a fixed type are converted leniently: "0x1F" gives 31 and " 8 "
                     // gives 8. The text field msg_id is not, so a number there throws in the last
                     // row.
                     EXPECT_EQ(m.data.data.conversationId, 31);
                     EXPECT_EQ(m.data.data.userId, 8);
                     EXPECT_EQ(m.data.data.msgId, "m1");
                 }},
            Case{"open values unchanged",
                 withDetail({{"facebook_deleted", 1}, {"file_size", "12"}, {"params", {1, 2}}}),
                 [](const SocialChatModel &m) {
                     // Open values stay as json and keep the kind they came with: 1 is not turned
                     // into true, nor "12" into a number. Code that uses them has to check the
                     // kind itself.
                     EXPECT_EQ(m.data.data.facebookDeleted, json(1));
                     EXPECT_NE(m.data.data.facebookDeleted, json(true));
                     EXPECT_EQ(m.data.data.fileSize, json("12"));
                     EXPECT_EQ(m.data.data.params, json({1, 2}));
                 }},
            Case{"null takes the default",
                 withDetail({{"is_liked", nullptr}, {"content", nullptr}}),
                 [](const SocialChatModel &m) {
                     // For an open value null does not stay null; it is replaced by the default of
                     // that field, false or an empty text here.
                     EXPECT_EQ(m.data.data.isLiked, json(false));
                     EXPECT_EQ(m.data.data.content, json(""));
                 }},
            Case{"msg_id as number", withDetail({{"msg_id", 5}}), {}},
        });

    // Returns the detail by value, so it outlives the temporary model it was read from.
    auto detailOf = [](const json &detail) {
        return SocialChatModel::fromJson(socialMessage(detail)).data.data;
    };
    // Order counts in a list but not between the keys of an object.
    EXPECT_NE(detailOf({{"react", {1, 2}}}), detailOf({{"react", {2, 1}}}));
    EXPECT_EQ(detailOf({{"react", {{"a", 1}, {"b", 2}}}}),
              detailOf(json::parse(R"({"react":{"b":2,"a":1}})")));
}

TEST(SocialChatModel, WhatIsWrittenReadsBackEqual)
{
    const auto model = SocialChatModel::fromJson(socialMessage(
        {{"conversation_id", 7}, {"content", "hi"}, {"quoted", {{"x", 1}}}, {"is_liked", true}}));
    // The typed detail has to be turned back into text on writing, since the reader refuses an
    // object in its place.
    const auto written = toJson(model);
    // Stops the test here if the detail is not a string, because get<std::string> below would
    // throw.
    ASSERT_TRUE(written["data"]["data"].is_string());
    EXPECT_EQ(written["data"]["group"], nullptr);
    const auto detailTextWritten = written["data"]["data"].get<std::string>();
    // rfind with position 0 can match only at the start, so this is a prefix test. It also shows
    // that an id that was never given is written as 0.
    EXPECT_EQ(detailTextWritten.rfind(R"({"conversation_detail_id":0,"conversation_id":7,)", 0), 0u)
        << detailTextWritten;
    // Only four keys were given, so the other 43 come from defaults that the writer does not leave
    // out.
    EXPECT_EQ(json::parse(detailTextWritten).size(), 47u);
    EXPECT_EQ(SocialChatModel::fromJson(json::parse(written.dump())), model);
}

TEST(InternalChatModel, EveryKeyIsRequired)
{
    using Case = PayloadCase<InternalChatModel>;
    // Nothing falls back to a default here, in contrast to the social model. These eight rows are
    // joined by twelve for the root keys and three for the keys inside data, which makes 23.
    std::vector<Case> cases = {
        Case{"whole message", [](json &) {},
             [](const InternalChatModel &m) {
                 EXPECT_EQ(m.type, "text");
                 EXPECT_EQ(m.receivers, (QList<qint64>{4, 9}));
                 EXPECT_EQ(m.data.object, "INTERNAL_CHAT");
                 EXPECT_EQ(m.data.data.id, 70);
                 EXPECT_EQ(m.data.data.internalChatId, 3);
             }},
        Case{"receivers truncated",
             [](json &j) {
                 // Receivers are cut toward zero, so 4.9 gives 4 and -1.5 gives -1. A digit text
                 // such as "9" in the list is refused.
                 j["receivers"] = {4.9, -1.5};
             },
             [](const InternalChatModel &m) {
                 EXPECT_EQ(m.receivers, (QList<qint64>{4, -1}));
             }},
        Case{"message as JSON text", [](json &j) { j["data"]["data"] = j["data"]["data"].dump(); },
             [](const InternalChatModel &m) {
                 // The message may also arrive as JSON text and must then equal the one read from
                 // the object form.
                 EXPECT_EQ(m.data.data, InternalChatModel::fromJson(internalMessage()).data.data);
             }},
        Case{"text receiver",
             [](json &j) {
                 j["receivers"] = {4, "9"};
             },
             {}},
        Case{"userId as text", [](json &j) { j["userId"] = "4"; }, {}},
        Case{"message null", [](json &j) { j["data"]["data"] = nullptr; }, {}},
        Case{"message text holding a list", [](json &j) { j["data"]["data"] = "[]"; }, {}},
        Case{"message with a wrong kind", [](json &j) { j["data"]["data"]["type"] = "1"; }, {}},
    };
    // Every root key is tried both missing and null, and both must throw. The edits capture the
    // key pointer by value, which stays valid because it points to a string literal.
    for (const char *key : {"eventName", "message", "type", "receivers", "userId", "data"}) {
        cases.push_back(Case{key, [key](json &j) { j.erase(key); }, {}});
        cases.push_back(Case{key, [key](json &j) { j[key] = nullptr; }, {}});
    }
    // Inside data the keys are only removed; a null message has its own row above.
    for (const char *key : {"action", "object", "data"})
        cases.push_back(Case{key, [key](json &j) { j["data"].erase(key); }, {}});
    expectPayloads<InternalChatModel>(internalMessage(), cases);
}

TEST(InternalChatModel, WritesTheMessageAsAnObjectAndReadsItBack)
{
    const auto model = InternalChatModel::fromJson(internalMessage());
    const auto written = toJson(model);
    // The message goes out as an object even though the reader also takes text, which is the
    // reverse of the social model's written form.
    EXPECT_TRUE(written["data"]["data"].is_object());
    EXPECT_EQ(written["data"]["data"]["internal_chat_detail_id"], 70);
    // Reads back from dumped text, so the written form must contain every key that the strict
    // reader demands.
    EXPECT_EQ(InternalChatModel::fromJson(json::parse(written.dump())), model);
}
