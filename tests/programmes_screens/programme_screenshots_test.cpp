// Pictures of the programme screens for a person to look at: the campaign list with an open
// store, the recipients with an open row, the handover form with a signature and chosen products,
// and the attendance and contract lists.
#include "programme_screens_fixture.h"
#include "programmes/screens/check_in_list.h"
#include "programmes/screens/contract_list.h"
#include "programmes/screens/gift_campaign_contact.h"
#include "programmes/screens/gift_list_campaign.h"
#include "programmes/screens/signature_pad.h"
#include "programmes/screens/submit_gift_contact.h"
#include "stroke_input.h"
#include "support/screenshots.h"

#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

using namespace zara;
using namespace zara::programmes;
using namespace zara::test;

namespace {

// Adds nothing to the fixture; it gives the pictures a suite name of their own, so they can be run
// or filtered out apart from the checks.
class Screenshots : public ProgrammeScreensTest
{
};

} // namespace

TEST_F(Screenshots, GiftCampaignList)
{
    // Both answers are registered before the screen is pushed, since opening it starts the
    // loading. Stores 7 and 9 cover campaign 12 fully, campaign 11 in part and campaign 13 not at
    // all.
    backend.on("GET", kStorePath, FakeResponse::json({{"data", {{{"id", 7}}, {{"id", 9}}}}}));
    backend.on("GET", kCampaignPath, FakeResponse::json(giftCampaignsAnswer(QDate::currentDate())));
    auto *screen = push(new GiftListCampaign(deps));
    // value(0) gives null while the list is still empty, so the condition can be polled from the
    // start; cards()[0] is reached only once a card exists. Waiting for the add button as well
    // keeps the picture from being taken too early.
    ASSERT_TRUE(waitUntil([&] {
        return screen->bodyKind() == "cards" && screen->cards().value(0) &&
               screen->cards()[0]->addButton();
    }));
    screen->cards()[0]->storeEntries()[0]->tap();
    saveScreenshot(&window, QStringLiteral("programmes_gift_campaign_list"), 400);
}

TEST_F(Screenshots, GiftRecipients)
{
    backend.on("GET", kCampaignPath, FakeResponse::json(giftRecipientsAnswer(twoGiftStores())));
    // 12 is the campaign id inside giftRecipientsAnswer.
    auto *screen = push(new GiftCampaignContact(deps, 12));
    ASSERT_TRUE(waitUntil([&] { return screen->tableKind() == "table"; }));
    screen->rows()[0]->tap();
    // Gives the tapped row time to open before the picture is taken.
    spin(600);
    saveScreenshot(&window, QStringLiteral("programmes_gift_recipients"), 80);
}

TEST_F(Screenshots, GiftHandoverFormWithASignature)
{
    // Three products with ids 100 to 102, four left of each. The first two are raised to 1 below,
    // so the picture shows chosen and unchosen products together.
    QList<CampaignStore> stores = {
        fromJson<CampaignStore>(giftStore(7, "Quận 7", giftProducts(3, 4)))};
    auto *form = push(new SubmitGiftContact(deps, stores, 3));
    form->nameField()->setText("Nguyễn Lan");
    form->phoneField()->setText("0901234567");
    form->plusButton(100)->click();
    form->plusButton(101)->click();
    spin(20);
    SignaturePad *pad = form->signaturePad();
    // A sine wave of 27 points, ten pixels apart, swinging up to 40 around y 100: at x 40 the sine
    // of 1.6 is nearly 1, which gives y 139.
    QList<QPoint> stroke;
    for (int x = 40; x <= 300; x += 10)
        stroke << QPoint(x, 100 + int(40 * std::sin(x / 25.0)));
    drawStroke(pad, stroke);
    // Scroll so that the signature and the products show.
    if (auto *scroll = form->findChild<QScrollArea *>())
        scroll->verticalScrollBar()->setValue(260);
    saveScreenshot(&window, QStringLiteral("programmes_gift_handover"), 80);
}

TEST_F(Screenshots, AttendanceAndContractLists)
{
    // The third check-in has no person at all, and must still get a card for the wait below to
    // end.
    backend.on("GET", kCheckInPath,
               FakeResponse::json(listPage(
                   {attendance(1, "Trần An", "Cửa hàng Quận 1", 1, secondsAt(0, 8, 5)),
                    attendance(2, "Lê Thu Hà", "Chăm sóc khách hàng", 3, secondsAt(1, 17, 30)),
                    attendance(3, "", "", 1, secondsAt(2, 7, 45))},
                   1)));
    // One signed contract with two files beside an unsigned one with none, to show both forms of
    // the card.
    backend.on("GET", kContractPath,
               FakeResponse::json(listPage(
                   {contractEntry(1, {"https://files.example.test/a.pdf", "https://x.test/b.pdf"},
                                  secondsAt(1, 10, 0), "Phạm Hùng"),
                    contractEntry(2, json::array(), 0, "")},
                   1)));
    auto *checkIns = push(new CheckInList(deps));
    ASSERT_TRUE(waitUntil([&] { return checkIns->cards().size() == 3; }));
    saveScreenshot(&window, QStringLiteral("programmes_check_in_list"), 200);
    // The check-in list is closed first, so the contract list opens over the home page.
    navigator->maybePop();
    spin(50);
    // Changed before ContractList is built from deps, and after the check-in picture is saved, so
    // only the contract picture is affected.
    deps.vietnamese = false;
    auto *contracts = push(new ContractList(deps));
    ASSERT_TRUE(waitUntil([&] { return contracts->cards().size() == 2; }));
    saveScreenshot(&window, QStringLiteral("programmes_contract_list"), 200);
}
