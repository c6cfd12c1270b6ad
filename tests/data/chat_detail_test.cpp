// The internal chat message: typed reader, push-data reader, writer, equality and text form.
#include "data/chat/chat_detail.h"
#include "data/record/record_text.h"

#include <gtest/gtest.h>
#include <optional>

using namespace zara;
using nlohmann::json;

namespace zara {
// Has to be in the namespace of ChatDetail for GoogleTest to find it by argument lookup; a
// mismatch then prints the message as readable text.
void PrintTo(const ChatDetail &message, std::ostream *os)
{
    *os << toText(message).toStdString();
}
} // namespace zara

namespace {

// A row pairs one input with the whole expected message, so a field changed by accident fails the
// row even when the row is about another field.
struct DetailReadCase
{
    const char *name;
    json input;
    std::optional<ChatDetail> expected; // none: the read fails
};

// Runs the table against either reader through a function pointer. For rows without an expected
// message the exception type matters: only RecordReadError, or a type derived from it, passes.
void expectReads(const std::vector<DetailReadCase> &cases, ChatDetail (*read)(const json &))
{
    for (const auto &c : cases) {
        if (!c.expected) {
            EXPECT_THROW(read(c.input), RecordReadError) << c.name;
            continue;
        }
        // Keeps an unexpected exception inside its row, so the rest of the table is still checked.
        try {
            const ChatDetail got = read(c.input);
            EXPECT_EQ(got, *c.expected) << c.name;
        } catch (const std::exception &e) {
            ADD_FAILURE() << c.name << ": " << e.what();
        }
    }
}

// Wraps the template so that its address fits the parameter of expectReads.
ChatDetail typedDetail(const json &j)
{
    return fromJson<ChatDetail>(j);
}

ChatDetail pushedDetail(const json &j)
{
    return ChatDetail::fromStringJson(j);
}

// A message with every field set, a quoted message and a thumbnail.
ChatDetail fullMessage()
{
    // The quoted message has no thumbnail. JSON would drop it at this level as well, and the
    // round-trip tests clear only the outer one.
    ChatDetail quoted{.id = 7, .content = "first", .type = 1};
    // A field equal to its default would hide a key lost in writing or reading, so a new field
    // needs a different value here: type is 3 where the default is -1. Designated initialisers
    // must also follow the order in which the struct declares its members.
    return ChatDetail{
        .loading = true,
        .error = true,
        .id = 42,
        .internalChatId = 5,
        .senderId = 9,
        .senderName = "Lan",
        .href = "https://h/x.mp4",
        .thumb = "https://h/t.png",
        .thumbVideo = QByteArray("\x01\x02", 2),
        .content = "xin chào",
        .type = 3,
        .reacts = QList<QString>{"like", "love"},
        .detailReacts = {DetailReact{1, "A", {"like"}}},
        .file = QString("f.pdf"),
        .params = QMap<QString, json>{{"k", json::array({1, "x"})}},
        .stickerId = 11,
        .description = json{{"w", 640}},
        .createdAt = "2024-01-02 03:04:05",
        .createdAtFormat = "03:04",
        .createdAtTimestamp = 1704164645,
        .canReplied = true,
        .idQuotedReply = 7,
        .quoted = quoted,
        .facebookUrl = "https://fb/x",
        .facebookDeleted = 1,
        .isLiked = 2,
        .isEdited = 1,
        .isDeleted = 1,
        .isMsgIn = true,
        .user = ChatDetailUser{9, "lan", "Lan Tran", "l@x.vn", "staff", "a.png"},
        .isPinned = true,
        .displayTime = "03:04",
        .displayDate = "02/01",
        .sameUser = true,
        .sameDate = true,
        .smallThumb = "s.png",
        .fileName = FileName{"/tmp", "f.pdf", ".pdf", "f"},
        .size = "1 KB",
        .isMsgForward = 1,
    };
}

} // namespace

TEST(ChatDetail, TypedReaderTakesJsonKindsStrictly)
{
    // Message 2 quotes message 1, which shows that the reader follows quotes below the first
    // level.
    const ChatDetail quotedTwice{.id = 2, .quoted = ChatDetail{.id = 1}};
    // Null and missing both mean the default, while a wrong kind throws. Numbers are cut toward
    // zero: 1.9 gives 1 and -2.5 gives -2. An empty reacts list stays present and is not the same
    // as an absent one. Nested parts differ in strictness: a detail react without its reacts key
    // throws, but file_info with only dirname is accepted.
    expectReads(
        {
            {"empty object gives the empty message", json::object(), ChatDetail{}},
            {"nulls are defaults",
             {{"type", nullptr}, {"reacts", nullptr}, {"user", nullptr}, {"quoted", nullptr}},
             ChatDetail{}},
            {"numbers truncate",
             {{"type", 1.9}, {"is_liked", -2.5}},
             ChatDetail{.type = 1, .isLiked = -2}},
            {"integer given as text fails", {{"type", "1"}}, std::nullopt},
            {"text given as number fails", {{"content", 5}}, std::nullopt},
            {"flag given as number fails", {{"is_pinned", 1}}, std::nullopt},
            {"reacts must all be texts", {{"reacts", {"a", 1}}}, std::nullopt},
            {"empty reacts stay present",
             {{"reacts", json::array()}},
             ChatDetail{.reacts = QList<QString>{}}},
            {"detail react needs all three keys",
             {{"detail_reacts", {{{"user_id", 1}, {"react_sender_name", "A"}}}}},
             std::nullopt},
            {"detail react item must be an object", {{"detail_reacts", {"x"}}}, std::nullopt},
            {"description held as it comes",
             {{"description", {1, "a"}}},
             ChatDetail{.description = json{1, "a"}}},
            {"quoted quotes again",
             {{"internal_chat_detail_id", 2}, {"quoted", {{"internal_chat_detail_id", 1}}}},
             quotedTwice},
            {"quoted must be an object", {{"quoted", "{}"}}, std::nullopt},
            {"sender id must be a number", {{"user", {{"id", "5"}}}}, std::nullopt},
            {"file_info with one part",
             {{"file_info", {{"dirname", "d"}}}},
             ChatDetail{.fileName = FileName{.dirname = "d"}}},
            {"thumbVideo is never read", {{"thumbVideo", "aGVsbG8="}}, ChatDetail{}},
        },
        typedDetail);
}

TEST(ChatDetail, PushReaderConvertsTexts)
{
    // The push reader sets the thumbnail to empty bytes even when the key is missing, whereas a
    // default message has none. Rows that succeed therefore start from this base and not from
    // ChatDetail{}.
    const ChatDetail base{.thumbVideo = QByteArray()};
    // Copies the base before applying the change, so no row affects another.
    auto with = [&](auto change) {
        ChatDetail m = base;
        change(m);
        return m;
    };
    // Integers may be texts with spaces around them, and those that do not parse take the default:
    // "1.5" leaves the timestamp unset. Flags are narrower than in the social message: only true
    // and exactly "true" count, so "True" and "1" give false. Some keys are ignored completely,
    // which is why loading "true" changes nothing.
    expectReads(
        {
            {"empty map: like the empty message but with empty thumbnail bytes", json::object(),
             base},
            {"integers from texts",
             {{"type", "1"}, {"internal_chat_detail_id", " 42 "}, {"is_liked", 3}},
             with([](ChatDetail &m) { m.type = 1, m.id = 42, m.isLiked = 3; })},
            {"integers that do not parse take defaults",
             {{"type", "abc"}, {"created_at_timestamp", "1.5"}, {"sender_id", ""}},
             base},
            {"sticker id letter stays absent", {{"sticker_id", "a"}}, base},
            {"sticker id from text", {{"sticker_id", "12"}}, with([](ChatDetail &m) {
                 // The sticker id is optional, so a text that does not parse leaves it absent
                 // where other integers fall back to a default number.
                 m.stickerId = 12;
             })},
            {"flags: only exactly true",
             {{"is_pinned", "true"},
              {"same_user", "True"},
              {"same_date", "1"},
              {"can_replied", true}},
             with([](ChatDetail &m) { m.isPinned = true, m.canReplied = true; })},
            {"keys that are not read",
             {{"loading", "true"}, {"error", true}, {"small_thumb", "s"}, {"is_msg_forward", "1"}},
             base},
            {"text field holding a number fails", {{"content", 5}}, std::nullopt},
            {"reacts items become texts", {{"reacts", {"a", 1}}}, with([](ChatDetail &m) {
                 // Items are turned into text one by one, so the number 1 becomes "1". The typed
                 // reader rejects the same list.
                 m.reacts = QList<QString>{"a", "1"};
             })},
            {"reacts as a JSON text fails", {{"reacts", R"(["a"])"}}, std::nullopt},
            {"params must be a map", {{"params", R"({"a":1})"}}, std::nullopt},
            {"params map kept", {{"params", {{"a", 1}}}}, with([](ChatDetail &m) {
                 // Values inside params keep their JSON kind; the 1 stays a number.
                 m.params = QMap<QString, json>{{"a", 1}};
             })},
            {"detail reacts as maps or JSON texts",
             {{"detail_reacts",
               {{{"user_id", 1}, {"react_sender_name", "A"}, {"reacts", {"x"}}},
                R"({"user_id":2,"react_sender_name":"B","reacts":[]})"}}},
             with([](ChatDetail &m) {
                 // One list may mix both item forms. The first item is a map and the second a JSON
                 // text, and the order is kept.
                 m.detailReacts = {DetailReact{1, "A", {"x"}}, DetailReact{2, "B", {}}};
             })},
            {"detail react text that is not JSON fails",
             {{"detail_reacts", {"not json"}}},
             std::nullopt},
            {"thumbnail from Base64", {{"thumbVideo", "aGVsbG8="}}, with([](ChatDetail &m) {
                 // Bytes that cannot be decoded do not fail the message: the next two rows get an
                 // empty thumbnail, and the content beside it is still read.
                 m.thumbVideo = QByteArray("hello");
             })},
            {"bad Base64 gives empty bytes, the rest is read",
             {{"thumbVideo", "!!not base64"}, {"content", "hi"}},
             with([](ChatDetail &m) { m.content = "hi"; })},
            {"thumbnail of another kind gives empty bytes", {{"thumbVideo", 5}}, base},
            {"quoted JSON text is read leniently",
             {{"quoted", R"({"type":"2","content":"q"})"}},
             with([](ChatDetail &m) {
                 // A quoted text is read by the push rules, so "2" becomes 2 and the quoted
                 // message also gets empty thumbnail bytes. The same "2" inside a quoted map
                 // throws, because a map goes to the typed reader.
                 ChatDetail q{.thumbVideo = QByteArray(), .content = "q", .type = 2};
                 m.quoted = q;
             })},
            {"quoted map goes to the typed reader", {{"quoted", {{"type", "2"}}}}, std::nullopt},
            {"quoted text that is no object fails", {{"quoted", "[1]"}}, std::nullopt},
            {"user as JSON text",
             {{"user", R"({"id":5,"full_name":"A"})"}},
             with([](ChatDetail &m) { m.user = ChatDetailUser{.id = 5, .fullName = "A"}; })},
            {"user as map", {{"user", {{"id", 5}}}}, with([](ChatDetail &m) {
                 // As a map the sender needs only the keys it has; the others keep their defaults.
                 m.user = ChatDetailUser{.id = 5};
             })},
            {"user id as text fails", {{"user", R"({"id":"5"})"}}, std::nullopt},
            {"file_info absent stays absent, text is read",
             {{"file_info", R"({"basename":"a.png"})"}},
             with([](ChatDetail &m) { m.fileName = FileName{.basename = "a.png"}; })},
            {"not a map", json::array(), std::nullopt},
        },
        pushedDetail);
    // The same empty object gives an absent thumbnail in one reader and an empty one in the other,
    // and equality must tell these apart.
    EXPECT_NE(typedDetail(json::object()), pushedDetail(json::object()));
}

TEST(ChatDetail, WritesEveryJsonFieldAndReadsItBack)
{
    const ChatDetail full = fullMessage();
    const auto written = toJson<nlohmann::ordered_json>(full);
    // The struct has 39 fields and thumbVideo is not written, which leaves 38 keys. A new JSON
    // field changes this count.
    EXPECT_EQ(written.size(), 38u);
    EXPECT_FALSE(written.contains("thumbVideo"));
    // Only ordered_json can show this, since the plain json type sorts its keys.
    EXPECT_EQ(written.begin().key(), "loading");
    EXPECT_EQ(written["quoted"]["internal_chat_detail_id"], 7);

    // Going through text, not just the json value, also covers number forms and UTF-8.
    const ChatDetail back = typedDetail(json::parse(written.dump()));
    EXPECT_FALSE(back.thumbVideo.has_value());
    // Apart from the thumbnail, nothing may be lost on the way.
    ChatDetail expected = full;
    expected.thumbVideo.reset();
    EXPECT_EQ(back, expected);

    // Absent optional values are written as null instead of being left out. Here at() throws for a
    // missing key, so the loop also proves that each listed key exists.
    const auto empty = toJson(ChatDetail{});
    for (const char *key :
         {"reacts", "file", "params", "sticker_id", "description", "quoted", "file_info"})
        EXPECT_TRUE(empty.at(key).is_null()) << key;
    // The nulls must read back as absent, not as empty lists or zero.
    EXPECT_EQ(typedDetail(empty), ChatDetail{});
}

TEST(ChatDetail, ReadsStraightFromJsonTextByTheSameRules)
{
    // fromJsonText takes the text without a json value built here first, and it has to agree with
    // the typed reader. The thumbnail is cleared because the text cannot carry it.
    ChatDetail full = fullMessage();
    full.thumbVideo.reset();
    const std::string text = toJson(full).dump();
    EXPECT_EQ(fromJsonText<ChatDetail>(text), full);

    // Lacks the reacts key in its one item. The typed reader refuses this, and the text route must
    // not be more lenient.
    const std::string missingReacts =
        R"({"detail_reacts":[{"user_id":1,"react_sender_name":"A"}]})";
    EXPECT_THROW(fromJsonText<ChatDetail>(missingReacts), RecordReadError);
    // A quoted message given as text is refused here too; only the push reader accepts that form.
    EXPECT_THROW(fromJsonText<ChatDetail>(R"({"quoted":"x"})"), RecordReadError);
}

TEST(ChatDetail, EqualityIsDeep)
{
    const ChatDetail a = fullMessage();
    EXPECT_EQ(a, fullMessage());
    // Equal messages must have equal hashes. Unequal ones are not compared by hash, since two
    // different messages may share one.
    EXPECT_EQ(hashOf(a), hashOf(fullMessage()));

    // Each copy below differs from the original in a single field: list order, one thumbnail byte,
    // the quoted message, or the order inside a params value. Equality has to notice all four.
    ChatDetail reordered = a;
    reordered.reacts = QList<QString>{"love", "like"};
    ChatDetail otherThumb = a;
    // The explicit length makes the byte count independent of a terminating zero; only the second
    // byte differs, 3 instead of 2.
    otherThumb.thumbVideo = QByteArray("\x01\x03", 2);
    ChatDetail otherQuote = a;
    otherQuote.quoted = ChatDetail{.id = 8};
    ChatDetail otherParams = a;
    otherParams.params = QMap<QString, json>{{"k", json::array({"x", 1})}};
    for (const auto &other : {reordered, otherThumb, otherQuote, otherParams})
        EXPECT_NE(a, other);
}

TEST(ChatDetail, TextFormListsFieldsInOrderWithTheThumbnail)
{
    // Sets just two fields, so the text also shows how defaults print: -1 for unset ids, nothing
    // for empty texts and null for absent lists.
    const QString text = toText(ChatDetail{.id = 3, .thumbVideo = QByteArray("\x05", 1)});
    EXPECT_TRUE(
        text.startsWith("ChatDetail(loading: false, error: false, id: 3, internalChatId: -1,"))
        << text.toStdString();
    EXPECT_TRUE(text.contains("thumb: , thumbVideo: [5], content: , type: -1, reacts: null,"))
        << text.toStdString();
    // Pins the last field and the closing bracket, so a field added at the end of the text form
    // breaks this check.
    EXPECT_TRUE(text.endsWith("size: , isMsgForward: 0)")) << text.toStdString();
}

TEST(ChatDetail, NestedCopyOfTheSenderChangesOnlyTheSender)
{
    const ChatDetail a = fullMessage();
    // changeNested applies the inner change to a copy of the sender and puts that copy into a new
    // message, leaving the original as it was.
    const ChatDetail b =
        copyWith(a, changeNested(&ChatDetail::user,
                                 change(&ChatDetailUser::fullName, QStringLiteral("Mai"))));
    EXPECT_EQ(b.user.fullName, "Mai");
    EXPECT_EQ(b.user.id, a.user.id);
    // Putting the old sender back must give the original message, which proves that the nested
    // change touched nothing else.
    EXPECT_EQ(copyWith(b, change(&ChatDetail::user, a.user)), a);
    // A nullopt is a value to store, not a sign to keep the old one, so an optional field can be
    // cleared this way.
    EXPECT_FALSE(copyWith(a, change(&ChatDetail::quoted, std::nullopt)).quoted.has_value());
}

TEST(ChatDetail, DeeplyNestedQuotesFailInsteadOfExhaustingTheStack)
{
    // Builds quotes around an empty object and then closes them. For depth 2 the result is
    // {"quoted":{"quoted":{}}}.
    auto nestedText = [](int depth) {
        std::string text;
        for (int i = 0; i < depth; ++i)
            text += R"({"quoted":)";
        text += "{}" + std::string(depth, '}');
        return text;
    };
    auto nested = [&](int depth) { return json::parse(nestedText(depth)); };
    // The exact limit is not fixed by this test. The typed reader must accept 10 levels and refuse
    // 5000, and the text reader must accept 10 and refuse 300.
    EXPECT_NO_THROW(typedDetail(nested(10)));
    EXPECT_THROW(typedDetail(nested(5000)), RecordReadError);
    EXPECT_NO_THROW(fromJsonText<ChatDetail>(nestedText(10)));
    EXPECT_THROW(fromJsonText<ChatDetail>(nestedText(300)), RecordReadError);
    // The outer quote is text, so the push reader parses it first; the levels inside are maps and
    // go on to the typed reader. The depth limit has to hold across that switch.
    EXPECT_THROW(pushedDetail(json{{"quoted", nestedText(5000)}}), RecordReadError);
}
