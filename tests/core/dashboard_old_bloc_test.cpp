// The summary dashboard state machine over the real repository and the fake HTTPS backend: the
// three requests, failures that keep earlier values, the offline branch, the stored copy and
// clearing at logout.
#include "core/preloads/dashboard_old_bloc.h"
#include "data/preloads_fixture.h"
#include "platform/state_storage.h"
#include "support/async.h"
#include "support/fake_connectivity_checker.h"
#include "support/state_recorder.h"

#include <QDate>
#include <gtest/gtest.h>

using namespace zara;
using namespace zara::test;
using nlohmann::json;

namespace {

// The key the bloc stores under; tests write here before make() to give it something to restore.
const QString kDashboardKey = QStringLiteral("DashboardOldBloc");

// Turns the active alternative into its name by position, so index 2 reads "DashboardOldLoaded".
QString kindOf(const DashboardOldState &state)
{
    static const char *const names[] = {"DashboardOldInitial", "DashboardOldLoading",
                                        "DashboardOldLoaded", "DashboardOldError"};
    // Checks only the number of names. Reordering the variant's alternatives still compiles, so
    // the list above must be reordered with it.
    static_assert(std::size(names) == std::variant_size_v<DashboardOldState>);
    return QString::fromLatin1(names[state.index()]);
}

// Carries its own success and data fields, so it serves both as the stored part and as the whole
// response body, without the ok() wrapper the other two answers use.
json mqttJson(const char *server)
{
    return {{"success", true},
            {"data", {{"server", server}, {"username", "u"}, {"password", "broker-secret"}}}};
}

// These values differ from those of answerAll (1 against 4 and 6, the old server against the new
// one), so a test can tell a kept value from a fetched one.
json storedDashboard()
{
    return {{"dashboard_summary", {{"new_ticket", 1}}},
            {"daily_tasks", {{"total", 1}}},
            {"mqtt_model", mqttJson("old.example.test")}};
}

class DashboardOldBlocTest : public ::testing::Test
{
protected:
    // The bloc restores its stored copy during construction, so storage must be prepared before
    // this call. The recorder follows only afterwards, which is why a restored state does not
    // appear in kinds().
    std::unique_ptr<DashboardOldBloc> make()
    {
        auto bloc = std::make_unique<DashboardOldBloc>(f.repository, net, m_storage);
        m_recorder.follow(*bloc);
        return bloc;
    }

    void fetchAndWait(DashboardOldBloc &bloc, const QString &until)
    {
        // Waiting for the last state alone would succeed at once when the bloc already stands in
        // the wanted state. Two new states are required, loading and the result: with 2 recorded
        // before, the wait ends at 4 or more.
        const qsizetype before = m_recorder.states.size();
        bloc.add(FetchDashboardOld{});
        ASSERT_TRUE(waitUntil(
            [&] {
                return m_recorder.states.size() > before + 1 &&
                       kindOf(m_recorder.states.back()) == until;
            },
            10000));
    }

    QStringList kinds() const
    {
        QStringList list;
        for (const auto &s : m_recorder.states)
            list << kindOf(s);
        return list;
    }

    // Sets a good answer for each of the three routes. Tests that need a failure or a delay call
    // on() again for that route afterwards, so this has to come first.
    void answerAll()
    {
        f.backend.on("GET", path::summary,
                     FakeResponse::json(ok({{"new_ticket", 4}, {"incomplete_task", 2}})));
        f.backend.on("GET", path::daily, FakeResponse::json(ok({{"total", 6}})));
        f.backend.on("GET", path::mqtt, FakeResponse::json(mqttJson("mq.example.test")));
    }

    std::shared_ptr<MemoryStateStorage> m_storage = std::make_shared<MemoryStateStorage>();
    PreloadsFixture f;
    std::shared_ptr<FakeConnectivityChecker> net = std::make_shared<FakeConnectivityChecker>(true);
    // Declared last, so it is destroyed before the other members; the blocs are locals of the
    // tests and are gone before any of them.
    StateRecorder<DashboardOldBloc> m_recorder;
};

} // namespace

TEST_F(DashboardOldBlocTest, FetchLoadsTheThreeValuesInOrderAndStoresThem)
{
    answerAll();
    auto bloc = make();
    EXPECT_FALSE(m_storage->read(kDashboardKey).has_value()); // only loaded states are written
    fetchAndWait(*bloc, "DashboardOldLoaded");

    EXPECT_EQ(kinds(), (QStringList{"DashboardOldLoading", "DashboardOldLoaded"}));
    EXPECT_EQ(f.paths(), (QStringList{path::summary, path::daily, path::mqtt}));
    // Index 1 is the daily request, the second of the three; it asks for tasks from today on.
    EXPECT_EQ(f.backend.requests().at(1).rawQuery,
              "date_from=" + QDate::currentDate().toString(u"yyyy-MM-dd").toLatin1());
    EXPECT_EQ(bloc->values().dashboardSummary.newTicket, 4);
    EXPECT_EQ(bloc->values().dailyTasks.total, 6);
    EXPECT_EQ(bloc->values().mqttModel.data.server, QStringLiteral("mq.example.test"));

    // Reads the stored JSON itself, which pins the key names that a later start depends on.
    const auto stored = m_storage->read(kDashboardKey);
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->at("dashboard_summary").at("incomplete_task"), 2);
    EXPECT_EQ(stored->at("daily_tasks").at("total"), 6);
    EXPECT_EQ(stored->at("mqtt_model").at("data").at("server"), "mq.example.test");
}

TEST_F(DashboardOldBlocTest, FailedRequestsKeepTheirEarlierValuesWithoutAnErrorState)
{
    m_storage->write(kDashboardKey, storedDashboard());
    answerAll();
    // Two kinds of failure, an error status and a body that is not JSON, stand around a daily
    // request that succeeds. This shows that a failure neither stops the later requests nor undoes
    // a value already fetched.
    f.backend.on("GET", path::summary, FakeResponse::json({{"code", "X"}}, 500));
    f.backend.on("GET", path::mqtt, FakeResponse::text("not json"));
    auto bloc = make();
    // Loaded here comes from the stored copy, before any request was sent.
    ASSERT_EQ(kindOf(bloc->state()), "DashboardOldLoaded");

    fetchAndWait(*bloc, "DashboardOldLoaded");
    EXPECT_EQ(kinds(), (QStringList{"DashboardOldLoading", "DashboardOldLoaded"}));
    EXPECT_EQ(bloc->values().dashboardSummary.newTicket, 1);                             // kept
    EXPECT_EQ(bloc->values().dailyTasks.total, 6);                                       // new
    EXPECT_EQ(bloc->values().mqttModel.data.server, QStringLiteral("old.example.test")); // kept
    EXPECT_EQ(f.backend.requests().size(), 3); // one failure stops nothing

    // Every request failing still ends loaded, with the values unchanged.
    m_recorder.states.clear();
    // The summary route still answers 500 from above, so now all three fail.
    f.backend.on("GET", path::daily, FakeResponse::empty(502));
    f.backend.on("GET", path::mqtt, FakeResponse::empty(502));
    // A copy taken before the fetch, holding the mix left by the first one: summary 1, daily total
    // 6 and the old server.
    const DashboardOldValues before = bloc->values();
    fetchAndWait(*bloc, "DashboardOldLoaded");
    EXPECT_EQ(kinds(), (QStringList{"DashboardOldLoading", "DashboardOldLoaded"}));
    EXPECT_EQ(bloc->values(), before);
}

TEST_F(DashboardOldBlocTest, OfflineEachFetchShowsTheErrorAndSendsNothing)
{
    m_storage->write(kDashboardKey, storedDashboard());
    // Set before the bloc exists, so no fetch of this test sees a connection.
    net->connected = false;
    auto bloc = make();
    const DashboardOldValues before = bloc->values();
    const auto written = m_storage->read(kDashboardKey);

    fetchAndWait(*bloc, "DashboardOldError");
    // The second fetch shows that the error is not a final state: the bloc goes through loading
    // again and gives the same error, four states in all.
    fetchAndWait(*bloc, "DashboardOldError");
    EXPECT_EQ(kinds(), (QStringList{"DashboardOldLoading", "DashboardOldError",
                                    "DashboardOldLoading", "DashboardOldError"}));
    const auto &error = std::get<DashboardOldError>(bloc->state());
    EXPECT_EQ(error.message, QStringLiteral("No internet connection"));
    // The values stay readable in the error state, although the state itself carries a message.
    EXPECT_EQ(bloc->values(), before);
    EXPECT_TRUE(f.backend.requests().isEmpty());
    EXPECT_EQ(m_storage->read(kDashboardKey), written); // error states are not written
}

// Restoring is all or nothing: one bad part also discards the two good ones, and the bloc starts
// in its initial state.
TEST_F(DashboardOldBlocTest, StoredCopyIsRestoredOnlyWhenAllThreePartsRead)
{
    json noMqtt = storedDashboard();
    noMqtt.erase("mqtt_model");
    json badDaily = storedDashboard();
    // Here the part is present but its field has the wrong type; the next case has an array where
    // an object belongs.
    badDaily["daily_tasks"] = {{"total", "six"}};
    json summaryList = storedDashboard();
    summaryList["dashboard_summary"] = json::array();
    const std::pair<json, const char *> cases[] = {
        {storedDashboard(), "DashboardOldLoaded"},
        {noMqtt, "DashboardOldInitial"},
        {badDaily, "DashboardOldInitial"},
        {summaryList, "DashboardOldInitial"},
    };
    for (const auto &[stored, kind] : cases) {
        SCOPED_TRACE(stored.dump());
        m_storage->write(kDashboardKey, stored);
        auto bloc = make();
        EXPECT_EQ(kindOf(bloc->state()), kind);
    }
    // The last case left an unreadable copy in storage, so a good one is written again.
    m_storage->write(kDashboardKey, storedDashboard());
    // The temporary bloc lives until the end of the full expression, so its values can be read
    // inside the macro.
    EXPECT_EQ(make()->values().mqttModel.data.password, QStringLiteral("broker-secret"));
}

TEST_F(DashboardOldBlocTest, ClearingForgetsTheConfigurationAndSilencesAFetchStillRunning)
{
    m_storage->write(kDashboardKey, storedDashboard());
    answerAll();
    // Replaces the summary answer with one that comes 200 ms late, leaving time to clear while the
    // request is still open.
    f.backend.on("GET", path::summary, FakeResponse::json(ok({{"new_ticket", 4}})).after(200));
    auto bloc = make();

    bloc->add(FetchDashboardOld{});
    // Makes sure the request has reached the backend before the clearing is sent, so that there
    // really is a running fetch to silence.
    ASSERT_TRUE(f.backend.waitForRequests(1));
    bloc->add(ClearDashboardOld{});
    // Reached while the summary answer is still being held back, so the clearing does not wait for
    // the fetch to end.
    ASSERT_TRUE(waitUntil([&] { return kindOf(bloc->state()) == "DashboardOldInitial"; }));
    EXPECT_FALSE(bloc->values().mqttModel.success);
    // Clearing removes the stored entry itself, so the next start finds nothing to restore.
    EXPECT_FALSE(m_storage->read(kDashboardKey).has_value());

    ASSERT_TRUE(f.backend.waitUntilAnswered());
    spin(50); // the answer arrived after the clearing; it is dropped
    EXPECT_EQ(kindOf(bloc->state()), "DashboardOldInitial");
    EXPECT_FALSE(m_storage->read(kDashboardKey).has_value());
    // Only the summary request was ever sent: the cancelled fetch does not go on to the daily and
    // MQTT requests.
    EXPECT_EQ(f.paths(), QStringList{path::summary});
}
