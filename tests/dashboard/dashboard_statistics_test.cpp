// Today's call and chat figures over the registry's real repositories and the fake backend: the
// exact query of a day, decoding, the offline copies, persistence, and the talk-time minutes.
#include "dashboard/dashboard_test_support.h"
#include "dashboard/statistics/detail_call_bloc.h"
#include "dashboard/statistics/detail_chat_bloc.h"
#include "dashboard/statistics/statistics_period.h"

using namespace zara;
using namespace zara::dashboard;
using namespace zara::test;
using nlohmann::json;

namespace {

// Each fetch sends one fixed day through a statistics bloc and returns the states it produced,
// which the tests compare with the request sent and with the copies left behind. Those copies live
// in two places, the preferences and the state storage, and both belong to the base fixture. The
// registry can therefore be thrown away and rebuilt over them, which stands for an app restart.
// Calls and chats share the same fetch event but have their own paths, query names and preference
// keys.
const QString kCallPath = QStringLiteral("/apiv2/dashboard/user-call-statistic");
const QString kChatPath = QStringLiteral("/apiv2/dashboard/personal-chat-statistic");

class DashboardStatisticsTest : public DashboardBackendTest
{
protected:
    DashboardStatisticsTest() { makeRegistry(); }

    // Blocs go first because their scope points to the repositories scope, which the next line
    // destroys. Storage and preferences are left alone, so new blocs find what the old ones saved.
    void makeRegistry()
    {
        blocs.reset();
        repositories = std::make_unique<ProviderScope>();
        repositories->add(dashboardRepositoryProviders(dependencies()));
        blocs = std::make_unique<ProviderScope>(repositories.get());
        blocs->add(dashboardBlocProviders(dependencies()));
    }

    // Waits only until the expected number of states is there. A timeout is reported without
    // ending the test, so callers check the size before they index the result.
    template <typename B> std::vector<typename B::StateType> fetch(std::size_t expected)
    {
        auto bloc = blocs->read<B>();
        StateRecorder<B> recorder(*bloc);
        // A fixed date keeps the query texts below independent of the day the test runs.
        const auto [from, to] = statisticsDay(QDate(2024, 3, 5));
        bloc->add(FetchStatistics{from, to});
        EXPECT_TRUE(recorder.waitFor(expected));
        return recorder.states;
    }

    std::unique_ptr<ProviderScope> repositories;
    std::unique_ptr<ProviderScope> blocs;
};

} // namespace

TEST_F(DashboardStatisticsTest, ADayGoesOutAsThePlainLocalTextOfItsFirstAndLastSecond)
{
    backend.on("GET", kCallPath, FakeResponse::json({{"success", true}}));
    backend.on("GET", kChatPath, FakeResponse::json({{"success", true}}));
    fetch<DetailCallBloc>(2);
    // The first fetch has waited for its final state, so the call request is already recorded and
    // the indexes 0 and 1 below are reliable.
    fetch<DetailChatBloc>(2);
    ASSERT_EQ(backend.requests().size(), 2);
    EXPECT_EQ(backend.requests()[0].method, "GET");
    EXPECT_EQ(backend.requests()[0].path, kCallPath);
    // Spaces become %20 while colons stay as they are, and no zone offset is added. The day ends
    // at 23:59:59.000, the start of its last second.
    EXPECT_EQ(backend.requests()[0].rawQuery, "from_date_time=2024-03-05%2000:00:00.000&"
                                              "to_date_time=2024-03-05%2023:59:59.000");
    EXPECT_EQ(backend.requests()[1].path, kChatPath);
    EXPECT_EQ(backend.requests()[1].rawQuery,
              "from=2024-03-05%2000:00:00.000&to=2024-03-05%2023:59:59.000");
}

TEST_F(DashboardStatisticsTest, OnlineAnswersAreShownCopiedAndPersisted)
{
    // The outgoing talk time is left out on purpose of the answer, so that its default "00:00:00"
    // can be checked below.
    const json answer = {
        {"success", false},
        {"errors", "partial"},
        {"data", {{"cdr-in-ans", 5}, {"cdr-in-talktime", "00:12:30"}, {"cdr-out-miss", 2.9}}}};
    backend.on("GET", kCallPath, FakeResponse::json(answer));
    const auto states = fetch<DetailCallBloc>(2);
    ASSERT_EQ(states.size(), 2u);
    EXPECT_EQ(states[0], DetailCallState(DetailCallLoading{}));
    const auto *loaded = std::get_if<DetailCallLoaded>(&states[1]);
    ASSERT_TRUE(loaded) << "success false and errors are shown like any answer";
    ASSERT_TRUE(loaded->model.data);
    EXPECT_EQ(loaded->model.data->cdrInAns, 5);
    EXPECT_EQ(loaded->model.data->cdrOutMiss, 2) << "a real number counts its integer part";
    EXPECT_EQ(loaded->model.data->cdrOutTalktime, "00:00:00");
    EXPECT_EQ(convertToMinutes(loaded->model.data->cdrInTalktime), 12);

    // The preference copy and the persisted state hold the same record.
    const auto copy = preferences->getString(DetailCallBloc::preferenceKey);
    ASSERT_TRUE(copy);
    EXPECT_EQ(zara::fromJson<DetailCallModel>(json::parse(copy->toStdString())), loaded->model);
    // The storage wraps the record under "customer_detail", whereas the preference text is the
    // bare record; a change to either shape would make copies already saved unreadable.
    EXPECT_EQ(storage->read("DetailCallBloc"),
              (json{{"customer_detail", zara::toJson(loaded->model)}}));

    // A failure empties the figures but keeps both copies; a restart shows the last loaded ones.
    backend.on("GET", kCallPath, FakeResponse::json({{"data", {{"cdr-in-ans", "five"}}}}));
    // Text in a number field fails the whole answer, as it does for campaigns, even though a real
    // number such as 2.9 is accepted.
    const auto failed = fetch<DetailCallBloc>(2);
    ASSERT_EQ(failed.size(), 2u);
    EXPECT_EQ(failed[0], DetailCallState(DetailCallLoading{loaded->model}))
        << "loading keeps the previous figures";
    const auto *error = std::get_if<DetailCallError>(&failed[1]);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->model, DetailCallModel{});
    EXPECT_FALSE(error->message.isEmpty());
    EXPECT_EQ(preferences->getString(DetailCallBloc::preferenceKey), copy);
    // The bloc's last state was the error, yet the rebuilt one starts with the loaded figures, so
    // an error must not replace what was saved.
    makeRegistry();
    EXPECT_EQ(blocs->read<DetailCallBloc>()->state(),
              DetailCallState(DetailCallLoaded{loaded->model}));
}

TEST_F(DashboardStatisticsTest, OfflineUsesTheStoredCopyOrEndsInTheEmptyError)
{
    ChatData chat;
    chat.total_page = 7;
    chat.replied = 3;
    chat.total_rt = 42;
    const DetailChatModel stored{true, {}, chat};
    connectivity->connected = false;

    struct Case
    {
        const char *name;
        std::optional<QString> preference;
        std::optional<DetailChatModel> shown; // none: the empty error
    };
    const Case cases[] = {
        {"a stored copy", QString::fromStdString(zara::toJson(stored).dump()), stored},
        {"nothing stored", std::nullopt, std::nullopt},
        {"not JSON", QStringLiteral("{broken"), std::nullopt},
        {"not an object", QStringLiteral("[1]"), std::nullopt},
        {"a field of the wrong kind", QStringLiteral(R"({"data": {"replied": "x"}})"),
         std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Preferences carry over from case to case, so "nothing stored" has to remove the entry
        // left by the case before it.
        if (c.preference)
            ASSERT_TRUE(
                await(preferences->setString(DetailChatBloc::preferenceKey, *c.preference)));
        else
            ASSERT_TRUE(await(preferences->remove(DetailChatBloc::preferenceKey)));
        // A new bloc for each case keeps figures from the first case out of the later ones. The
        // state storage is not cleared, so whatever was saved there must not fill the empty error
        // either.
        makeRegistry();
        const auto states = fetch<DetailChatBloc>(1);
        ASSERT_EQ(states.size(), 1u) << "no loading state offline";
        if (c.shown) {
            EXPECT_EQ(states[0], DetailChatState(DetailChatLoaded{*c.shown}));
        } else {
            const auto *error = std::get_if<DetailChatError>(&states[0]);
            ASSERT_TRUE(error);
            EXPECT_EQ(error->model, DetailChatModel{});
        }
    }
    // Holds for all cases together: even with no usable copy, an offline fetch does not try the
    // backend.
    EXPECT_TRUE(backend.requests().isEmpty());
}

TEST(DashboardTalkTime, WholeMinutes)
{
    // Hours, minutes and seconds are summed and cut to whole minutes: "01:30:59" is 90, and
    // "00:02:60" is 3 because 60 seconds are carried over. Anything but three integer parts gives
    // 0.
    const std::pair<const char *, int> cases[] = {
        {"01:30:59", 90}, {"00:00:59", 0}, {"00:02:60", 3}, {"10:00:00", 600}, {"1:2", 0},
        {"a:b:c", 0},     {"", 0},         {"00:00:00", 0}, {"1:2:3:4", 0},    {"00:1.5:00", 0},
    };
    for (const auto &[text, minutes] : cases)
        EXPECT_EQ(convertToMinutes(QString::fromLatin1(text)), minutes) << text;
}
