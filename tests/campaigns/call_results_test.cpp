// What an agent files after a call, over the package's real repositories and the fake backend:
// the call actions of a phone stock, the submission's multipart form, the contact history with
// its offline copy, the call-result status filter, and what logout leaves.
#include "campaigns/call_actions/call_action_bloc.h"
#include "campaigns/call_actions/call_action_repository.h"
#include "campaigns/campaigns_logout.h"
#include "campaigns/history/history_contact_bloc.h"
#include "campaigns/status_filter/filter_call_status_bloc.h"
#include "campaigns_test_support.h"
#include "platform/store/preferences.h"
#include "support/fake_connectivity_checker.h"
#include "support/multipart_parts.h"
#include "support/test_files.h"

#include <QTemporaryDir>

using namespace zara;
using namespace zara::campaigns;
using namespace zara::test;
using nlohmann::json;

namespace {

const QString kCallAction = QStringLiteral("/apiv2/v2/ob-campaign/get-call-action");
const QString kSubmit = QStringLiteral("/apiv2/v2/ob-campaign/submit-call-action");
const QString kHistory = QStringLiteral("/apiv2/v2/ob-campaign/get-process-call-action");
const QString kStatuses = QStringLiteral("/apiv2/v2/ob-campaign/get-call-result-status");

// The id is sent as 4.0 and the survey options as null on purpose: the tests expect them to read
// as the integer 4 and as an empty list.
json callActions(const char *heading)
{
    return {{"data",
             {{"call_actions",
               {{{"id", 4.0},
                 {"name", heading},
                 {"action", "call"},
                 {"options", {{{"id_status", 11}, {"name", "Bận"}}}}}}},
              {"answer_survey", {{"name", "Hài lòng?"}, {"options", nullptr}}},
              {"call_note", {{"name", "Ghi chú"}, {"type", "text"}}}}}};
}

class CallResultsTest : public CampaignBackendTest
{
protected:
    // The base set-up runs first, since the providers are added to registries it owns. The
    // preferences must exist before any provider asks for them, as the dependency below
    // dereferences the pointer.
    void SetUp() override
    {
        CampaignBackendTest::SetUp();
        ASSERT_TRUE(folder.isValid());
        preferences = std::make_unique<Preferences>(folder.filePath("prefs.json"));
        repositories.add(campaigns::campaignRepositoryProviders(historyDependencies()));
        blocs.add(campaigns::campaignBlocProviders(historyDependencies()));
    }

    // Adds connectivity and preferences to the base dependencies. Both lambdas look the member up
    // when called, and the checker is shared, so a test can go offline later by changing the flag
    // on the fixture's object.
    FeatureDependencies historyDependencies()
    {
        FeatureDependencies deps = dependencies();
        deps.connectivity = [this]() -> std::shared_ptr<ConnectivityChecker> {
            return connectivity;
        };
        deps.preferences = [this]() -> Preferences & { return *preferences; };
        return deps;
    }

    // Records from before the event is added, waits for the given number of states, then spins a
    // little longer. The result includes whatever arrived in that extra time, so a test can notice
    // a surplus state by checking the size.
    template <typename Bloc, typename Event>
    std::vector<typename Bloc::StateType> run(Bloc &bloc, Event event, std::size_t states)
    {
        StateRecorder<Bloc> recorder(bloc);
        bloc.add(std::move(event));
        // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a
        // function that returns one.
        EXPECT_TRUE(recorder.waitFor(states));
        spin(50);
        return recorder.states;
    }

    // Declared before the preferences so that it is destroyed after them: their file lives in this
    // folder.
    QTemporaryDir folder;
    std::unique_ptr<Preferences> preferences;
    std::shared_ptr<FakeConnectivityChecker> connectivity =
        std::make_shared<FakeConnectivityChecker>(true);
};

} // namespace

TEST_F(CallResultsTest, CallActionsAreOfferedOnlyForThePhoneStockTheyWereFetchedFor)
{
    backend.on("GET", kCallAction, FakeResponse::json(callActions("Gọi lại")));
    auto bloc = blocs.read<CallActionBloc>();
    // The two states are loading and the result.
    auto states = run(*bloc, FetchCallAction{7}, 2);
    EXPECT_EQ(backend.lastRequest().rawQuery, "id_campaign_phonestock=7");
    ASSERT_TRUE(std::holds_alternative<CallActionLoaded>(states.back()));
    const auto ofSeven = callActionFor(bloc->state(), 7);
    ASSERT_TRUE(ofSeven && ofSeven->data);
    EXPECT_EQ(ofSeven->data->call_actions.at(0).id, 4);
    EXPECT_TRUE(ofSeven->data->answer_survey.options.isEmpty());

    // Stock 8's fetch fails: its loading and its error hold 7's record, which 8 never sees.
    backend.on("GET", kCallAction,
               FakeResponse::json({{"data", {{"call_note", {{"name", "x"}, {"type", "t"}}}}}}));
    states = run(*bloc, FetchCallAction{8}, 2);
    ASSERT_TRUE(std::holds_alternative<CallActionError>(states.back()))
        << "a missing answer_survey fails the answer";
    // Checks the loading state and the error state alike. Both still carry a record, and only the
    // phone stock it is tagged with keeps it from being offered for 8.
    for (const auto &state : states) {
        EXPECT_FALSE(callActionFor(state, 8));
        EXPECT_EQ(callActionFor(state, 7), ofSeven);
    }
    // The stored record is 7's, tagged, and a restart offers it for 7 only.
    CallActionBloc restarted(repositories.read<CallActionRepository>(), storage);
    EXPECT_EQ(callActionFor(restarted.state(), 7), ofSeven);
    EXPECT_FALSE(callActionFor(restarted.state(), 8));
}

TEST_F(CallResultsTest, AResultGoesAsAMultipartFormWithThePictureLast)
{
    backend.on("POST", kSubmit, FakeResponse::json({{"data", {1}}}));
    auto repository = repositories.read<CallActionRepository>();
    // The empty path means no picture. The -1 goes into the form as it is, as id_answer_survey,
    // and the last argument becomes id_parent.
    const SubmitCall reply = awaitReply(
        repository->submitCallAction1(QStringLiteral("gọi lại sau"), QString(), -1, 7, 11, 100));
    EXPECT_FALSE(reply.success) << "a missing success is a refusal";
    EXPECT_EQ(reply.message, "");
    auto parts = formParts(backend.lastRequest());
    // The lists are compared in order, so a part that moves fails the test just like one that is
    // missing.
    EXPECT_EQ(partNames(parts),
              (QList<QByteArray>{"id_parent", "id_campaign_phonestock", "id_status", "call_note",
                                 "id_answer_survey", "image"}));
    EXPECT_EQ(partValue(parts, "id_parent"), "100");
    EXPECT_EQ(partValue(parts, "id_answer_survey"), "-1");
    EXPECT_EQ(partValue(parts, "call_note"), "gọi lại sau");
    EXPECT_FALSE(parts.last().fileName) << "no picture: image is an empty text part";
    EXPECT_EQ(parts.last().body, "");

    const QString picture = folder.filePath("shot.jpg");
    writeFile(picture, "JPEGDATA");
    // This variant takes no parent call, and its form has no id_parent part at all. The null note
    // still gets its call_note part.
    awaitReply(repository->submitCallAction(QString(), picture, 3, 7, 11));
    parts = formParts(backend.lastRequest());
    EXPECT_EQ(partNames(parts), (QList<QByteArray>{"id_campaign_phonestock", "id_status",
                                                   "call_note", "id_answer_survey", "image"}));
    // Only the last component of the path is sent as the file name, not the folder.
    EXPECT_EQ(parts.last().fileName, QByteArray("shot.jpg"));
    EXPECT_EQ(parts.last().body, "JPEGDATA");

    // A picture that cannot be read fails before anything is sent.
    const auto sent = backend.requests().size();
    EXPECT_ANY_THROW(
        awaitReply(repository->submitCallAction(QString(), folder.filePath("none.jpg"), 3, 7, 11)));
    EXPECT_EQ(backend.requests().size(), sent);
}

TEST_F(CallResultsTest, HistoryIsAskedWithoutDatesAndItsOfflineCopyIsPerPhoneStock)
{
    // The row leaves out is_contacted and color, to show that the first falls back to "0" while
    // the second stays absent.
    backend.on("GET", kHistory,
               FakeResponse::json({{"data", {{{"ID", "1"}, {"ten_KH", "Lan"}, {"name", "Bận"}}}}}));
    auto bloc = blocs.read<HistoryContactBloc>();
    auto states = run(*bloc, FetchHistoryContact{12, 57}, 2);
    EXPECT_EQ(backend.lastRequest().rawQuery,
              "id_campaign=12&campaign_phone_stock_id=57&skip_date=true");
    ASSERT_TRUE(std::holds_alternative<HistoryContactLoaded>(states.back()));
    const HistoryContactModel loaded = historyOf(states.back());
    ASSERT_EQ(loaded.data.size(), 1);
    EXPECT_EQ(loaded.data[0].isContacted, "0") << "a missing is_contacted reads \"0\"";
    EXPECT_FALSE(loaded.data[0].color);
    // The copy is written when an online answer loads. The offline rounds below depend on it.
    EXPECT_TRUE(preferences->getString("historyContact"));

    // A number where text belongs fails the answer; the copy stays.
    backend.on("GET", kHistory, FakeResponse::json({{"data", {{{"ID", 5}}}}}));
    states = run(*bloc, FetchHistoryContact{12, 57}, 2);
    EXPECT_EQ(historyOf(states[0]), loaded) << "the list stays while loading";
    ASSERT_TRUE(std::holds_alternative<HistoryContactError>(states.back()));
    // Unlike loading, the error state drops the list. The stored copy is not touched, as the
    // offline rounds show.
    EXPECT_EQ(historyOf(states.back()), HistoryContactModel{});

    // Offline: the copy of the same pair comes back; any other pair reads no data.
    connectivity->connected = false;
    const auto asked = backend.requests().size();
    // One pair differs in the phone stock and the other in the campaign, so a copy matched on
    // either id alone would be caught. Each round loads 12 and 57 first, which puts their list on
    // show before the other pair is asked for, and proves in the second round that the earlier
    // miss did not remove the copy.
    for (auto [campaign, phoneStock] : {std::pair<qint64, qint64>{12, 58}, {13, 57}}) {
        states = run(*bloc, FetchHistoryContact{12, 57}, 1);
        ASSERT_TRUE(std::holds_alternative<HistoryContactLoaded>(states.back()));
        EXPECT_EQ(historyOf(states.back()), loaded);
        states = run(*bloc, FetchHistoryContact{campaign, phoneStock}, 1);
        // Offline there is a single state: the error comes without a loading state before it.
        ASSERT_EQ(states.size(), 1u);
        ASSERT_TRUE(std::holds_alternative<HistoryContactError>(states.back()));
        EXPECT_TRUE(historyOf(states.back()).data.isEmpty());
    }
    EXPECT_EQ(backend.requests().size(), asked);
}

TEST_F(CallResultsTest, StatusesComeInTheOrderTheAnswerListsThem)
{
    // Given as raw text because nlohmann::json sorts object keys and would send a, m, z. The keys
    // z, a, m and the ids 2, 1, 3 are both out of order, so sorting by either would show.
    backend.on("GET", kStatuses,
               FakeResponse::text(R"({"success":false,"data":{"z":{"id":2.0,"name":"Bận"},)"
                                  R"("a":{"id":1,"name":"Nghe máy"},"m":{"id":3,"name":"Tắt"}}})",
                                  200, "application/json"));
    auto bloc = blocs.read<FilterCallStatusBloc>();
    auto states = run(*bloc, FetchFilterCallStatusEvent{}, 2);
    EXPECT_EQ(backend.lastRequest().rawQuery, "");
    EXPECT_EQ(states[0], FilterCallStatusState(FilterCallStatusLoading{}));
    ASSERT_TRUE(std::holds_alternative<FilterCallStatusLoaded>(states.back()));
    const auto &loaded = std::get<FilterCallStatusLoaded>(states.back()).filterCallStatus;
    QStringList names;
    for (const auto &status : loaded.statuses())
        names << QString::number(status.id) + ":" + status.name;
    EXPECT_EQ(names, (QStringList{"2:Bận", "1:Nghe máy", "3:Tắt"}));
    // A false success is only carried along; the statuses load all the same.
    EXPECT_EQ(loaded.success, false);

    struct Case
    {
        const char *name;
        json answer;
        bool loaded;
    };
    // An array is refused for "data" even when it is empty, and one incomplete item fails the
    // answer. An empty object, though, loads with no statuses.
    const Case cases[] = {
        {"data as an array", {{"data", json::array()}}, false},
        {"an item without name", {{"data", {{"k", {{"id", 1}}}}}}, false},
        {"no data, no success", json::object(), true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        backend.on("GET", kStatuses, FakeResponse::json(c.answer));
        states = run(*bloc, FetchFilterCallStatusEvent{}, 2);
        EXPECT_EQ(std::holds_alternative<FilterCallStatusLoaded>(states.back()), c.loaded);
        // The visit compiles only while each alternative has a filterCallStatus member. In the
        // failing cases it shows that the error state holds no statuses, although three were
        // loaded before the first of them.
        const auto &status =
            std::visit([](const auto &s) { return s.filterCallStatus; }, states.back());
        EXPECT_TRUE(status.statuses().isEmpty());
        EXPECT_FALSE(status.success);
    }
}

TEST_F(CallResultsTest, LogoutLeavesNoEntryAndNoHistoryCopy)
{
    backend.on("GET", kCallAction, FakeResponse::json(callActions("Gọi lại")));
    backend.on("GET", kHistory, FakeResponse::json({{"data", json::array()}}));
    auto actions = blocs.read<CallActionBloc>();
    auto history = blocs.read<HistoryContactBloc>();
    run(*actions, FetchCallAction{7}, 2);
    run(*history, FetchHistoryContact{12, 57}, 2);
    // Makes sure both entries were really written, so that their absence after logout means
    // something.
    for (const char *key : {"CallActionBloc", "HistoryContactBloc"})
        ASSERT_TRUE(storage->read(QString::fromLatin1(key))) << key;
    // The preferences are passed here as well, since the offline history copy lives there and not
    // in the storage.
    await(CampaignsLogout::resetAtLogout(blocs, storage.get(), preferences.get()));
    spin(50);
    EXPECT_TRUE(std::holds_alternative<CallActionInitial>(actions->state()));
    EXPECT_TRUE(std::holds_alternative<HistoryContactInitial>(history->state()));
    for (const char *key : {"CallActionBloc", "HistoryContactBloc", "SaveCallIdBloc"})
        EXPECT_FALSE(storage->read(QString::fromLatin1(key))) << key;
    EXPECT_FALSE(preferences->getString("historyContact"));
    // Opens the same file anew, because a removal made only in memory would satisfy the check
    // above.
    EXPECT_FALSE(Preferences(preferences->filePath()).getString("historyContact"))
        << "gone from the file too";
}
