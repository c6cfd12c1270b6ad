// The current campaigns over the registry's real repository and the fake backend, the user's
// cache, and the card's rules (percentages, row texts, the end-date warning).
#include "dashboard/campaigns/campaign_card_rules.h"
#include "dashboard/campaigns/campaign_new_bloc.h"
#include "dashboard/campaigns/campaign_new_repository.h"
#include "dashboard/dashboard_test_support.h"

using namespace zara;
using namespace zara::dashboard;
using namespace zara::test;
using nlohmann::json;

namespace {

// Campaign loading is driven end to end: an event goes to the bloc, the registry's repository asks
// the fake backend, and a recorder collects the states that follow. The fixture's preferences and
// connectivity switch outlive each run, so a later step in a test builds on the campaigns, the
// cache and the canned answer left by the earlier ones. The order of the steps therefore matters.
// The last two tests need no fixture and check pure functions against tables of inputs and
// results.
const QString kIndex = QStringLiteral("/apiv2/v2/ob-campaign/index");

// The total is text while totalPersonal is a number, and the statistics are objects keyed "0"
// instead of arrays, so decoding has to cope with these shapes. There is one personal entry only,
// which leaves the failed bucket to its default.
json campaignJson(int id, const char *name)
{
    return {{"id", id},
            {"name", name},
            {"code", "CT01"},
            {"time", {{"begin_date", "2024-03-01"}, {"end_date", "2024-03-09"}}},
            {"general_statistics",
             {{"total", "10"},
              {"totalPersonal", 4},
              {"statistic", {{"0", {{"name", "Thành công"}, {"total", 3}}}}},
              {"personal",
               {{"0", {{"name", "Thành công"}, {"id_call_result_status", 11}, {"total", 1}}}}}}},
            {"lock_info", {{"is_locked", true}}}};
}

QString kindOf(const CampaignNewState &state)
{
    // The order must follow the alternatives of CampaignNewState, since index() picks the text. A
    // reordered variant would give wrong names, and a longer one would read past the array.
    static const char *names[] = {"initial", "loading", "loaded", "error"};
    return QString::fromLatin1(names[state.index()]);
}

class CampaignNewTest : public DashboardBackendTest
{
protected:
    CampaignNewTest()
    {
        // This runs before SetUp, when http, storage and preferences are still null. It works
        // because dependencies() hands over lambdas that read those members when called, so
        // nothing may be created from the scopes until SetUp is done.
        repositories.add(dashboardRepositoryProviders(dependencies()));
        blocs.add(dashboardBlocProviders(dependencies()));
    }

    // Sends the event and collects the states until `count` arrived (then a little longer, so
    // that an unexpected extra state shows).
    std::vector<CampaignNewState> run(CampaignNewEvent event, std::size_t count)
    {
        auto bloc = blocs.read<CampaignNewBloc>();
        // The recorder has to listen before the event is added, or an early "loading" could be
        // missed. Reads share one bloc, so a second run in the same test starts from the state the
        // first one left.
        StateRecorder<CampaignNewBloc> recorder(*bloc);
        bloc->add(event);
        // With a count of 0 there is nothing to wait for, and the pause below is the whole window
        // in which a surprise state could arrive.
        if (count > 0)
            EXPECT_TRUE(recorder.waitFor(count));
        spin(150);
        return recorder.states;
    }

    QStringList kinds(const std::vector<CampaignNewState> &states)
    {
        QStringList list;
        for (const auto &s : states)
            list << kindOf(s);
        return list;
    }

    ProviderScope repositories;
    // Declared after its parent scope, so it is built later and destroyed first; the pointer to
    // repositories stays valid for its whole life.
    ProviderScope blocs{&repositories};
};

} // namespace

TEST_F(CampaignNewTest, LoadAsksForTheFirstPageAndCachesTheList)
{
    backend.on("GET", kIndex,
               FakeResponse::json({{"meta", {{"page", 0}}},
                                   {"data", {campaignJson(5, "Tết"), campaignJson(6, "Hè")}}}));
    const auto states = run(FetchCampaignsNew{}, 2);
    EXPECT_EQ(kinds(states), (QStringList{"loading", "loaded"}));
    ASSERT_EQ(backend.requests().size(), 1);
    EXPECT_EQ(backend.lastRequest().rawQuery, "page=0");
    // This reference points into states, which must stay alive because the offline result is
    // compared with it further down.
    const auto &campaigns = campaignsOf(states.back());
    ASSERT_EQ(campaigns.size(), 2);
    EXPECT_EQ(campaigns[0].generalStatistics.personal.success.id_call_result_status, 11);
    EXPECT_TRUE(campaigns[0].lockInfo.isLocked);
    EXPECT_EQ(campaigns[1].generalStatistics.personal.failed, CampaignStatistic{});

    // The cached text reads back into the same campaigns offline.
    connectivity->connected = false;
    const auto offline = run(FetchCampaignsNew{}, 2);
    EXPECT_EQ(kinds(offline), (QStringList{"loading", "loaded"}));
    EXPECT_EQ(campaignsOf(offline.back()), campaigns);
    // The count is still 1 from the online load, which proves that the second list came from the
    // cache.
    EXPECT_EQ(backend.requests().size(), 1);
}

TEST_F(CampaignNewTest, AnswersWithoutCampaignsAndFailures)
{
    // No data: an empty list, cached as "[]".
    backend.on("GET", kIndex, FakeResponse::json({{"meta", {{"page", 0}}}}));
    auto states = run(FetchCampaignsNew{}, 2);
    EXPECT_EQ(kinds(states), (QStringList{"loading", "loaded"}));
    EXPECT_TRUE(campaignsOf(states.back()).isEmpty());
    EXPECT_EQ(preferences->getString(CampaignNewBloc::cacheKey), "[]");

    backend.on("GET", kIndex, FakeResponse::json({{"data", {campaignJson(5, "Tết")}}}));
    // The returned states are not needed: this run puts one campaign both in the bloc and in the
    // cache, and the checks below depend on that one.
    run(FetchCampaignsNew{}, 2);

    // A live reload with no campaigns changes nothing, not even the cache.
    const auto cacheBefore = preferences->getString(CampaignNewBloc::cacheKey);
    backend.on("GET", kIndex, FakeResponse::json({{"data", json::array()}}));
    EXPECT_TRUE(run(FetchCampaignsFormMqtt{}, 0).empty());
    EXPECT_EQ(preferences->getString(CampaignNewBloc::cacheKey), cacheBefore);

    // A failed live reload keeps the campaigns on screen; a failed load shows none, whatever
    // the cache holds, and keeps the cache.
    backend.on("GET", kIndex, FakeResponse::json({{"code", "E"}, {"message", "down"}}, 500));
    // One state is expected, not two, because a live reload gives no "loading" before its error.
    states = run(FetchCampaignsFormMqtt{}, 1);
    ASSERT_EQ(kinds(states), QStringList{"error"});
    EXPECT_EQ(campaignsOf(states.back()).size(), 1);
    // The error state before this load still held one campaign, so the empty list checked below
    // shows that the load itself dropped it.
    states = run(FetchCampaignsNew{}, 2);
    EXPECT_EQ(kinds(states), (QStringList{"loading", "error"}));
    EXPECT_TRUE(campaignsOf(states.back()).isEmpty());
    EXPECT_EQ(preferences->getString(CampaignNewBloc::cacheKey), cacheBefore);

    // A field of the wrong kind fails the whole answer.
    backend.on("GET", kIndex, FakeResponse::json({{"data", {{{"id", "five"}}}}}));
    EXPECT_EQ(kinds(run(FetchCampaignsNew{}, 2)), (QStringList{"loading", "error"}));
}

TEST_F(CampaignNewTest, OfflineWithoutAReadableCacheGivesNoCampaigns)
{
    connectivity->connected = false;
    // The missing entry must come first: the loop only overwrites the cache and never removes it,
    // so nullopt placed later would test the text of the case before it.
    const std::optional<QString> caches[] = {std::nullopt, QStringLiteral(""), QStringLiteral("{}"),
                                             QStringLiteral("[{\"id\": \"x\"}]"),
                                             QStringLiteral("[oops")};
    for (const auto &cache : caches) {
        if (cache)
            ASSERT_TRUE(await(preferences->setString(CampaignNewBloc::cacheKey, *cache)));
        const auto states = run(FetchCampaignsNew{}, 2);
        // An unreadable cache ends in "loaded" with an empty list, not in "error", so being
        // offline looks the same as having no campaigns.
        EXPECT_EQ(kinds(states), (QStringList{"loading", "loaded"}))
            << cache.value_or("none").toStdString();
        EXPECT_TRUE(campaignsOf(states.back()).isEmpty());
    }
    EXPECT_TRUE(backend.requests().isEmpty());
    // Clearing removes the key itself, so reading it gives no value, unlike an empty list, which
    // is stored as "[]".
    ASSERT_TRUE(await(CampaignNewBloc::clearCache(*preferences)));
    EXPECT_FALSE(preferences->getString(CampaignNewBloc::cacheKey));
}

TEST(DashboardCampaignCard, PercentagesAndRowTexts)
{
    struct Case
    {
        int bucket;
        int denominator;
        const char *percentage;
    };
    // Percentages are rounded to whole numbers with halves going up: 1 of 8 is 12.5 and gives
    // "13", 2 of 3 gives "67". A zero denominator gives "0.00" whatever the bucket, while an empty
    // bucket over 7 gives "0".
    const Case cases[] = {{3, 10, "30"},  {1, 8, "13"},    {1, 3, "33"}, {0, 0, "0.00"},
                          {5, 0, "0.00"}, {10, 10, "100"}, {0, 7, "0"},  {2, 3, "67"}};
    for (const Case &c : cases)
        EXPECT_EQ(bucketPercentage(c.bucket, c.denominator), c.percentage)
            << c.bucket << "/" << c.denominator;

    // Only text that is a whole integer counts, sign included; "1.5" becomes 0 instead of being
    // cut to 1.
    const std::pair<const char *, int> totals[] = {{"10", 10}, {"0", 0},   {"", 0},
                                                   {"1.5", 0}, {"abc", 0}, {"-3", -3}};
    for (const auto &[text, value] : totals)
        EXPECT_EQ(campaignTotalOf(QString::fromLatin1(text)), value) << text;

    EXPECT_EQ(bucketRowText("Thành công", "30"), " Thành công (30%)");
    // The third argument drops the space before the bracket. The leading space stays in both
    // forms, which is why an empty name below leaves two spaces.
    EXPECT_EQ(bucketRowText("Thành công", "30", true), " Thành công(30%)");
    EXPECT_EQ(bucketRowText("", "0.00"), "  (0.00%)");
}

TEST(DashboardCampaignCard, EndDateWarnsFromSevenDaysBefore)
{
    const QDate today(2024, 3, 5);
    struct Case
    {
        const char *end;
        bool warns;
    };
    // With today on 5 March, an end on the 12th is exactly seven days away and warns, while the
    // 13th does not. There is no lower limit, so an end already past still warns. Times with an
    // offset are moved to UTC before the date is taken: 01:00+02:00 on the 13th is 23:00 on the
    // 12th. Text that is no valid date or time never warns; 30 February is refused and not rolled
    // over into March, where it would warn.
    const Case cases[] = {
        {"2024-03-05", true},
        {"2024-03-12", true},
        {"2024-03-04", true},
        {"2024-03-13", false},
        {"", false},
        {"12-03-2024", false},
        {"20240312", true},
        {"2024-03-12T23:59:59", true},
        {"2024-03-12 08:00", true},
        {"2024-03-13T01:00:00+02:00", true},  // 12th in UTC
        {"2024-03-12T23:00:00-02:00", false}, // 13th in UTC
        {"+002024-03-12", true},
        {"2024-02-30", false},
        {"2024-3-12", false},
        {"2024-03-12T25:00:00Z", false},
        {"next week", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(is7DaysBeforeEnd(QString::fromLatin1(c.end), today), c.warns) << c.end;
}
