// The personal dashboard state machine over the real repository and the fake backend: the
// online and offline branches, the preference and persisted copies, failures and restarts.
#include "core/personal_dashboard/personal_dashboard_bloc.h"
#include "core/pickers_test_support.h"
#include "data/personal_dashboard/personal_dashboard_imp.h"

using namespace zara;
using namespace zara::test;
using nlohmann::json;

namespace {

const QString kPersonal = QStringLiteral("/apiv2/v2/dashboard-config/personal");

// Only the callin value comes from the caller. The rest is fixed and includes the nested
// statistics, so a copy that loses the inner object no longer compares equal.
PersonalDashboard configuration(const char *callin)
{
    PersonalDashboardData data;
    data.callin = QString::fromUtf8(callin);
    data.socialChat = QStringLiteral("1");
    data.timeRange = QStringLiteral("30_DAYS_AGO");
    data.statisticPersonal = StatisticPersonal{QStringLiteral("1"), {}, QStringLiteral("0"), {}};
    return PersonalDashboard{true, data};
}

class PersonalDashboardBlocTest : public ReferenceDataTest
{
protected:
    // Each call makes a new repository and bloc over the fixture's own connectivity, preferences
    // and storage. A second call in a test therefore acts as a restart: the new bloc finds what
    // the earlier one stored.
    std::unique_ptr<PersonalDashboardBloc> makeBloc()
    {
        return std::make_unique<PersonalDashboardBloc>(
            std::make_shared<PersonalDashboardImp>(http, serverAddress()), connectivity,
            *preferences, storage);
    }

    std::vector<PersonalDashboardState> fetch(PersonalDashboardBloc &bloc)
    {
        // The recorder has to be attached before the event is added, or the loading state could
        // pass unseen.
        StateRecorder recorder(bloc);
        bloc.add(FetchPersonalDashboard{});
        // EXPECT is used because ASSERT cannot leave a function that returns a value. After a
        // timeout the list may be short, so callers that index it check its size first. The spin
        // below gives a surplus third state time to arrive and spoil the comparison.
        EXPECT_TRUE(recorder.waitFor(2));
        spin();
        return recorder.states;
    }

    bool preferenceWritten()
    {
        // The loaded state alone does not prove that the preference copy can be read yet, so this
        // polls for it.
        return waitUntil([&] { return preferences->getString("perDashboard").has_value(); });
    }
};

} // namespace

TEST_F(PersonalDashboardBlocTest, FetchThenOfflineRestartGivesTheSameConfiguration)
{
    const PersonalDashboard fetched = configuration("1");
    backend.on("GET", kPersonal, FakeResponse::json(zara::toJson(fetched)));
    {
        auto bloc = makeBloc();
        EXPECT_EQ(bloc->state(), PersonalDashboardState(PersonalDashboardInitial{}));
        EXPECT_EQ(fetch(*bloc), (std::vector<PersonalDashboardState>{
                                    PersonalDashboardLoading{}, PersonalDashboardLoaded{fetched}}));
        ASSERT_TRUE(preferenceWritten());
        const json copy = json::parse(preferences->getString("perDashboard")->toStdString());
        EXPECT_EQ(copy["data"]["statisticPersonal"]["feedback"], "0") << "nested data included";
        EXPECT_EQ(zara::fromJson<PersonalDashboard>(copy), fetched);
        EXPECT_EQ(storage->read("PersonalDashboardBloc"),
                  (json{{"personal_dashboard", zara::toJson(fetched)}}));
    }

    // A restart begins loaded before any fetch; a fetch passes through the empty loading
    // state; offline it reads the preference copy.
    connectivity->connected = false;
    auto bloc = makeBloc();
    EXPECT_EQ(bloc->state(), PersonalDashboardState(PersonalDashboardLoaded{fetched}));
    EXPECT_EQ(fetch(*bloc), (std::vector<PersonalDashboardState>{
                                PersonalDashboardLoading{}, PersonalDashboardLoaded{fetched}}));
    // The backend would still answer here, and a request from the offline fetch would lead to the
    // same states. The count of one, left by the first bloc, is what shows that the copy was used.
    EXPECT_EQ(backend.requests().size(), 1);
}

TEST_F(PersonalDashboardBlocTest, FailuresGiveTheEmptyErrorAndKeepTheLastGoodCopies)
{
    const PersonalDashboard good = configuration("1");
    backend.on("GET", kPersonal, FakeResponse::json(zara::toJson(good)));
    auto bloc = makeBloc();
    fetch(*bloc);
    ASSERT_TRUE(preferenceWritten());
    const auto preferenceBefore = preferences->getString("perDashboard");

    const FakeResponse answers[] = {
        FakeResponse::json({{"code", "USER_INVALID"}, {"message", "no"}}, 400),
        FakeResponse::json({{"data", {{"todoList", 1}}}}),
    };
    // One bloc serves both rounds, so the second fetch starts from the error state of the first.
    for (const auto &answer : answers) {
        backend.on("GET", kPersonal, answer);
        const auto states = fetch(*bloc);
        ASSERT_EQ(states.size(), 2u);
        EXPECT_EQ(states[0], PersonalDashboardState(PersonalDashboardLoading{}));
        const auto *error = std::get_if<PersonalDashboardError>(&states[1]);
        ASSERT_TRUE(error);
        EXPECT_EQ(error->personalDashboard, PersonalDashboard{});
        EXPECT_FALSE(error->message.isEmpty());
        // The error state carries an empty configuration. If it were persisted like a loaded one,
        // a restart would lose the last good configuration.
        EXPECT_EQ(storage->read("PersonalDashboardBloc"),
                  (json{{"personal_dashboard", zara::toJson(good)}}));
        EXPECT_EQ(preferences->getString("perDashboard"), preferenceBefore);
    }
}

TEST_F(PersonalDashboardBlocTest, OfflineWithoutAUsableCopyIsAnError)
{
    connectivity->connected = false;
    // Nothing removes the preference between rounds, so the row with nothing stored has to stay
    // first. The second row is a JSON string whose text does not parse; the last is a number, not
    // a string.
    const std::optional<json> preferences_[] = {
        std::nullopt,                         // first start: nothing stored
        json("not json"),                     // broken text
        json(R"({"data": {"todoList": 1}})"), // JSON of the wrong shape
        json(42),                             // not a text
    };
    for (const auto &stored : preferences_) {
        if (stored)
            ASSERT_TRUE(await(preferences->setValue("perDashboard", *stored)));
        auto bloc = makeBloc();
        const auto states = fetch(*bloc);
        ASSERT_EQ(states.size(), 2u);
        const auto *error = std::get_if<PersonalDashboardError>(&states[1]);
        ASSERT_TRUE(error) << (stored ? stored->dump() : "none");
        EXPECT_EQ(error->personalDashboard, PersonalDashboard{});
    }
    EXPECT_TRUE(backend.requests().isEmpty());
}

TEST_F(PersonalDashboardBlocTest, AStoredStateWithoutAConfigurationStartsInitial)
{
    const json stored[] = {
        json::object(),
        json{{"personal_dashboard", nullptr}},
        json{{"personal_dashboard", {{"data", {{"todoList", 1}}}}}},
        json{{"personal_dashboard", "text"}},
    };
    for (const auto &entry : stored) {
        // The entry has to be written before the bloc is made, because the start state is taken
        // from storage at construction, without an event.
        storage->write("PersonalDashboardBloc", entry);
        auto bloc = makeBloc();
        EXPECT_EQ(bloc->state(), PersonalDashboardState(PersonalDashboardInitial{}))
            << entry.dump();
    }
}
