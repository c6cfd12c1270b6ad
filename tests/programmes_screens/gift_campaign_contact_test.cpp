// The recipients of a campaign over the real state machine and the fake backend: the filters that
// show, filtering by name, store and owner, the rows with masked phones and item counts, and the
// unfolded detail of one row.
#include "programme_screens_fixture.h"
#include "programmes/gifts/gift_campaign_figures.h"
#include "programmes/screens/gift_campaign_contact.h"
#include "programmes/screens/programme_widgets.h"

#include <QComboBox>
#include <QLineEdit>

using namespace zara;
using namespace zara::programmes;
using namespace zara::test;
using nlohmann::json;

namespace {

// Opens the recipients screen for campaign 12 on a prepared answer and checks the table through
// its cells, its filters and the detail under a row. open sets the answer before it pushes the
// screen and waits until the table shows, so a test can read rows at once; names lists the people
// currently shown. Name, store and owner filters apply together, and a filter keeps its choice
// until it is changed.
class GiftCampaignContactTest : public ProgrammeScreensTest
{
protected:
    GiftCampaignContact *open(json answer)
    {
        backend.on("GET", kCampaignPath, FakeResponse::json(std::move(answer)));
        auto *screen = push(new GiftCampaignContact(deps, 12));
        // EXPECT and not ASSERT, because GoogleTest's ASSERT macros return without a value and
        // cannot be used in a function that returns one.
        EXPECT_TRUE(waitUntil([&] { return screen->tableKind() == "table"; }));
        return screen;
    }

    // Column 0 is the running number and column 1 the name. value(1) gives an empty string for a
    // row that is too short instead of reading out of range.
    static QStringList names(GiftCampaignContact *screen)
    {
        QStringList out;
        for (int i = 0; i < screen->rows().size(); ++i)
            out << screen->rowCells(i).value(1);
        return out;
    }
};

} // namespace

TEST_F(GiftCampaignContactTest, RowsShowNumbersNamesMaskedPhonesAndItems)
{
    GiftCampaignContact *screen = open(giftRecipientsAnswer(twoGiftStores()));
    EXPECT_EQ(backend.lastRequest().rawQuery, "id_promotion_campaign=12");
    ASSERT_EQ(screen->rows().size(), 3);
    // The phone is cut to a star and its last three digits. The 5 is the sum of the quantities 2
    // and 3 that the detail lists below; without a phone the cell stays empty, without products
    // the count is 0.
    EXPECT_EQ(screen->rowCells(0), QStringList({"1", "Nguyễn Lan", "*567", "5"}));
    EXPECT_EQ(screen->rowCells(1), QStringList({"2", "Minh", "*912", "1"}));
    EXPECT_EQ(screen->rowCells(2), QStringList({"3", "lan anh", "", "0"}));

    // A tap unfolds one row; another closes it.
    screen->rows()[0]->tap();
    ASSERT_TRUE(screen->detail());
    QStringList lines;
    for (QLabel *label : screen->detail()->findChildren<QLabel *>())
        lines << label->text();
    // The expected day comes from giftDateOf itself, so the check does not depend on the format or
    // time zone it applies.
    const QString day = giftDateOf(1709630000);
    EXPECT_EQ(lines, QStringList({"Tên SP: Bình nước", "Số lượng: 2", "Ngày tặng: " + day,
                                  "Ghi chú: xanh", "Tên SP: Áo <i>mưa</i>", "Số lượng: 3",
                                  "Ngày tặng: " + day, "Ghi chú: Không có ghi chú"}));
    // Two products have one divider, so it stands between products and does not follow each one.
    EXPECT_EQ(screen->detail()->findChildren<QWidget *>("productDivider").size(), 1);
    // Row 0 is still open here, so this tap must move the detail. The second tap on the same row
    // closes it: -1 means that no row is open.
    screen->rows()[2]->tap();
    EXPECT_EQ(screen->openRow(), 2);
    screen->rows()[2]->tap();
    EXPECT_EQ(screen->openRow(), -1);
    EXPECT_EQ(screen->detail(), nullptr);
}

TEST_F(GiftCampaignContactTest, FiltersByNameStoreAndOwner)
{
    GiftCampaignContact *screen = open(giftRecipientsAnswer(twoGiftStores()));
    ASSERT_TRUE(screen->storeFilter());
    ASSERT_TRUE(screen->ownerFilter());
    EXPECT_EQ(screen->storeFilter()->itemText(0), "Tất cả cửa hàng");
    // The entry for all staff plus two recorders. Entry 0 is the "all" choice in both filters.
    EXPECT_EQ(screen->ownerFilter()->count(), 3);

    // The search ignores case and matches inside the name, so "LAN" finds both people.
    screen->searchField()->setText("LAN");
    EXPECT_EQ(names(screen), QStringList({"Nguyễn Lan", "lan anh"}));
    // Qt sends activated when a user picks an entry, not when code sets the index, so the test
    // emits it by hand.
    Q_EMIT screen->storeFilter()->activated(2); // Quận 7
    EXPECT_EQ(names(screen), QStringList({"lan anh"}));
    screen->clearSearch();
    EXPECT_EQ(screen->searchField()->text(), "");
    EXPECT_EQ(names(screen), QStringList({"Minh", "lan anh"})) << "the store stays chosen";

    // An owner hides every hand-out without a recorder; "all staff" shows them again.
    Q_EMIT screen->ownerFilter()->activated(2); // Lê Hà
    // The store is still Quận 7, which left Minh and lan anh. lan anh drops out now because that
    // hand-out has no recorder.
    EXPECT_EQ(names(screen), QStringList({"Minh"}));
    Q_EMIT screen->storeFilter()->activated(0);
    Q_EMIT screen->ownerFilter()->activated(0);
    EXPECT_EQ(names(screen).size(), 3);
    EXPECT_EQ(screen->rowCells(0).value(0), "1");
}

TEST_F(GiftCampaignContactTest, FiltersShowOnlyWhenTheyCanChoose)
{
    // An answer and whether the store and owner filters are expected for it.
    struct Case
    {
        const char *name;
        json answer;
        bool store;
        bool owner;
    };
    json noCreators = giftRecipientsAnswer(twoGiftStores());
    for (json &log : noCreators["data"][0]["process_log"])
        log["creator"] = nullptr;
    // The same store listed twice is still one store, so there is nothing to choose and its filter
    // stays away.
    const Case cases[] = {
        {"one store", giftRecipientsAnswer({twoGiftStores()[0], twoGiftStores()[0]}), false, true},
        {"no recorder", noCreators, true, false},
        {"no store", giftRecipientsAnswer(json::array()), false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        GiftCampaignContact *screen = open(c.answer);
        EXPECT_EQ(screen->storeFilter() != nullptr, c.store);
        EXPECT_EQ(screen->ownerFilter() != nullptr, c.owner);
        // Closes the screen before the next case opens its own; spin gives the event loop time to
        // finish that.
        navigator->maybePop();
        spin(20);
    }

    // An answer without campaigns and a failed request must end in different views.
    backend.on("GET", kCampaignPath, FakeResponse::json({{"data", json::array()}}));
    auto *empty = push(new GiftCampaignContact(deps, 12));
    ASSERT_TRUE(waitUntil([&] { return empty->tableKind() == "noData"; }));
    backend.on("GET", kCampaignPath, FakeResponse::json({{"message", "x"}}, 500));
    auto *failed = push(new GiftCampaignContact(deps, 12));
    ASSERT_TRUE(waitUntil([&] { return failed->tableKind() == "error"; }));
    EXPECT_EQ(failed->storeFilter(), nullptr);
}
