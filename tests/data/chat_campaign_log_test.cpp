// The live campaign event: lenient integers and the transfer detail as object or PHP text.
#include "data/chat/campaign_log_model.h"

#include <functional>
#include <gtest/gtest.h>

using namespace zara;
using nlohmann::json;

namespace {

// The s: counts follow PHP's serialized form, so userName is marked 8, agentName 9 and both
// one-letter values 1. Change a text and its count together.
const char *kPhpDetail = R"(a:2:{s:8:"userName";s:1:"A";s:9:"agentName";s:1:"B";})";

// One row of the reading table. The input goes through CampaignLogModel::fromJson, then check
// either inspects the result or, when left empty, marks the row as one that must throw.
struct Case
{
    const char *name;
    json input;
    std::function<void(const CampaignLogModel &)> check; // empty: the read fails
};

// Puts the detail at data.data, the inner of two nested data keys, around fixed valid values. A
// failing row can then only be blamed on the detail itself.
json withDetail(json detail)
{
    return {{"userId", 3}, {"data", {{"object", "CAMPAIGN"}, {"data", std::move(detail)}}}};
}

} // namespace

TEST(CampaignLogModel, ReadsLeniently)
{
    const TransferAgentDetail ab{.userName = "A", .agentName = "B"};
    // Returns a check that holds the id by value, because it runs later from the table, after this
    // call has ended.
    auto userIdIs = [](qint64 id) {
        return [id](const CampaignLogModel &m) { EXPECT_EQ(m.userId, id); };
    };
    auto detailIs = [](std::optional<TransferAgentDetail> d) {
        return [d](const CampaignLogModel &m) { EXPECT_EQ(m.data.data, d); };
    };
    // Three outcomes are kept apart. An unusable userId becomes 0, a detail lacking a key or of an
    // unusable kind becomes absent, and a wrong kind in a field that must be text throws. Missing
    // keys win over wrong kinds: userName as i:5 alone gives an absent detail, but with agentName
    // also present the same integer throws. A null name still counts as a present key.
    const std::vector<Case> cases = {
        {"only a text userId",
         {{"userId", "15"}},
         [](const CampaignLogModel &m) {
             EXPECT_EQ(m.userId, 15);
             EXPECT_EQ(m.eventName, "");
             EXPECT_EQ(m.message, "");
             EXPECT_EQ(m.data, CampaignLogData{});
             // Leaving data out must give the same result as reading an empty object for it.
             EXPECT_EQ(m.data, fromJson<CampaignLogData>(json::object()));
         }},
        {"userId real", {{"userId", 15.0}}, userIdIs(0)},
        {"userId flag", {{"userId", true}}, userIdIs(0)},
        {"userId with letters", {{"userId", "15a"}}, userIdIs(0)},
        {"userId null", {{"userId", nullptr}}, userIdIs(0)},
        {"hex and padded integers",
         {{"data", {{"id_object", "0x1F"}, {"from", " 7 "}, {"to", 9}}}},
         [](const CampaignLogModel &m) {
             EXPECT_EQ(m.data.id_object, 31);
             EXPECT_EQ(m.data.from, 7);
             EXPECT_EQ(m.data.to, 9);
         }},
        {"group held as it comes",
         {{"data", {{"group", {1, "x"}}}}},
         [](const CampaignLogModel &m) {
             EXPECT_EQ(m.data.group, json({1, "x"}));
         }},
        {"detail object", withDetail({{"userName", "A"}, {"agentName", "B"}}), detailIs(ab)},
        {"detail PHP text", withDetail(kPhpDetail), detailIs(ab)},
        {"detail with a null name", withDetail({{"userName", nullptr}, {"agentName", "B"}}),
         detailIs(TransferAgentDetail{.agentName = "B"})},
        {"detail without agentName", withDetail({{"userName", "A"}}), detailIs(std::nullopt)},
        {"detail list", withDetail(json::array()), detailIs(std::nullopt)},
        {"detail number", withDetail(5), detailIs(std::nullopt)},
        {"detail empty text", withDetail(""), detailIs(std::nullopt)},
        {"detail text without tokens", withDetail("hello"), detailIs(std::nullopt)},
        {"PHP integer name, other key missing", withDetail(R"(s:8:"userName";i:5;)"),
         detailIs(std::nullopt)},
        {"PHP integer name with both keys",
         withDetail(R"(s:8:"userName";i:5;s:9:"agentName";s:1:"B";)"),
         {}},
        {"PHP integer beyond 64 bits", withDetail(R"(s:1:"x";i:99999999999999999999;)"), {}},
        {"detail object with a number name", withDetail({{"userName", 1}, {"agentName", "B"}}), {}},
        {"data as a list", {{"data", json::array()}}, {}},
        {"data as a text", {{"data", "x"}}, {}},
        {"eventName as a number", {{"eventName", 5}}, {}},
        {"action as a number", {{"data", {{"action", 5}}}}, {}},
    };
    for (const auto &c : cases) {
        // An empty std::function tests as false, which picks out the rows that must throw.
        if (!c.check) {
            EXPECT_THROW(CampaignLogModel::fromJson(c.input), RecordReadError) << c.name;
            continue;
        }
        // The catch turns an unexpected exception into a named failure, so the remaining rows
        // still run.
        try {
            c.check(CampaignLogModel::fromJson(c.input));
        } catch (const std::exception &e) {
            ADD_FAILURE() << c.name << ": " << e.what();
        }
    }
}

TEST(CampaignLogModel, PhpResultKeepsOrderAndTypes)
{
    const json parsed = parsePhpSerializedString(kPhpDetail);
    EXPECT_EQ(parsed, json({{"userName", "A"}, {"agentName", "B"}}));
    // With integer keys the expected map pairs "A" with the 1 that follows it. Neither the leading
    // 0 nor the final "B" appears, and the 1 stays a number.
    EXPECT_EQ(parsePhpSerializedString(R"(a:2:{i:0;s:1:"A";i:1;s:1:"B";})"), json({{"A", 1}}));
}

TEST(CampaignLogModel, DetailSurvivesWritingAndReading)
{
    const auto model = CampaignLogModel::fromJson(
        {{"eventName", "transfer"},
         {"userId", "8"},
         {"data", {{"id_object", 4}, {"group", "g"}, {"data", kPhpDetail}}}});
    ASSERT_TRUE(model.data.data.has_value());
    const json written = toJson(model);
    // The detail came in as PHP text but goes out as an object, so the second read below takes the
    // other input form and must still match.
    EXPECT_TRUE(written["data"]["data"].is_object());
    EXPECT_EQ(written["userId"], 8);
    EXPECT_EQ(CampaignLogModel::fromJson(json::parse(written.dump())), model);
    EXPECT_EQ(toJson(CampaignLogModel{})["data"]["data"], nullptr);
}
