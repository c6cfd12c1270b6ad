// The campaign list over the real state machines and the fake backend: what each card shows for
// the user's stores, the open store entry, the body's other states, and the ways on (recipients
// when online, the handover form and the refresh when it closes).
#include "programme_screens_fixture.h"
#include "programmes/screens/gift_campaign_contact.h"
#include "programmes/screens/gift_list_campaign.h"
#include "programmes/screens/programme_screens.h"
#include "programmes/screens/submit_gift_contact.h"
#include "shared_screens/feature_placeholder.h"
#include "shared_screens/feature_screens.h"

#include <QPushButton>
#include <QScrollArea>

using namespace zara;
using namespace zara::programmes;
using namespace zara::test;
using nlohmann::json;

namespace {

// Shows the campaign list over a fake backend and checks its cards, the store entry that unfolds,
// and the screens it leads to. Two answers feed the screen: the campaigns give the cards, and the
// user's stores decide which store entries, totals and add button a card gets. open prepares both
// answers and waits until both have taken effect. Request counts per path then show which actions
// fetch again and what they fetch.
class GiftListCampaignTest : public ProgrammeScreensTest
{
protected:
    GiftListCampaign *open()
    {
        backend.on(
            "GET", kStorePath,
            FakeResponse::json(
                {{"data", {{{"id", 7}, {"name", "Quận 7"}}, {{"id", 9}, {"name", "Thủ Đức"}}}}}));
        backend.on("GET", kCampaignPath, FakeResponse::json(giftCampaignsAnswer(today)));
        auto *screen = push(new GiftListCampaign(deps));
        screen->setToday(today);
        // Campaigns and stores arrive separately. The add button needs a store of the user, so
        // waiting for it as well as for the three cards ensures that the stores have been applied.
        EXPECT_TRUE(waitUntil([&] {
            return screen->bodyKind() == "cards" && screen->cards().size() == 3 &&
                   screen->cards()[0]->addButton();
        }));
        return screen;
    }

    // Read once, so the answer's dates and the screen's idea of today agree even if midnight
    // passes during the test.
    const QDate today = QDate::currentDate();
};

// A missing label becomes a text that matches no expectation, so the check fails with a readable
// message instead of following a null pointer.
QString textOf(const QLabel *label)
{
    return label ? label->text() : QStringLiteral("<none>");
}

} // namespace

TEST_F(GiftListCampaignTest, CardsShowTheUsersStoresWithTheirQuotasAndGifts)
{
    GiftListCampaign *screen = open();
    EXPECT_EQ(requestsTo(kStorePath), 1);
    EXPECT_EQ(requestsTo(kCampaignPath), 1);

    const auto cards = screen->cards();
    // Stores 7 and 9 are the user's: the first card lists store 7 only.
    EXPECT_EQ(textOf(cards[0]->giftCount()), "2");
    // The card's total equals that of its single entry, so it covers the user's stores and not the
    // whole campaign.
    EXPECT_EQ(textOf(cards[0]->storeTotals()), "24/40");
    ASSERT_EQ(cards[0]->storeEntries().size(), 1);
    EXPECT_EQ(textOf(cards[0]->storeEntries()[0]->findChild<QLabel *>("storeText")),
              "Quận 7 (24/40)");
    EXPECT_EQ(textOf(cards[0]->findChild<QLabel *>("campaignName")), "Tết <b>2025</b>");
    EXPECT_EQ(textOf(cards[0]->findChild<QLabel *>("campaignCode")), "Mã CT: TET25");
    // The second lists both, a store without products as (0/0); no hand-outs there.
    ASSERT_EQ(cards[1]->storeEntries().size(), 2);
    EXPECT_EQ(textOf(cards[1]->storeEntries()[1]->findChild<QLabel *>("storeText")),
              "Thủ Đức (0/0)");
    // The count is shown as 0 here, while the third card has no count label at all.
    EXPECT_EQ(textOf(cards[1]->giftCount()), "0");
    // The store without products adds 0/0, so the total is the other store's 6/30.
    EXPECT_EQ(textOf(cards[1]->storeTotals()), "6/30");
    // The third is in none of the user's stores: name, code and dates only.
    EXPECT_EQ(cards[2]->addButton(), nullptr);
    EXPECT_EQ(cards[2]->giftCount(), nullptr);
    EXPECT_TRUE(cards[2]->storeEntries().isEmpty());

    // End dates: three days ahead red, thirty orange, an unreadable one orange.
    EXPECT_EQ(cards[0]->endDateLabel()->property("colour").toUInt(), 0xFFFF0000u);
    EXPECT_EQ(cards[1]->endDateLabel()->property("colour").toUInt(), 0xFFFF8A4Bu);
    EXPECT_EQ(cards[2]->endDateLabel()->property("colour").toUInt(), 0xFFFF8A4Bu);
}

TEST_F(GiftListCampaignTest, OneStoreEntryIsOpenAtATimeAcrossCards)
{
    GiftListCampaign *screen = open();
    screen->cards()[0]->storeEntries()[0]->tap();
    // The key is the card's index and the entry's index within it, both from 0.
    EXPECT_EQ(screen->openStoreKey(), "0-0");
    QScrollArea *products = screen->cards()[0]->productList();
    ASSERT_TRUE(products);
    // Must run right after the tap, before the event loop turns and the growth moves on.
    EXPECT_LT(products->maximumHeight(), 100) << "it grows from nothing";
    ASSERT_TRUE(waitUntil([&] { return products->height() == 100; }, 2000))
        << "four products of 25 px";
    EXPECT_TRUE(products->property("scrolls").toBool());

    screen->cards()[1]->storeEntries()[0]->tap();
    EXPECT_EQ(screen->openStoreKey(), "1-0");
    // Opening an entry on another card removes the first card's list. The old pointer must not be
    // used after that, so it is fetched again below.
    EXPECT_EQ(screen->cards()[0]->productList(), nullptr);
    products = screen->cards()[1]->productList();
    ASSERT_TRUE(products);
    // Three products of 25 px make 75, and the list does not scroll; the four before made 100 and
    // it did.
    ASSERT_TRUE(waitUntil([&] { return products->height() == 75; }, 2000));
    EXPECT_FALSE(products->property("scrolls").toBool());

    screen->cards()[1]->storeEntries()[1]->tap();
    ASSERT_TRUE(screen->cards()[1]->productList());
    EXPECT_EQ(screen->cards()[1]->productList()->height(), 0) << "a store without products";

    // A refresh keeps the open entry; a second tap closes it.
    deps.campaigns->add(FetchGiftCampaign{});
    // Wait for the second request first: the body may still show the old cards, and the check for
    // "cards" alone could pass before the refresh began.
    ASSERT_TRUE(waitUntil([&] { return requestsTo(kCampaignPath) == 2; }));
    ASSERT_TRUE(waitUntil([&] { return screen->bodyKind() == "cards"; }));
    EXPECT_EQ(screen->openStoreKey(), "1-1");
    // The cards are looked up again and no pointer is kept from before the refresh, which may have
    // replaced them.
    screen->cards()[1]->storeEntries()[1]->tap();
    EXPECT_EQ(screen->openStoreKey(), "");
}

TEST_F(GiftListCampaignTest, EmptyFailedAndReloadedBodies)
{
    backend.on("GET", kStorePath, FakeResponse::json({{"data", json::array()}}));
    backend.on("GET", kCampaignPath, FakeResponse::json({{"message", "down"}}, 500));
    auto *screen = push(new GiftListCampaign(deps));
    // The failed campaigns decide the body, even though the stores are answered normally.
    ASSERT_TRUE(waitUntil([&] { return screen->bodyKind() == "error"; }));
    ASSERT_TRUE(screen->reloadButton());
    EXPECT_EQ(screen->reloadButton()->text(), "Tải lại");

    backend.on("GET", kCampaignPath, FakeResponse::json({{"data", json::array()}}));
    // The stores are asked for beside the campaigns, and may arrive after the failure shows.
    ASSERT_TRUE(waitUntil([&] { return requestsTo(kStorePath) == 1; }));
    // Taken before the click, so that a further store request would show as a difference.
    const int stores = requestsTo(kStorePath);
    screen->reloadButton()->click();
    ASSERT_TRUE(waitUntil([&] { return screen->bodyKind() == "noData"; }));
    EXPECT_EQ(requestsTo(kStorePath), stores) << "the reload asks for the campaigns only";
}

TEST_F(GiftListCampaignTest, NameBlockOpensRecipientsOnlyOnlineAndTheFormRefreshesOnClose)
{
    GiftListCampaign *screen = open();
    shell->online = false;
    screen->cards()[0]->nameBlock()->tap();
    // Nothing can be awaited when nothing should happen, so the test gives a wrongly opened screen
    // 50 ms to appear.
    spin(50);
    EXPECT_EQ(topScreen("GiftCampaignContact"), nullptr);

    backend.on("GET", kCampaignPath, FakeResponse::json(giftCampaignsAnswer(today)));
    shell->online = true;
    screen->cards()[1]->nameBlock()->tap();
    ASSERT_TRUE(waitUntil([&] { return topScreen("GiftCampaignContact") != nullptr; }));
    ASSERT_TRUE(
        waitUntil([&] { return backend.lastRequest().rawQuery == "id_promotion_campaign=12"; }));
    navigator->maybePop();
    ASSERT_TRUE(waitUntil([&] { return screen->isVisible(); }));

    // Counted after the return from the recipients, because that screen uses the same campaign
    // path and its request would spoil the count.
    const int campaigns = requestsTo(kCampaignPath);
    const int stores = requestsTo(kStorePath);
    screen->cards()[0]->addButton()->click();
    ASSERT_TRUE(waitUntil([&] { return topScreen("SubmitGiftContact") != nullptr; }));
    // The cast is unchecked and relies on the name lookup having found that very type.
    auto *form = static_cast<SubmitGiftContact *>(topScreen("SubmitGiftContact"));
    ASSERT_TRUE(form->storeField()) << "the card's one store of the user";
    EXPECT_EQ(form->storeField()->text(), "Quận 7");
    navigator->maybePop();
    // Closing the form fetches both campaigns and stores once more, where the reload button
    // fetches campaigns only.
    ASSERT_TRUE(waitUntil([&] {
        return requestsTo(kCampaignPath) == campaigns + 1 && requestsTo(kStorePath) == stores + 1;
    }));
}

TEST_F(GiftListCampaignTest, IsMadeByNameOnceInstalled)
{
    ProgrammeScreens::install([this](QWidget *) { return deps; });
    // The screen is made without a parent, so the unique_ptr is its owner and deletes it.
    std::unique_ptr<QWidget> made(FeatureScreens::create("GiftListCampaign", {}));
    EXPECT_TRUE(dynamic_cast<GiftListCampaign *>(made.get()));
    made.reset();
    // Installation is global. Taking it back keeps it from reaching later tests, and the name then
    // gives a placeholder again.
    ProgrammeScreens::uninstall();
    made.reset(FeatureScreens::create("GiftListCampaign", {}));
    EXPECT_TRUE(dynamic_cast<FeaturePlaceholder *>(made.get()));
}
