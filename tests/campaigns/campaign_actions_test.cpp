// The campaign actions over the package's real repository and the fake backend: every action's
// method, path and body, how the answers are read, and the agents' state machine with what it
// stores and restores.
#include "campaigns/actions/user_store_bloc.h"
#include "campaigns/actions/user_store_repository.h"
#include "campaigns/campaigns_logout.h"
#include "campaigns_test_support.h"

using namespace zara;
using namespace zara::campaigns;
using namespace zara::test;
using nlohmann::json;

namespace {

const QString kActions = QStringLiteral("/apiv2/v2/ob-campaign/");

// The names are looked up by the variant's index, so they must stay in the order of
// UserStoreState's alternatives, and a new alternative needs a name here or the lookup runs past
// the array.
QString userStoreKind(const UserStoreState &state)
{
    static const char *names[] = {"initial", "loading", "loaded", "error"};
    return QString::fromLatin1(names[state.index()]);
}

class CampaignActionsTest : public CampaignBackendTest
{
protected:
    std::shared_ptr<UserStoreRepository> repository()
    {
        return repositories.read<UserStoreRepository>();
    }

    // Works on the machine held in the registry, so the state left by one call is where the next
    // one starts. The default count covers loading plus the result.
    std::vector<UserStoreState> fetch(qint64 idStore, std::size_t count = 2)
    {
        auto bloc = blocs.read<UserStoreBloc>();
        StateRecorder<UserStoreBloc> recorder(*bloc);
        bloc->add(FetchUserStore{idStore});
        EXPECT_TRUE(recorder.waitFor(count));
        spin(50);
        return recorder.states;
    }
};

} // namespace

TEST_F(CampaignActionsTest, EveryActionPostsItsPathAndBody)
{
    // Answers whatever path is asked for, so a wrong path shows up in the comparison of the sent
    // request and not as a failed reply.
    backend.setFallback([](const CapturedRequest &) {
        return FakeResponse::json({{"success", true}, {"message", "ok"}});
    });
    struct Case
    {
        const char *path;
        std::function<QCoro::Task<TranfersAgent>(UserStoreRepository &)> send;
        const char *body; // exactly as sent, keys in order
    };
    // The arguments include values that could easily be dropped or changed on the way: an empty id
    // list goes as [], an empty note as "", the user id 0 as 0, and the ids 3, 1, 2 keep their
    // order.
    const Case cases[] = {
        {"set-agent-approval",
         [](UserStoreRepository &r) {
             return r.submitSupervisorButton(5, {1, 2});
         },
         R"({"id_campaign":5,"ids_store":[1,2]})"},
        {"set-supervisor-approval",
         [](UserStoreRepository &r) { return r.submitStoreManagerButton(5, {}); },
         R"({"id_campaign":5,"ids_store":[]})"},
        {"set-manager-approval", [](UserStoreRepository &r) { return r.submitManagerButton(5); },
         R"({"id_campaign":5})"},
        {"send-request-create-exception",
         [](UserStoreRepository &r) { return r.changePersonInChargeRequest(9); },
         R"({"id_campaign":9})"},
        {"approve-request-create-exception",
         [](UserStoreRepository &r) {
             return r.aceptSubmitConfirm({3, 1, 2});
         },
         R"({"ids_exception":[3,1,2]})"},
        {"reject-request-create-exception",
         [](UserStoreRepository &r) { return r.noSubmitConfirm({4}, QString()); },
         R"({"ids_exception":[4],"note_reject":""})"},
        {"transfer-agent",
         [](UserStoreRepository &r) {
             return r.submitTranfersAgent(5, {7, 8}, QStringLiteral("Gấp"), 0);
         },
         R"({"id_campaign":5,"ids_campaign_phonestock":[7,8],"user_id":0,"note_transfer":"Gấp"})"},
    };
    auto actions = repository();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path);
        const TranfersAgent reply = await(c.send(*actions));
        EXPECT_TRUE(reply.success);
        EXPECT_EQ(reply.messageText(), "ok");
        // The body is compared byte for byte, so the order of the keys and the unescaped
        // Vietnamese text count too.
        const CapturedRequest sent = backend.lastRequest();
        EXPECT_EQ(sent.method, "POST");
        EXPECT_EQ(sent.path, kActions + QLatin1String(c.path));
        EXPECT_EQ(sent.body, QByteArray(c.body));
    }

    backend.on("POST", kActions + "get-number", FakeResponse::json({{"success", true}}));
    const GetNumber number = await(actions->getNumber(77));
    EXPECT_EQ(backend.lastRequest().body, QByteArray(R"({"id_campaign_phonestock":77})"));
    EXPECT_FALSE(number.id_parent) << "an absent id_parent stays absent";
}

TEST_F(CampaignActionsTest, RepliesAreReadStrictly)
{
    struct Case
    {
        const char *name;
        json answer;
        bool fails;
        bool success;
        QString message;
    };
    // What separates refusal from failure is the shape: a missing success reads as false, but one
    // of the wrong type throws. A message is never a reason to fail, since an object such as
    // {"code": 3} is turned into its compact text.
    const Case cases[] = {
        {"no success counts as failed", json{{"message", "x"}}, false, false, "x"},
        {"a message that is not text shows in its JSON form",
         json{{"success", false}, {"message", {{"code", 3}}}}, false, false, R"({"code":3})"},
        {"no message", json{{"success", true}}, false, true, ""},
        {"success as text", json{{"success", "true"}}, true, false, ""},
        {"not an object", json::array(), true, false, ""},
    };
    auto actions = repository();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        backend.on("POST", kActions + "set-manager-approval", FakeResponse::json(c.answer));
        // A failing answer gives no reply to compare, so the last two columns of such a case are
        // not used.
        if (c.fails) {
            EXPECT_ANY_THROW(await(actions->submitManagerButton(1)));
            continue;
        }
        const TranfersAgent reply = await(actions->submitManagerButton(1));
        EXPECT_EQ(reply.success, c.success);
        EXPECT_EQ(reply.messageText(), c.message);
    }
    // With status 500 the call throws instead of returning a reply with success false, so a caller
    // has to handle both.
    backend.on("POST", kActions + "set-manager-approval", FakeResponse::json({}, 500));
    EXPECT_ANY_THROW(await(actions->submitManagerButton(1)));
}

TEST_F(CampaignActionsTest, AgentsLoadPersistKeepOnFailureAndRestore)
{
    const QString path = kActions + "get-user-by-store";
    // The fraction checks that the id is cut to 12, and the missing user_code that it stays
    // absent.
    backend.on("GET", path,
               FakeResponse::json({{"data", {{{"user_id", 12.9}, {"user_name", "Lan"}}}}}));
    auto states = fetch(4);
    ASSERT_EQ(states.size(), 2u);
    EXPECT_EQ(userStoreKind(states[0]), "loading");
    EXPECT_EQ(backend.lastRequest().rawQuery, "id_store=4");
    ASSERT_EQ(userStoreKind(states[1]), "loaded");
    const UserStore loaded = userStoreOf(states[1]);
    ASSERT_TRUE(loaded.data);
    EXPECT_EQ(loaded.data->at(0).user_id, 12);
    EXPECT_FALSE(loaded.data->at(0).user_code);
    // The entry is built from the record as read, so it holds 12 and not the 12.9 that was sent.
    EXPECT_EQ(storage->read("UserStoreBloc"), json({{"order_store", zara::toJson(loaded)}}));

    // A failure keeps the agents shown; the store keeps the last loaded ones.
    backend.on("GET", path, FakeResponse::json({}, 500));
    // Asks for store 5, yet the error state still carries the agents loaded for store 4.
    states = fetch(5);
    ASSERT_EQ(userStoreKind(states.back()), "error");
    EXPECT_EQ(userStoreOf(states.back()), loaded);
    EXPECT_EQ(storage->read("UserStoreBloc"), json({{"order_store", zara::toJson(loaded)}}));

    // An answer without "data" has no list at all.
    backend.on("GET", path, FakeResponse::json(json::object()));
    // This is a success, so it replaces the agents kept through the failure. The list is absent,
    // which is not the same as an empty one.
    states = fetch(6);
    ASSERT_EQ(userStoreKind(states.back()), "loaded");
    EXPECT_FALSE(userStoreOf(states.back()).data);

    struct Restart
    {
        const char *name;
        std::optional<json> entry;
        const char *kind;
    };
    // Only a readable record restores as loaded. A null or a list of the wrong type falls back to
    // the initial state and does not throw.
    const Restart restarts[] = {
        {"stored", json{{"order_store", zara::toJson(loaded)}}, "loaded"},
        {"nothing", std::nullopt, "initial"},
        {"null", json{{"order_store", nullptr}}, "initial"},
        {"unreadable", json{{"order_store", {{"data", 3}}}}, "initial"},
    };
    for (const Restart &r : restarts) {
        SCOPED_TRACE(r.name);
        // Removes what the fetches above and the previous round stored; without it the "nothing"
        // case would find an old entry.
        storage->clear();
        if (r.entry)
            storage->write("UserStoreBloc", *r.entry);
        // Built directly, because the entry is read at construction and the machine in the
        // registry has long been running.
        UserStoreBloc bloc(repository(), storage);
        EXPECT_EQ(userStoreKind(bloc.state()), r.kind);
    }
}

TEST_F(CampaignActionsTest, TheTransferMachineSendsNothing)
{
    auto bloc = blocs.read<TranfersAgentBloc>();
    EXPECT_EQ(toText(bloc->state()), "TranfersAgentState.initial()");
    StateRecorder<TranfersAgentBloc> recorder(*bloc);
    bloc->add(TranfersAgentSubmitEvent{});
    // The submit event goes through loading to failed with no answer involved. The empty request
    // list below shows that the failure comes from the machine itself.
    ASSERT_TRUE(recorder.waitFor(2));
    EXPECT_EQ(toText(recorder.states[0]), "TranfersAgentState.loading()");
    EXPECT_TRUE(std::holds_alternative<TranfersAgentFailed>(recorder.states[1]));
    EXPECT_TRUE(backend.requests().isEmpty());
}
