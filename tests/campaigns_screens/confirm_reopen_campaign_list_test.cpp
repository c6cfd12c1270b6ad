// The reopen approval screen: the stores of the campaign in each approval mode, the selection,
// the confirmation, and the request of the mode against the fake backend with its answer.
#include "campaign_screens_fixture.h"
#include "campaigns/screens/confirm_reopen_campaign_list.h"

#include <QCheckBox>

using namespace zara;
using namespace zara::campaigns;
using namespace zara::test;
using nlohmann::json;

namespace {

// Drives the reopen approval page from its push to its close against a fake backend. The fixture
// registers one answer with three stores and opens the page until their names show. The tests then
// click the page's widgets, answer the confirmation dialog, and read back the recorded request,
// the toasts and the shell's reload count. Pages are held in a QPointer, so a null pointer is how
// a test sees that the page has closed. The store answer has to be registered before the page is
// pushed, since opening the page is what asks for it.
class ConfirmReopenCampaignListTest : public CampaignScreensTest
{
protected:
    void answerStores()
    {
        // The first store carries staff and markup in its name; the other two have no store_users
        // key, which covers the row without a staff line.
        backend.on("GET", obPath("get-store-list"),
                   FakeResponse::json({{"data",
                                        {{{"id_store", 31},
                                          {"store_name", "Quận <b>1</b>"},
                                          {"store_users",
                                           {{{"id_user", 1}, {"full_name", "Nguyễn Văn An"}},
                                            {{"id_user", 2}, {"full_name", "Bình"}}}}},
                                         {{"id_store", 32}, {"store_name", "Quận 3"}},
                                         {{"id_store", 33}, {"store_name", "Thủ Đức"}}}}}));
    }
    // The three flags choose the approval mode. The result of the wait is not checked here, so
    // callers assert on the pointer and on the store count themselves.
    QPointer<ConfirmReopenCampaignList> open(bool manager, bool storeManager, bool supervisor)
    {
        auto screen = push(new ConfirmReopenCampaignList(
            deps(), {QStringLiteral("Tết 2025"), 21, manager, storeManager, supervisor}));
        // The body kind alone is not enough: it is "stores" even with no names to show, as the
        // failed load below proves, so the wait also needs a name.
        waitUntil(
            [&] { return screen->bodyKind() == "stores" && !screen->storeNames().isEmpty(); });
        return screen;
    }
};

} // namespace

TEST_F(ConfirmReopenCampaignListTest, EachModeShowsItsRowsAndPostsItsApprovalThenClosesAndReloads)
{
    struct Case
    {
        bool manager, storeManager, supervisor;
        const char *path;
        json body;
    };
    // The store id 32 in the bodies belongs to the second row, the one ticked further down. The
    // manager's body has no ids_store at all.
    const Case cases[] = {
        // A manager approves the whole campaign, even with another flag set.
        {true, true, false, "set-manager-approval", {{"id_campaign", 21}}},
        // The store manager's approval goes to the supervisors' path, the supervisor's to the
        // agents'.
        {false, true, true, "set-supervisor-approval", {{"id_campaign", 21}, {"ids_store", {32}}}},
        {false, false, true, "set-agent-approval", {{"id_campaign", 21}, {"ids_store", {32}}}},
    };
    // One registration serves all three rounds, as the answer stays in place for each page opened.
    answerStores();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path);
        backend.on("POST", obPath(c.path),
                   FakeResponse::json({{"success", true}, {"message", "ok"}}));
        // The shell outlives the rounds and its counter keeps growing, so each round compares with
        // the value it started from.
        const int reloads = shell->reloads;
        auto screen = open(c.manager, c.storeManager, c.supervisor);
        ASSERT_TRUE(screen);
        // Stops the round before the indexed reads below could go out of range.
        ASSERT_EQ(screen->storeNames().size(), 3);
        EXPECT_EQ(screen->storeNames()[0]->text(), "Quận <b>1</b>");
        // Plain text keeps the tags in the store's name visible as characters; as rich text the
        // label would show a bold 1 instead.
        EXPECT_EQ(screen->storeNames()[0]->textFormat(), Qt::PlainText);
        ASSERT_EQ(screen->staffLines().size(), 1) << "a store without staff shows its name alone";
        EXPECT_EQ(screen->staffLines()[0]->text(), "An Bình ");
        // A manager has nothing to choose, so the rows carry numbers counted from 1 in place of
        // tick boxes: index 2 shows "3".
        if (c.manager) {
            EXPECT_EQ(screen->selectAllBox(), nullptr);
            EXPECT_TRUE(screen->storeBoxes().isEmpty());
            ASSERT_EQ(screen->rowNumbers().size(), 3);
            EXPECT_EQ(screen->rowNumbers()[2]->text(), "3");
        } else {
            ASSERT_NE(screen->selectAllBox(), nullptr);
            ASSERT_EQ(screen->storeBoxes().size(), 3);
            EXPECT_TRUE(screen->rowNumbers().isEmpty());
            screen->storeBoxes()[1]->click();
        }
        // The conversion drops the fraction: a page 375 wide would give 168.75, so a button of
        // 168.
        EXPECT_EQ(screen->approveButton()->width(), int(screen->width() * 0.45));
        screen->approveButton()->click();
        ASSERT_TRUE(dialog("CampaignConfirmDialog"));
        EXPECT_FALSE(screen->approveButton()->isEnabled()) << "one approval at a time";
        ASSERT_TRUE(tapInDialog("CampaignConfirmDialog", "campaignDialogYes"));
        ASSERT_TRUE(waitUntil([&] { return !screen; })) << "the page closes after the answer";
        EXPECT_EQ(backend.lastRequest().path, obPath(c.path));
        EXPECT_EQ(backend.lastRequest().json(), c.body);
        // Comparing the whole list also proves that no toast of an earlier round is still counted.
        EXPECT_EQ(toastTexts(), QStringList{"Thành công"});
        EXPECT_EQ(shell->reloads, reloads + 1);
        EXPECT_EQ(navigator->routes().size(), 1u) << "only the approval page closed";
    }
}

TEST_F(ConfirmReopenCampaignListTest, TicksAndSelectAllMakeTheSelectionSent)
{
    answerStores();
    backend.on("POST", obPath("set-supervisor-approval"), FakeResponse::json({{"success", true}}));
    auto screen = open(false, true, false);
    ASSERT_TRUE(screen);
    // Plain pointers into the page, valid only while it is open; they are not touched after the
    // approval closes it.
    QCheckBox *all = screen->selectAllBox();
    const QList<QCheckBox *> boxes = screen->storeBoxes();
    // Every store ticked one by one ticks select-all; unticking one unticks it.
    for (QCheckBox *box : boxes)
        box->click();
    EXPECT_TRUE(all->isChecked());
    boxes[0]->click();
    EXPECT_FALSE(all->isChecked());
    // Unticking the first row takes out 31 and leaves the other two in list order.
    EXPECT_EQ(screen->selection().selected(), (QList<qint64>{32, 33}));
    // Select-all after one tick sends every store once, in list order; unticking one drops it.
    all->click();
    // The click found 32 and 33 already ticked, so 31 is the one added, and it comes first, not
    // last.
    EXPECT_TRUE(boxes[0]->isChecked());
    EXPECT_EQ(screen->selection().selected(), (QList<qint64>{31, 32, 33}));
    boxes[1]->click();
    screen->approveButton()->click();
    ASSERT_TRUE(tapInDialog("CampaignConfirmDialog", "campaignDialogYes"));
    ASSERT_TRUE(waitUntil([&] { return !screen; }));
    // The second box was unticked just before the approval, which leaves 31 and 33 out of the full
    // selection.
    EXPECT_EQ(backend.lastRequest().json()["ids_store"], json({31, 33}));
}

TEST_F(ConfirmReopenCampaignListTest, NoSendsNothingARefusalClosesWithItsMessageAFailureStays)
{
    answerStores();
    auto screen = open(true, false, false);
    ASSERT_TRUE(screen);
    // Counted after the stores have loaded, so any growth from here would be an approval.
    const int before = int(backend.requests().size());
    screen->approveButton()->click();
    ASSERT_TRUE(tapInDialog("CampaignConfirmDialog", "campaignDialogNo"));
    // Gives a wrongly sent request time to reach the backend before the count is compared.
    spin(100);
    EXPECT_EQ(int(backend.requests().size()), before);
    EXPECT_TRUE(screen->approveButton()->isEnabled());

    // A failed request: a fixed notice, the page stays and can approve again.
    backend.on("POST", obPath("set-manager-approval"), FakeResponse::empty(500));
    screen->approveButton()->click();
    ASSERT_TRUE(tapInDialog("CampaignConfirmDialog", "campaignDialogYes"));
    EXPECT_EQ(toastTexts(), QStringList{"Không thể thực hiện!"});
    ASSERT_TRUE(screen);
    EXPECT_TRUE(waitUntil([&] { return screen->approveButton()->isEnabled(); }));
    EXPECT_EQ(shell->reloads, 0);

    // A refusal shows the server's message as plain text and closes the page.
    backend.on("POST", obPath("set-manager-approval"),
               FakeResponse::json({{"success", false}, {"message", "<i>Đã khoá</i>"}}));
    screen->approveButton()->click();
    ASSERT_TRUE(tapInDialog("CampaignConfirmDialog", "campaignDialogYes"));
    // Looks for the message among the toasts, since the notice of the failed try may still be
    // listed.
    EXPECT_TRUE(toastTexts().contains("<i>Đã khoá</i>"));
    EXPECT_TRUE(waitUntil([&] { return !screen; }));
    // A refusal reloads just as a success does, while the failed request above left the counter at
    // 0.
    EXPECT_EQ(shell->reloads, 1);
    EXPECT_EQ(requestsTo(obPath("get-store-list")), 1) << "the stores are not fetched again";
}

TEST_F(ConfirmReopenCampaignListTest, AFailedStoreListShowsTheHeadingAndTheButtonOverNoStores)
{
    backend.on("GET", obPath("get-store-list"), FakeResponse::empty(500));
    // Pushed directly, because the fixture's open waits for store names that never come here.
    auto screen = push(new ConfirmReopenCampaignList(
        deps(), {QStringLiteral("Tết 2025"), 21, false, false, true}));
    ASSERT_TRUE(waitUntil([&] {
        return std::holds_alternative<CampaignStoreError>(read<CampaignStoreBloc>()->state());
    }));
    // The wait above watches the bloc, not the page, so the page gets a moment to take in the
    // error state.
    spin(20);
    EXPECT_EQ(screen->bodyKind(), "stores");
    EXPECT_TRUE(screen->storeNames().isEmpty());
    ASSERT_NE(screen->approveButton(), nullptr);
    EXPECT_TRUE(screen->approveButton()->isVisible());
}

// The function is static and needs no page or backend, hence a plain test without the fixture.
TEST(ConfirmReopenStaffLine, LastWordOfEachFullNameFollowedByASpace)
{
    EXPECT_EQ(ConfirmReopenCampaignList::staffLine({"Nguyễn Văn An", "Bình"}), "An Bình ");
    // An empty name still adds its space, while an empty list adds nothing.
    EXPECT_EQ(ConfirmReopenCampaignList::staffLine({""}), " ");
    EXPECT_EQ(ConfirmReopenCampaignList::staffLine({}), "");
}
