// The pending exception requests over the registry's real repository and the fake backend: the
// request, the states of a load and a failure, reading the answer, and the persisted list that
// a restart starts from, and the reset at logout.
#include "campaigns/campaigns_logout.h"
#include "campaigns/exceptions/confirm_user_repository.h"
#include "campaigns/exceptions/get_confirm_user_bloc.h"
#include "campaigns_test_support.h"

using namespace zara;
using namespace zara::campaigns;
using namespace zara::test;
using nlohmann::json;

namespace {

// Loads the pending exception requests through a GetConfirmUserBloc and records each state it
// passes through, with a fake backend answering and a memory storage holding the persisted entry.
// Most checks use the bloc shared by the provider scope, so one load starts from what the previous
// one left. The restart test builds its own blocs instead, since there the state right after
// construction is what counts. The logout test runs a reset against a load that is still waiting
// for its answer.
const QString kRequests = QStringLiteral("/apiv2/v2/ob-campaign/get-request-exception-campaign");

// The two ids are passed separately and differ in the tests, so a reader that mixed them up would
// be noticed.
json requestJson(int idException, int idCampaign)
{
    return {{"id_exception", idException},
            {"id_campaign", idCampaign},
            {"request_note", "Xin mở lại chiến dịch"},
            {"created_at", 1709600000},
            {"user_request", {{"user_id", 42}, {"user_name", "Lan"}}}};
}

QString kindOf(const GetConfirmUserState &state)
{
    // Indexed by the variant's alternative, so this order must match the order in which
    // GetConfirmUserState lists its kinds. Reordering either one alone would give states the wrong
    // name.
    static const char *names[] = {"initial", "loading", "loaded", "error"};
    return QString::fromLatin1(names[state.index()]);
}

class ConfirmUserTest : public CampaignBackendTest
{
protected:
    std::vector<GetConfirmUserState> load(std::size_t count = 2)
    {
        auto bloc = blocs.read<GetConfirmUserBloc>();
        // Attached before the event is added, so that the loading state is not missed.
        StateRecorder<GetConfirmUserBloc> recorder(*bloc);
        bloc->add(FetchConfirmUserList{});
        EXPECT_TRUE(recorder.waitFor(count));
        // Gives surplus states time to arrive. A third one would then break the callers' check for
        // exactly two.
        spin(100);
        return recorder.states;
    }
};

} // namespace

TEST_F(ConfirmUserTest, LoadCarriesThePreviousListAndAFailureDropsIt)
{
    backend.on("GET", kRequests,
               FakeResponse::json(
                   {{"meta", {{"total", 2}}}, {"data", {requestJson(1, 7), requestJson(2, 9)}}}));
    auto states = load();
    ASSERT_EQ(states.size(), 2u);
    EXPECT_EQ(kindOf(states[0]), "loading");
    // On the first load there is no previous list to carry.
    EXPECT_TRUE(confirmUserListOf(states[0]).data.isEmpty());
    EXPECT_EQ(kindOf(states[1]), "loaded");
    ASSERT_EQ(backend.requests().size(), 1);
    EXPECT_EQ(backend.lastRequest().method, "GET");
    EXPECT_EQ(backend.lastRequest().path, kRequests);
    EXPECT_EQ(backend.lastRequest().rawQuery, "");
    const ConfirmUserList loaded = confirmUserListOf(states[1]);
    // These are the campaign ids in the order of the answer, not the exception ids 1 and 2.
    EXPECT_EQ(loaded.campaignIds(), (QList<int>{7, 9}));
    EXPECT_EQ(loaded.meta.total, 2);
    EXPECT_EQ(loaded.meta.pageSize, 15) << "absent paging values keep their defaults";
    ASSERT_TRUE(loaded.data[0].userRequest);
    EXPECT_EQ(loaded.data[0].userRequest->userName, "Lan");
    // The list is stored under the key "customer_detail", and the restart test below reads it back
    // from the same key, so writing and restoring must change together.
    EXPECT_EQ(storage->read("GetConfirmUserBloc"),
              json({{"customer_detail", zara::toJson(loaded)}}));

    // A failed reload shows the previous requests while loading, then none; the stored list
    // stays what was last loaded.
    backend.on("GET", kRequests, FakeResponse::json({{"message", "down"}}, 500));
    // Runs on the same bloc as the first load, which is why there is a previous list to show while
    // loading.
    states = load();
    ASSERT_EQ(states.size(), 2u);
    EXPECT_EQ(kindOf(states[0]), "loading");
    EXPECT_EQ(confirmUserListOf(states[0]), loaded);
    EXPECT_EQ(kindOf(states[1]), "error");
    EXPECT_TRUE(confirmUserListOf(states[1]).data.isEmpty());
    EXPECT_EQ(storage->read("GetConfirmUserBloc"),
              json({{"customer_detail", zara::toJson(loaded)}}));
}

TEST_F(ConfirmUserTest, AnswersAreReadStrictly)
{
    struct Case
    {
        const char *name;
        json answer;
        const char *kind;
        int requests; // requests in the list when loaded
    };
    // The braces decide the shape: {{{"id_campaign", 3}}} is a list holding one object and loads,
    // while {{"id_campaign", 3}} is the object itself and fails as data.
    const Case cases[] = {
        {"no data", json{{"meta", nullptr}}, "loaded", 0},
        {"without the agent", json{{"data", {{{"id_campaign", 3}}}}}, "loaded", 1},
        {"id as text", json{{"data", {{{"id_campaign", "3"}}}}}, "error", 0},
        {"data not a list", json{{"data", {{"id_campaign", 3}}}}, "error", 0},
        {"not an object", json::array(), "error", 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        backend.on("GET", kRequests, FakeResponse::json(c.answer));
        const auto states = load();
        ASSERT_FALSE(states.empty());
        // Only the last state is judged. The cases share one bloc, so "id as text" starts from the
        // one request loaded by "without the agent" and must still end with none.
        EXPECT_EQ(kindOf(states.back()), c.kind);
        const ConfirmUserList &list = confirmUserListOf(states.back());
        EXPECT_EQ(list.data.size(), c.requests);
        // Guards data[0], which does not exist in the cases with an empty list.
        if (c.requests > 0) {
            EXPECT_FALSE(list.data[0].userRequest.has_value());
            EXPECT_EQ(list.data[0].idException, 0);
        }
    }
}

TEST_F(ConfirmUserTest, ARestartStartsFromTheStoredList)
{
    ConfirmUserList stored;
    stored.data.append(zara::fromJson<ConfirmUser>(requestJson(5, 12)));
    struct Case
    {
        const char *name;
        // nullopt means that no entry is written at all, unlike an entry whose value is null.
        std::optional<json> entry;
        const char *kind;
    };
    const Case cases[] = {
        {"stored list", json{{"customer_detail", zara::toJson(stored)}}, "loaded"},
        {"nothing stored", std::nullopt, "initial"},
        {"null", json{{"customer_detail", nullptr}}, "initial"},
        {"unreadable", json{{"customer_detail", {{"data", "x"}}}}, "initial"},
        {"not an object", json::array(), "initial"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one storage, so an entry from the case before would otherwise leak into
        // "nothing stored".
        storage->clear();
        if (c.entry)
            storage->write("GetConfirmUserBloc", *c.entry);
        // Built anew for each case, because the entry is read during construction. An unreadable
        // entry has to end in the initial state, not in an exception from the constructor.
        GetConfirmUserBloc bloc(repositories.read<ConfirmUserRepository>(), storage);
        EXPECT_EQ(kindOf(bloc.state()), c.kind);
        if (QLatin1String(c.kind) == QLatin1String("loaded"))
            EXPECT_EQ(confirmUserListOf(bloc.state()).campaignIds(), QList<int>{12});
    }
}

// Logout empties the list, deletes its entry and drops the answer of a load still running.
TEST_F(ConfirmUserTest, LogoutResetsAndForgetsTheList)
{
    backend.on("GET", kRequests, FakeResponse::json({{"data", {requestJson(1, 7)}}}));
    load();
    // Makes sure there is an entry to delete. Without it the last check could pass although
    // nothing had ever been stored.
    ASSERT_TRUE(storage->read("GetConfirmUserBloc"));
    auto bloc = blocs.read<GetConfirmUserBloc>();
    backend.on("GET", kRequests, FakeResponse::json({{"data", {requestJson(2, 8)}}}).after(300));
    bloc->add(FetchConfirmUserList{});
    await(CampaignsLogout::resetAtLogout(blocs, storage.get()));
    // Outlasts the 300 ms answer. If that answer were still accepted, the list would be loaded
    // again with campaign 8 and its entry written back after the reset.
    spin(600);
    EXPECT_EQ(kindOf(bloc->state()), "initial");
    EXPECT_FALSE(storage->read("GetConfirmUserBloc"));
}
