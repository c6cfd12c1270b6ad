// The social chat message: typed reader, push-data reader with its lenient conversions, writer.
#include "data/chat/conversation_detail.h"

#include <gtest/gtest.h>
#include <optional>

using namespace zara;
using nlohmann::json;

namespace zara {
// GoogleTest finds this through the argument's namespace, so it has to stay in zara and not in the
// unnamed namespace below. Failed comparisons then print the fields as text.
void PrintTo(const ConversationDetail &message, std::ostream *os)
{
    *os << toText(message).toStdString();
}
} // namespace zara

namespace {

struct ReadCase
{
    const char *name;
    json input;
    std::optional<ConversationDetail> expected; // none: the read fails
};

// Taking the reader as a plain function pointer lets one loop serve both readers. A row without an
// expected message passes only on RecordReadError, so another exception type fails it.
void expectReads(const std::vector<ReadCase> &cases, ConversationDetail (*read)(const json &))
{
    for (const auto &c : cases) {
        if (!c.expected) {
            EXPECT_THROW(read(c.input), RecordReadError) << c.name;
            continue;
        }
        // Catches per row, so one unexpected exception is reported under its row name and the
        // later rows still run.
        try {
            const ConversationDetail got = read(c.input);
            EXPECT_EQ(got, *c.expected) << c.name;
        } catch (const std::exception &e) {
            ADD_FAILURE() << c.name << ": " << e.what();
        }
    }
}

// Gives the template reader the exact signature that expectReads takes.
ConversationDetail typed(const json &j)
{
    return fromJson<ConversationDetail>(j);
}

ConversationDetail pushed(const json &j)
{
    return ConversationDetail::fromStringJson(j);
}

} // namespace

TEST(ConversationDetail, TypedReader)
{
    // This reader converts nothing between texts and numbers: type "1" fails, and so does a
    // numeric sender_id. A quoted message has to be an object here, while the push reader below
    // accepts it only as JSON text.
    expectReads(
        {
            {"empty object gives the empty social message", json::object(), ConversationDetail{}},
            {"sender id is a text",
             {{"sender_id", "fb_1"}},
             ConversationDetail{.senderId = "fb_1"}},
            {"sender id as number fails", {{"sender_id", 5}}, std::nullopt},
            {"send status as number fails", {{"send_status", 1}}, std::nullopt},
            {"type as text fails", {{"type", "1"}}, std::nullopt},
            {"send_info_is_link held as it comes",
             {{"send_info_is_link", {1}}},
             ConversationDetail{.sendInfoIsLink = json{1}}},
            {"quoted must be an object", {{"quoted", "{}"}}, std::nullopt},
            {"quoted object",
             {{"quoted", {{"content", "q"}}}},
             ConversationDetail{.quoted = ConversationDetail{.content = "q"}}},
        },
        typed);
}

TEST(ConversationDetail, PushReaderConvertsLeniently)
{
    // Builds an expected message from the empty one, so a row names only the fields that should
    // differ.
    auto with = [](auto change) {
        ConversationDetail m;
        change(m);
        return m;
    };
    // Integers are trimmed, so " -2 " gives -2, and texts such as "ab" or "1.5" leave the default.
    // Flags follow another rule: true, 1, "1" and "true" in any case count, but " true" is not
    // trimmed and stays false. Leniency ends at text fields, where a number throws.
    expectReads(
        {
            {"empty map equals the empty social message", json::object(), ConversationDetail{}},
            {"integers from texts",
             {{"conversation_id", "77"},
              {"type", "ab"},
              {"created_at_timestamp", "1.5"},
              {"is_liked", " -2 "}},
             with([](ConversationDetail &m) { m.conversationId = 77, m.isLiked = -2; })},
            {"flags true in any case or 1",
             {{"is_pinned", "TRUE"},
              {"can_replied", "True"},
              {"same_user", "1"},
              {"same_date", true},
              {"is_msg_in", 1}},
             with([](ConversationDetail &m) {
                 // Five input forms lead to the same result, one for each flag.
                 m.isPinned = m.canReplied = m.sameUser = m.sameDate = m.isMsgIn = true;
             })},
            {"flags false otherwise",
             {{"is_pinned", "0"},
              {"can_replied", "yes"},
              {"same_user", " true"},
              {"same_date", ""},
              {"is_msg_in", "false"}},
             ConversationDetail{}},
            {"loading, error and send_info_is_link are not read",
             {{"loading", "true"}, {"error", true}, {"send_info_is_link", true}},
             ConversationDetail{}},
            {"text field holding a number fails", {{"description", 1}}, std::nullopt},
            {"quoted JSON text read leniently",
             {{"quoted", R"({"type":"4","is_pinned":"1"})"}},
             with([](ConversationDetail &m) {
                 // The quoted text goes through the lenient rules again: "4" becomes 4 and "1"
                 // becomes true, both of which the typed reader would reject.
                 m.quoted = ConversationDetail{.type = 4, .isPinned = true};
             })},
            {"quoted map fails", {{"quoted", {{"type", 4}}}}, std::nullopt},
            {"quoted text that is not JSON fails", {{"quoted", "{oops"}}, std::nullopt},
            {"user as JSON text", {{"user", R"({"id":3})"}}, with([](ConversationDetail &m) {
                 // The sender may arrive as JSON text or as a map, but its id must be a number in
                 // both forms.
                 m.user.id = 3;
             })},
            {"user as map",
             {{"user", {{"id", 3}, {"username", "u"}}}},
             with(
                 [](ConversationDetail &m) { m.user = ChatDetailUser{.id = 3, .username = "u"}; })},
            {"user id as text fails", {{"user", {{"id", "3"}}}}, std::nullopt},
        },
        pushed);
}

TEST(ConversationDetail, WritesTwentyNineKeysAndReadsThemBack)
{
    // Holds a quoted message, accented text and a thumbnail, so the round trip covers nesting,
    // UTF-8 and the one field that JSON leaves out.
    const ConversationDetail message{
        .loading = true,
        .id = 12,
        .conversationId = 77,
        .senderId = "fb_9",
        .thumbVideo = QByteArray("x"),
        .content = "chào",
        .type = 2,
        .quoted = ConversationDetail{.id = 11, .content = "q"},
        .user = ChatDetailUser{.id = 9, .fullName = "Khách"},
        .sendStatus = "FAILED",
        .sendInfoIsLink = json{{"a", 1}},
        .size = "2 MB",
    };
    const auto written = toJson<nlohmann::ordered_json>(message);
    // The count covers fields left at their defaults too, since the writer does not skip them.
    // Adding or removing a JSON field means changing this number.
    EXPECT_EQ(written.size(), 29u);
    EXPECT_FALSE(written.contains("thumbVideo"));
    ConversationDetail expected = message;
    // The thumbnail is not written, so the message read back has it absent, not empty.
    expected.thumbVideo.reset();
    EXPECT_EQ(typed(json::parse(written.dump())), expected);
    // Shows that equality looks at the thumbnail. Without this, the comparison above could pass
    // even if the field were ignored.
    EXPECT_NE(expected, message);
    // Thumbnail bytes print as decimal numbers in brackets, so "x" shows as [120], while an empty
    // text prints nothing after its colon.
    EXPECT_TRUE(
        toText(message).contains("thumb: , thumbVideo: [120], content: chào, description: "));
}
