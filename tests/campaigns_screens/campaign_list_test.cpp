// The older campaign list: the first page after one placeholder card, cards with their counts
// fetched after their first frame (N / A on failure) and stored into the list without rebuilding
// a card, the status colours, searching, refreshing, paging on scroll and what closing leaves.
#include "campaign_screens_fixture.h"
#include "campaigns/screens/campaign_info_card.h"
#include "campaigns/screens/campaign_list.h"
#include "ui/lists/lazy_list_view.h"
#include "ui/motion/pull_to_refresh.h"
#include "ui/text_fields/search_text_field.h"
#include "ui/ui_test_support.h"

#include <QLineEdit>
#include <QScrollBar>
#include <QUrlQuery>

using namespace zara;
using namespace zara::campaigns;
using namespace zara::test;
using nlohmann::json;

namespace {

// Opens the real campaign list screen over a fake backend and checks what it shows, what it
// requests and what it leaves in the shared CampaignBloc. The list and the counts are answered
// separately: a card appears with the list's data, then asks for its own count, which is stored in
// the bloc. Tests therefore wait for the cards and their counts to settle before they compare
// labels or count requests. Replacing the list answer in mid-test is how a later search or reload
// gets a different result.
json campaign(int id, const char *name, json status, json count = nullptr)
{
    return {{"id", id},
            {"name", name},
            {"type", {{"id", 1}, {"name", "Gọi ra"}}},
            {"status", std::move(status)},
            {"template", {{"id", 4}, {"name", "Chăm sóc <b>VIP</b>"}, {"type", "Kịch bản"}}},
            {"count", std::move(count)},
            {"created_at", 1709630000},
            {"created_by", {{"id", 70}, {"full_name", "Trần Tú"}}},
            {"processed_at", 0},
            {"processed_by", {{"id", 71}, {"full_name", "Lê Hà"}}}};
}

json page(json data, int totalPage = 1)
{
    return {{"meta", {{"totalPage", totalPage}}}, {"data", std::move(data)}};
}

class CampaignListTest : public CampaignScreensTest
{
protected:
    static constexpr const char *kList = "/apiv2/campaign";
    static constexpr const char *kCount = "/apiv2/campaign/count";

    void SetUp() override
    {
        CampaignScreensTest::SetUp();
        // Campaign 1 counts 5 of 9; the others fail.
        backend.on("GET", kCount, [](const CapturedRequest &request) {
            // An exact comparison, since a search for the text "id=1" would also match ids such as
            // 101.
            if (request.rawQuery == "id=1")
                return FakeResponse::json({{"data", {{"success", 5}, {"total", 9}}}});
            return FakeResponse::empty(500);
        });
    }

    // The browsed pages, and the searches by keyword.
    void answerList(json first, json searched = json::array(), int delayMs = 0)
    {
        // Captures by value, because the handler is called long after this function has returned.
        backend.on("GET", kList, [=](const CapturedRequest &request) {
            const QUrlQuery query(QString::fromUtf8(request.rawQuery));
            // An absent keyword and a bare one both read as empty, so either gets the browsed
            // list.
            FakeResponse answer = FakeResponse::json(
                query.queryItemValue("keyword").isEmpty() ? page(first) : page(searched));
            answer.delayMs = delayMs;
            return answer;
        });
    }
    // The three differ where the cards do: a numeric status 8, the text "8", and a status 2 with a
    // count already in the list. The first two have no count, so a failed fetch leaves them
    // nothing to show.
    json threeCampaigns()
    {
        return {campaign(1, "Tết", {{"id", 8}, {"name", "Đã duyệt"}}),
                campaign(2, "Hè", {{"id", "8"}, {"name", "Chờ"}}),
                campaign(3, "Thu", {{"id", 2}, {"name", "Mới"}}, {{"success", 3}, {"total", 10}})};
    }
    // The QPointer turns null once the screen is deleted, which lets a test check that closing
    // really destroyed it.
    QPointer<CampaignList> open() { return push(new CampaignList(deps())); }
    bool countsSettle(CampaignList *screen, int cards)
    {
        return waitUntil([&] {
            const QList<CampaignInfoCard *> made = screen->cards();
            // Waits for the exact number of cards first, as an empty list would pass the loop
            // below at once. A failed fetch counts as settled too, or the cards answered with 500
            // would never finish.
            if (made.size() != cards)
                return false;
            for (CampaignInfoCard *card : made)
                if (!card->countSettled())
                    return false;
            return true;
        });
    }
};

} // namespace

TEST_F(CampaignListTest, OnePlaceholderThenCardsWhoseCountsLoadAfterTheirFirstFrame)
{
    // The delay keeps the list answer away while the placeholder is checked.
    answerList(threeCampaigns(), json::array(), 300);
    auto screen = open();
    EXPECT_EQ(screen->shimmerCount(), 1);
    EXPECT_TRUE(screen->cards().isEmpty());
    EXPECT_FALSE(screen->searchAction()->isVisible()) << "no search over an empty list";
    ASSERT_TRUE(countsSettle(screen, 3));
    EXPECT_EQ(screen->shimmerCount(), 0);
    // The pointers are kept to compare later, since a rebuilt card would have another address even
    // with the same text.
    const QList<CampaignInfoCard *> cards = screen->cards();
    EXPECT_EQ(cards[0]->nameLabel()->text(), "[1] - Tết");
    EXPECT_EQ(cards[0]->creatorLabel()->text(), "Trần Tú");
    EXPECT_EQ(cards[0]->processorLabel()->text(), "Lê Hà");
    EXPECT_EQ(cards[0]->typeLabel()->text(), "Gọi ra");
    EXPECT_EQ(cards[0]->createdLabel()->text(),
              QDateTime::fromSecsSinceEpoch(1709630000).toString("dd-MM-yyyy"));
    // A processing time of 0 is shown as the date of the epoch and not left blank.
    EXPECT_EQ(cards[0]->processedLabel()->text(),
              QDateTime::fromSecsSinceEpoch(0).toString("dd-MM-yyyy"));
    EXPECT_EQ(cards[0]->statusBadge()->text(), "Đã duyệt");
    // Status 8 is dark teal; "8" as text is grey.
    EXPECT_EQ(cards[0]->statusColour(), 0xFF138D75u);
    EXPECT_EQ(cards[1]->statusColour(), 0xFF777777u);
    EXPECT_EQ(cards[2]->statusColour(), 0xFFF0AD4Eu);
    // Fetched; failed over 0 and 0; failed over the listed 3 and 10.
    EXPECT_EQ(cards[0]->countArea()->text(), "5 / 9");
    EXPECT_EQ(cards[1]->countArea()->text(), "N / A");
    EXPECT_EQ(cards[2]->countArea()->text(), "3 / 10");
    // One count request for each of the three cards, the failed ones included.
    EXPECT_EQ(requestsTo(kCount), 3);
    // The count went into the list without rebuilding a card.
    const CampaignFields &fields = pagedFieldsOf(read<CampaignBloc>()->state());
    EXPECT_EQ(fields.items[0].count, (Count{5, 9}));
    // Storing a count changes the bloc's state. If the screen rebuilt its cards for that, the new
    // cards would fetch their counts again, so the same pointers and still three requests rule
    // this out.
    spin(50);
    EXPECT_EQ(screen->cards(), cards);
    EXPECT_EQ(requestsTo(kCount), 3);
    EXPECT_TRUE(screen->searchAction()->isVisible());

    // The persons' lines open their profiles.
    click(cards[0]->findChild<QWidget *>("campaignProcessor"));
    // Exactly one profile opens, that of processor 71 and not of creator 70.
    EXPECT_EQ(shell->profiles, QList<qint64>{71});
}

TEST_F(CampaignListTest, SearchShowsResultsOrItsEmptyMessageAndClearingRestoresTheList)
{
    answerList(threeCampaigns(), {campaign(3, "Thu", {{"id", 4}, {"name", "Xong"}})});
    auto screen = open();
    ASSERT_TRUE(countsSettle(screen, 3));
    EXPECT_FALSE(screen->searchField()->isVisible());
    // The button and the field take turns: opening the search hides the button that opened it.
    screen->searchAction()->click();
    EXPECT_TRUE(screen->searchField()->isVisible());
    EXPECT_FALSE(screen->searchAction()->isVisible());

    screen->searchField()->lineEdit()->setText("  thu ");
    // Typing alone is not relied on here; Return submits the text.
    keyClick(screen->searchField()->lineEdit(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return screen->shownCampaigns().size() == 1; }));
    EXPECT_EQ(screen->keyword(), "thu");
    // Looks through all requests and not just the last, because the card found by the search asks
    // for its count and that request may come later.
    EXPECT_TRUE(std::any_of(
        backend.requests().begin(), backend.requests().end(),
        [](const CapturedRequest &request) { return request.rawQuery == "page=1&keyword=thu"; }))
        << "the keyword goes trimmed";

    // Pull-to-refresh with a keyword searches again from its first page.
    const int lists = requestsTo(kList);
    screen->pullToRefresh()->refresh();
    ASSERT_TRUE(waitUntil([&] { return requestsTo(kList) == lists + 1; }));

    // A search that finds nothing: the message and a reload that searches again.
    answerList(threeCampaigns(), json::array());
    screen->search("không có");
    ASSERT_TRUE(waitUntil([&] { return screen->emptyView() != nullptr; }));
    EXPECT_EQ(screen->emptyMessage(), "Vui lòng kiểm tra lại thông tin hoặc tạo chiến dịch mới");
    const int before = requestsTo(kList);
    click(screen->reloadButton());
    ASSERT_TRUE(waitUntil([&] { return requestsTo(kList) == before + 1; }));
    // The last request can be used here because an empty result has no card that would ask for a
    // count. Only the plain letters at the start of the keyword are compared, which leaves the
    // encoding of the accented ones open.
    EXPECT_TRUE(backend.requests().constLast().rawQuery.contains("keyword=kh"));

    // Clearing restores the main list.
    screen->search("");
    // The three browsed campaigns come back although the last search was empty, and the empty
    // message goes.
    ASSERT_TRUE(waitUntil([&] { return screen->shownCampaigns().size() == 3; }));
    EXPECT_EQ(screen->emptyView(), nullptr);
}

TEST_F(CampaignListTest, ScrollingNearTheEndAsksForTheNextPageAndClosingClearsTheSearch)
{
    json many = json::array();
    // Thirty cards make the list long enough to scroll, and ids from 101 on keep them apart from
    // campaign 200 on the second page.
    for (int i = 1; i <= 30; ++i)
        many.push_back(campaign(100 + i, "Chiến dịch", {{"id", 3}, {"name", "Huỷ"}}));
    backend.on("GET", kList, [=](const CapturedRequest &request) {
        // The page is tested first, so only page 2 of the browsed list gets campaign 200. For page
        // 1 the equals sign tells a search from a load with a bare keyword.
        if (request.rawQuery.startsWith("page=2"))
            return FakeResponse::json(page({campaign(200, "Cuối", {{"id", 3}})}, 2));
        return FakeResponse::json(request.rawQuery.contains("keyword=")
                                      ? page({campaign(101, "Chiến dịch", {{"id", 3}})}, 1)
                                      : page(many, 2));
    });
    auto screen = open();
    ASSERT_TRUE(waitUntil([&] { return screen->shownCampaigns().size() == 30; }));
    QScrollBar *bar = screen->listArea()->verticalScrollBar();
    // Moving the bar to its end is what asks for page 2. No other call in the test loads it.
    bar->setValue(bar->maximum());
    ASSERT_TRUE(waitUntil([&] { return screen->shownCampaigns().size() == 31; }));
    // The new page is added at the end: 30 campaigns and then number 200.
    EXPECT_EQ(screen->shownCampaigns().constLast().id, 200);

    // Leaves one search result in the bloc, so that closing has something to clear.
    screen->search("chiến");
    ASSERT_TRUE(waitUntil([&] { return screen->shownCampaigns().size() == 1; }));
    popPage();
    // The screen must be gone before the bloc is examined, as closing it is what clears the
    // search. The spin below lets that take effect.
    ASSERT_FALSE(screen);
    spin(50);
    // The bloc belongs to the scope and not to the screen, so its state can still be read after
    // the screen is deleted.
    const CampaignFields &fields = pagedFieldsOf(read<CampaignBloc>()->state());
    EXPECT_TRUE(fields.searchItems.isEmpty());
    EXPECT_EQ(fields.items.size(), 31) << "the browsed list stays for the next opening";
}

TEST_F(CampaignListTest, AnEmptyListAsksForANewCampaignAndReloads)
{
    answerList(json::array());
    // Set before the screen opens, so that its texts appear in English.
    vietnamese = false;
    auto screen = open();
    ASSERT_TRUE(waitUntil([&] { return screen->emptyView() != nullptr; }));
    EXPECT_EQ(screen->emptyMessage(), "Please create a new campaign");
    EXPECT_FALSE(screen->searchAction()->isVisible());
    // The new answer must be in place before the click, because the reload asks the backend again.
    answerList(threeCampaigns());
    click(screen->reloadButton());
    EXPECT_TRUE(countsSettle(screen, 3));
}
