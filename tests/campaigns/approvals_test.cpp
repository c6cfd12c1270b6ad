// Reopen approvals and exception decisions: the campaign's stores over the fake backend, the
// approval mode of the flags, the tick selection, and each decision's request, outcome and guard
// against a second one while it runs.
#include "campaigns/actions/campaign_action_calls.h"
#include "campaigns/approvals/campaign_decisions.h"
#include "campaigns/approvals/campaign_store_bloc.h"
#include "campaigns_test_support.h"

using namespace zara;
using namespace zara::campaigns;
using namespace zara::test;
using nlohmann::json;

namespace {

const QString kObCampaign = QStringLiteral("/apiv2/v2/ob-campaign/");

// Builds on the shared campaign backend fixture and adds a sender for decisions, wired to the user
// store repository so that the requests really reach the fake backend.
class ApprovalsTest : public CampaignBackendTest
{
protected:
    DecisionSender sender()
    {
        return DecisionSender(
            RepositoryCampaignActionCalls::over(repositories.read<UserStoreRepository>()));
    }
};

} // namespace

TEST_F(ApprovalsTest, StoresLoadWithTheirStaffAndAFailureDropsThem)
{
    // The second store is deliberately sparse: its id 4.7 is read as 4, and the missing name,
    // staff and paging data do not make the load fail. The absent paging data gives an empty
    // `next`.
    backend.on(
        "GET", kObCampaign + "get-store-list",
        FakeResponse::json({{"data",
                             {{{"id_store", 3},
                               {"store_name", "Q1"},
                               {"store_users", {{{"id_user", 1}, {"full_name", "Nguyễn Văn An"}}}}},
                              {{"id_store", 4.7}}}}}));
    auto bloc = blocs.read<CampaignStoreBloc>();
    StateRecorder<CampaignStoreBloc> recorder(*bloc);
    bloc->add(FetchCampaignStore{21});
    // Each fetch gives two states, loading and then the result, so the first fetch fills indices 0
    // and 1 and the second one 2 and 3.
    ASSERT_TRUE(recorder.waitFor(2));
    EXPECT_EQ(backend.lastRequest().rawQuery, "id_campaign=21");
    EXPECT_TRUE(std::holds_alternative<CampaignStoreLoading>(recorder.states[0]));
    ASSERT_TRUE(std::holds_alternative<CampaignStoreLoaded>(recorder.states[1]));
    const CampaignStore stores = campaignStoreOf(recorder.states[1]);
    ASSERT_EQ(stores.data.size(), 2);
    EXPECT_EQ(stores.data[0].storeUsers[0].fullName, "Nguyễn Văn An");
    EXPECT_EQ(stores.data[1].idStore, 4);
    EXPECT_EQ(stores.meta.next, "");

    // A store name that is a number cannot be read as text, so a reply that arrives without
    // trouble still ends in the error state, and the stores kept during loading are dropped.
    backend.on("GET", kObCampaign + "get-store-list",
               FakeResponse::json({{"data", {{{"store_name", 5}}}}}));
    bloc->add(FetchCampaignStore{21});
    ASSERT_TRUE(recorder.waitFor(4));
    EXPECT_EQ(campaignStoreOf(recorder.states[2]), stores) << "loading keeps the stores";
    ASSERT_TRUE(std::holds_alternative<CampaignStoreError>(recorder.states[3]));
    EXPECT_TRUE(campaignStoreOf(recorder.states[3]).data.isEmpty());
}

TEST(CampaignTicks, SelectionFollowsTicksAndSelectAll)
{
    // The flags are ranked in the order they are passed: the first wins over the second, and the
    // second over the third.
    EXPECT_EQ(approvalModeOf(true, true, false), ApprovalMode::WholeCampaign);
    EXPECT_EQ(approvalModeOf(false, true, true), ApprovalMode::StoreManager);
    EXPECT_EQ(approvalModeOf(false, false, true), ApprovalMode::Supervisor);

    TickSelection selection;
    selection.reset({10, 20, 30});
    // Ticks go by row position while the selection holds store ids. Row 1 adds store 20, and
    // selecting all must then give 10, 20, 30 without listing 20 twice.
    selection.tick(1, true);
    selection.tickAll(true);
    EXPECT_EQ(selection.selected(), (QList<qint64>{10, 20, 30})) << "every store once";
    selection.tick(1, false);
    EXPECT_EQ(selection.selected(), (QList<qint64>{10, 30}));
    EXPECT_FALSE(selection.allSelected());
    // Unticking removed 20 from the middle, and ticking it again appends it at the end, so the
    // order becomes 10, 30, 20.
    selection.tick(1, true);
    EXPECT_TRUE(selection.allSelected()) << "ticking every row ticks select-all";
    EXPECT_EQ(selection.selected(), (QList<qint64>{10, 30, 20})) << "in ticking order";
    selection.tickAll(false);
    EXPECT_TRUE(selection.selected().isEmpty());

    selection.tick(0, true);
    // Only the length of the new list counts: three other ids keep the tick on row 0, whereas the
    // shorter list below clears every tick and the selection.
    selection.follow({11, 21, 31});
    EXPECT_TRUE(selection.ticks()[0]) << "a list of the same length keeps the ticks";
    selection.follow({11, 21});
    EXPECT_FALSE(selection.ticks().contains(true));
    EXPECT_TRUE(selection.selected().isEmpty());
}

TEST_F(ApprovalsTest, DecisionsSendTheirRequestAndReportTheOutcome)
{
    // The outcome depends on the path: a reply with `success` false is a refusal that carries its
    // message, a 500 is a failure, and everything else is accepted.
    backend.setFallback([](const CapturedRequest &request) {
        if (request.path.endsWith("set-supervisor-approval"))
            return FakeResponse::json({{"success", false}, {"message", "Đã duyệt"}});
        if (request.path.endsWith("reject-request-create-exception"))
            return FakeResponse::json({}, 500);
        return FakeResponse::json({{"success", true}});
    });
    DecisionSender decisions = sender();
    struct Case
    {
        const char *path;
        // Stored as a function, so each decision starts only when its row runs. Tasks created
        // together in the table would overlap, and the sender turns down a second decision while
        // one is running.
        std::function<QCoro::Task<std::optional<DecisionOutcome>>()> decide;
        const char *body;
        DecisionOutcome::Kind kind;
    };
    // For a whole campaign the given store ids are left out of the body, while the other modes
    // send them in the order given. An empty list is sent as [] and an empty note as "", so
    // neither field disappears.
    const Case cases[] = {
        {"set-manager-approval",
         [&] { return decisions.approveReopening(ApprovalMode::WholeCampaign, 8, {1}); },
         R"({"id_campaign":8})", DecisionOutcome::Kind::Accepted},
        {"set-supervisor-approval",
         [&] {
             return decisions.approveReopening(ApprovalMode::StoreManager, 8, {2, 1});
         },
         R"({"id_campaign":8,"ids_store":[2,1]})", DecisionOutcome::Kind::Refused},
        {"set-agent-approval",
         [&] { return decisions.approveReopening(ApprovalMode::Supervisor, 8, {}); },
         R"({"id_campaign":8,"ids_store":[]})", DecisionOutcome::Kind::Accepted},
        {"approve-request-create-exception",
         [&] {
             return decisions.acceptExceptions({5, 6, 7});
         },
         R"({"ids_exception":[5,6,7]})", DecisionOutcome::Kind::Accepted},
        {"reject-request-create-exception",
         [&] { return decisions.rejectExceptions({5}, QString()); },
         R"({"ids_exception":[5],"note_reject":""})", DecisionOutcome::Kind::Failed},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path);
        const std::optional<DecisionOutcome> outcome = await(c.decide());
        // An empty optional would mean that the decision was turned down because another was still
        // running, so this also checks that the previous row released the sender.
        ASSERT_TRUE(outcome);
        EXPECT_EQ(outcome->kind, c.kind);
        EXPECT_EQ(backend.lastRequest().path, kObCampaign + QLatin1String(c.path));
        EXPECT_EQ(backend.lastRequest().body, QByteArray(c.body));
        if (c.kind == DecisionOutcome::Kind::Refused)
            EXPECT_EQ(outcome->message, "Đã duyệt");
    }
    // The last row ended in a failure, so this shows that a failed request releases the sender as
    // well.
    EXPECT_FALSE(decisions.busy());
}

TEST_F(ApprovalsTest, ASecondDecisionWhileOneRunsSendsNothing)
{
    // The delay keeps the first decision under way while the second is tried.
    backend.on("POST", kObCampaign + "approve-request-create-exception",
               FakeResponse::json({{"success", true}}).after(200));
    DecisionSender decisions = sender();
    auto first = decisions.acceptExceptions({1});
    // The outer optional tells whether the first decision has finished, the inner one holds its
    // outcome.
    std::optional<std::optional<DecisionOutcome>> firstOutcome;
    QCoro::connect(std::move(first), &backend,
                   [&](std::optional<DecisionOutcome> outcome) { firstOutcome = outcome; });
    EXPECT_TRUE(decisions.busy());
    const std::optional<DecisionOutcome> second = await(decisions.acceptExceptions({1}));
    EXPECT_FALSE(second) << "refused at once";
    ASSERT_TRUE(waitUntil([&] { return firstOutcome.has_value(); }));
    // Counted after the first decision has finished, so a request from the second would have had
    // time to show up.
    EXPECT_EQ(backend.requests().size(), 1);
    EXPECT_FALSE(decisions.busy());
}
