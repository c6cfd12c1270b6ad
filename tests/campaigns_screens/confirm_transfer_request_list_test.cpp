// The exception request screen: the requests of one campaign from the shared list, the ticks, the
// approval and the rejection with its reason against the fake backend, and what follows.
#include "campaign_screens_fixture.h"
#include "campaigns/screens/confirm_transfer_request_list.h"

#include <QCheckBox>
#include <QPlainTextEdit>

using namespace zara;
using namespace zara::campaigns;
using namespace zara::test;
using nlohmann::json;

namespace {

// Exercises the exception request page, which reads a list already held by a shared bloc instead
// of fetching its own. The fixture therefore loads the requests first and opens the page
// afterwards; the page filters them by campaign, keeps the ticked ids, and posts them as an
// approval or as a rejection with a reason. The tests follow each post to its end: a success or a
// refusal closes the page and reloads, a failed request leaves it open. This helper builds one row
// of the fake list.
json request(int idException, int idCampaign, const char *note)
{
    return {{"id_exception", idException}, {"id_campaign", idCampaign}, {"request_note", note}};
}

// Supplies the loaded list and the opened page. Because the bloc comes from the fixture, a test
// can load a new list while a page is open and watch the page follow it.
class ConfirmTransferRequestListTest : public CampaignScreensTest
{
protected:
    static constexpr const char *kRequests = "get-request-exception-campaign";

    // Loads the shared request list: three of campaign 21 between one of campaign 22.
    void loadRequests(json data)
    {
        // Registered anew on each call, so a second load in the same test gets its own rows.
        backend.on("GET", obPath(kRequests), FakeResponse::json({{"data", std::move(data)}}));
        auto requests = read<GetConfirmUserBloc>();
        requests->add(FetchConfirmUserList{});
        waitUntil([&] { return std::holds_alternative<GetConfirmUserLoaded>(requests->state()); });
    }
    void loadThree()
    {
        // The ids of campaign 21 run 7, 5, 9, which is not sorted, so a selection in list order
        // can be told from one in id order. Id 8 sits between them to prove the filter, and the
        // last note is empty.
        loadRequests({request(7, 21, "Xin mở lại <b>chiến dịch</b>"), request(8, 22, "Khác"),
                      request(5, 21, "Khách hẹn gọi lại"), request(9, 21, "")});
    }
    // Does not wait: the list is in the bloc before the page is made, so the rows can be checked
    // at once.
    QPointer<ConfirmTransferRequestList> open(qint64 campaign = 21)
    {
        return push(new ConfirmTransferRequestList(deps(), campaign));
    }
};

} // namespace

TEST_F(ConfirmTransferRequestListTest, ShowsOnlyItsCampaignsRequestsOrNoData)
{
    loadThree();
    auto screen = open();
    ASSERT_EQ(screen->bodyKind(), "requests");
    // Three of the four loaded rows, as the one of campaign 22 is left out.
    ASSERT_EQ(screen->notes().size(), 3);
    EXPECT_EQ(screen->notes()[0]->text(), "Xin mở lại <b>chiến dịch</b>");
    EXPECT_EQ(screen->notes()[1]->text(), "Khách hẹn gọi lại");
    EXPECT_EQ(screen->requestBoxes().size(), 3);
    // Both widths drop the fraction: a page 375 wide would give 150 for approval and 131, from
    // 131.25, for rejection.
    EXPECT_EQ(screen->approveButton()->width(), int(screen->width() * 0.40));
    EXPECT_EQ(screen->rejectButton()->width(), int(screen->width() * 0.35));
    // The one request is the fixture's own load.
    EXPECT_EQ(requestsTo(obPath(kRequests)), 1) << "opening does not reload";

    // No loaded row belongs to campaign 23. This page is pushed over the first, which stays alive
    // beneath it and is checked again below.
    auto other = open(23);
    EXPECT_EQ(other->bodyKind(), "noData");
    EXPECT_EQ(other->noDataLabel()->text(), "Không có dữ liệu");

    // A failed load shows no requests on an open screen.
    backend.on("GET", obPath(kRequests), FakeResponse::empty(500));
    // The reload is started on the bloc, not on a page, and the page that had three rows must drop
    // them.
    read<GetConfirmUserBloc>()->add(FetchConfirmUserList{});
    EXPECT_TRUE(waitUntil([&] { return screen->bodyKind() == "noData"; }));
}

TEST_F(ConfirmTransferRequestListTest, ANoteIsCutAfterTwoLines)
{
    const std::string longNote(400, 'a');
    // Eighty short words make 320 characters with spaces to wrap at, far more than two lines hold.
    std::string spaced;
    for (int i = 0; i < 80; ++i)
        spaced += "chữ ";
    loadRequests({request(1, 21, spaced.c_str()), request(2, 21, "ngắn")});
    auto screen = open();
    ASSERT_EQ(screen->notes().size(), 2);
    const QStringList lines = screen->notes()[0]->shownLines();
    ASSERT_EQ(lines.size(), 2);
    // The code point is the ellipsis, placed at the end of the last line shown; the short note
    // below stays whole and has none.
    EXPECT_TRUE(lines[1].endsWith(QChar(0x2026))) << lines[1].toStdString();
    EXPECT_EQ(screen->notes()[1]->shownLines(), QStringList{"ngắn"});
}

TEST_F(ConfirmTransferRequestListTest, SelectAllApprovesInListOrderOnceThenClosesAndReloads)
{
    loadThree();
    backend.on("POST", obPath("approve-request-create-exception"),
               FakeResponse::json({{"success", true}}));
    auto screen = open();
    // Ticking every row one by one ticks select-all; unticking one after select-all unticks it
    // and drops only that id.
    for (QCheckBox *box : screen->requestBoxes())
        box->click();
    // With all rows ticked the box is on, so the next click on it clears the selection and the one
    // after fills it again.
    EXPECT_TRUE(screen->selectAllBox()->isChecked());
    screen->selectAllBox()->click();
    EXPECT_TRUE(screen->selection().selected().isEmpty());
    screen->selectAllBox()->click();
    screen->requestBoxes()[1]->click();
    EXPECT_FALSE(screen->selectAllBox()->isChecked());
    // The second row holds id 5, so 7 and 9 remain.
    EXPECT_EQ(screen->selection().selected(), (QList<qint64>{7, 9}));
    screen->selectAllBox()->click();
    // Select-all puts 5 back in its place between the others and does not append it.
    EXPECT_EQ(screen->selection().selected(), (QList<qint64>{7, 5, 9}));

    // Marks where the recorded requests of the approval begin, past the first load of the list.
    const int before = int(backend.requests().size());
    // A double tap opens one confirmation.
    screen->approveButton()->click();
    screen->approveButton()->click();
    ASSERT_TRUE(tapInDialog("CampaignConfirmDialog", "campaignDialogYes"));
    ASSERT_TRUE(waitUntil([&] { return !screen; }));
    EXPECT_EQ(toastTexts(), QStringList{"Thành công"});
    // One request is the fixture's load and the second is the reload. It has to be waited for
    // before the requests are cut out below, or the list could still lack it.
    ASSERT_TRUE(waitUntil([&] { return requestsTo(obPath(kRequests)) == 2; }))
        << "the requests reload";
    const QList<CapturedRequest> sent = backend.requests().mid(before);
    // Exactly the approval and then the reload: a second approval from the double tap would make
    // three.
    ASSERT_EQ(sent.size(), 2);
    EXPECT_EQ(sent[0].path, obPath("approve-request-create-exception"));
    EXPECT_EQ(sent[0].json(), json({{"ids_exception", {7, 5, 9}}}));
    EXPECT_EQ(shell->reloads, 1);
    EXPECT_EQ(navigator->routes().size(), 1u);
}

TEST_F(ConfirmTransferRequestListTest, RejectionSendsTheReasonAsTypedAndKeepsIt)
{
    loadThree();
    const QString rejectPath = obPath("reject-request-create-exception");
    backend.on("POST", rejectPath, FakeResponse::empty(500));
    auto screen = open();
    // The third row shown is id 9, since the row of campaign 22 is not among them.
    screen->requestBoxes()[2]->click();

    // Typed, closed: the reason stays for the next time.
    screen->rejectButton()->click();
    QWidget *reasonDialog = dialog("CampaignReasonDialog");
    ASSERT_TRUE(reasonDialog);
    // The blanks on both sides would reveal any trimming on the way to the page or into the
    // request.
    reasonDialog->findChild<QPlainTextEdit *>("campaignReasonField")->setPlainText("  Trễ hạn ");
    ASSERT_TRUE(tapInDialog("CampaignReasonDialog", "campaignDialogClose"));
    EXPECT_EQ(screen->reason(), "  Trễ hạn ");

    // A failed request: the notice, the page stays with its ticks, nothing reloads.
    screen->rejectButton()->click();
    // The dialog is looked up again after each opening, as the pointer from the last time belongs
    // to a closed one.
    reasonDialog = dialog("CampaignReasonDialog");
    ASSERT_TRUE(reasonDialog);
    EXPECT_EQ(reasonDialog->findChild<QPlainTextEdit *>("campaignReasonField")->toPlainText(),
              "  Trễ hạn ");
    ASSERT_TRUE(tapInDialog("CampaignReasonDialog", "campaignDialogYes"));
    EXPECT_EQ(toastTexts(), QStringList{"Không thể thực hiện!"});
    ASSERT_TRUE(screen);
    EXPECT_EQ(backend.lastRequest().json(),
              json({{"ids_exception", {9}}, {"note_reject", "  Trễ hạn "}}));
    EXPECT_TRUE(screen->requestBoxes()[2]->isChecked());
    EXPECT_EQ(shell->reloads, 0);

    // An empty reason goes as "" and a refusal's message shows; the page closes.
    backend.on("POST", rejectPath,
               FakeResponse::json({{"success", false}, {"message", "Không đủ quyền"}}));
    // A click on a disabled Qt button does nothing, so the test waits until the failed request has
    // released the buttons.
    ASSERT_TRUE(waitUntil([&] { return screen->rejectButton()->isEnabled(); }));
    screen->rejectButton()->click();
    reasonDialog = dialog("CampaignReasonDialog");
    ASSERT_TRUE(reasonDialog);
    reasonDialog->findChild<QPlainTextEdit *>("campaignReasonField")->clear();
    ASSERT_TRUE(tapInDialog("CampaignReasonDialog", "campaignDialogYes"));
    EXPECT_TRUE(toastTexts().contains("Không đủ quyền"));
    EXPECT_TRUE(waitUntil([&] { return !screen; }));
    QList<CapturedRequest> rejections;
    // Other requests, such as the reload, may be recorded as well, so the rejections are picked
    // out by path.
    for (const CapturedRequest &sent : backend.requests())
        if (sent.path == rejectPath)
            rejections << sent;
    // The failed one and the refused one; closing the dialog earlier sent nothing.
    ASSERT_EQ(rejections.size(), 2);
    EXPECT_EQ(rejections[1].json(), json({{"ids_exception", {9}}, {"note_reject", ""}}));
    EXPECT_EQ(shell->reloads, 1);
}

TEST_F(ConfirmTransferRequestListTest, NothingTickedSaysNoDataAndSendsNothing)
{
    loadThree();
    // Set before the page is opened, so that its texts come in English.
    vietnamese = false;
    auto screen = open();
    const int before = int(backend.requests().size());
    for (const char *button : {"approve", "reject"}) {
        SCOPED_TRACE(button);
        // Compares the characters; two plain char pointers would be compared by address.
        const bool approving = QLatin1String(button) == QLatin1String("approve");
        (approving ? screen->approveButton() : screen->rejectButton())->click();
        // The empty selection is noticed after the confirmation, so even with nothing ticked the
        // dialog opens and has to be answered first.
        ASSERT_TRUE(tapInDialog(approving ? "CampaignConfirmDialog" : "CampaignReasonDialog",
                                "campaignDialogYes"));
        QWidget *message = dialog("CampaignMessageDialog");
        ASSERT_TRUE(message);
        EXPECT_EQ(message->findChild<QLabel *>("campaignDialogText")->text(), "No data");
        // Dismisses the message so that the next round starts from the bare page.
        ASSERT_TRUE(tapInDialog("CampaignMessageDialog", "campaignDialogNo"));
    }
    spin(100);
    EXPECT_EQ(int(backend.requests().size()), before);
    EXPECT_TRUE(screen);
}

TEST_F(ConfirmTransferRequestListTest, ANewListOfAnotherLengthClearsTheTicks)
{
    loadThree();
    auto screen = open();
    screen->requestBoxes()[0]->click();
    // The same number of rows keeps the ticks by position.
    loadRequests({request(17, 21, "a"), request(15, 21, "b"), request(19, 21, "c")});
    // Lets the page take in the new list before its boxes are read again.
    spin(20);
    EXPECT_TRUE(screen->requestBoxes()[0]->isChecked());
    EXPECT_EQ(screen->selection().selected(), (QList<qint64>{7}));
    // Two rows instead of three: the change in length is what clears the ticks and the selection
    // together.
    loadRequests({request(17, 21, "a"), request(15, 21, "b")});
    spin(20);
    EXPECT_FALSE(screen->requestBoxes()[0]->isChecked());
    EXPECT_TRUE(screen->selection().selected().isEmpty());
}
