// The ZNS customer list as a person sees it, over the real list state machine and the fake
// backend: the rows and their icon rule, the one open details panel, the local search, the send
// and its refusal, the call, and the link question of select mode with what it leads to.
#include "campaign_screens_fixture.h"
#include "campaigns/call_list/customer_list_bloc.h"
#include "campaigns/screens/zns/zns_customer_item.h"
#include "campaigns/screens/zns/zns_customer_screen.h"
#include "campaigns/screens/zns/zns_screens.h"
#include "campaigns/zns/zns_customer_bloc.h"
#include "campaigns/zns/zns_send_calls.h"
#include "shared_screens/appbar_custom1.h"
#include "shared_screens/feature_placeholder.h"
#include "shared_screens/feature_screens.h"
#include "ui/dialogs/loading_dialog.h"
#include "ui/motion/pull_to_refresh.h"

#include <QGraphicsOpacityEffect>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QUrlQuery>

using namespace zara;
using namespace zara::campaigns;
using namespace zara::test;
using nlohmann::json;

namespace {

const QString kZnsList = QStringLiteral("/apiv2/v3/customer/get-customer-zns-connect-list");
const QString kZnsSend = QStringLiteral("/apisupport/send/customer-zns-connect");

// A null customerId or check leaves its key out of the row altogether instead of sending a JSON
// null, so callers can test rows where the server gives no customer or no send status.
json znsRow(qint64 stock, const char *name, const char *phone, json customerId, json check)
{
    json row = {{"id_campaign_phonestock", stock},
                {"contact_name", name},
                {"encrypted_phone", phone},
                {"campaign_name", "Tri ân khách hàng"}};
    if (!customerId.is_null())
        row["contact_info"] = {{"customer", {{"id_customer", customerId}}}};
    if (!check.is_null())
        row["checkZnsConnect"] = check;
    return row;
}

// The sender is fixed, which is why the details are expected to read "Phạm Thu" wherever a row
// carries a check. The errors default to an empty array, not to null.
json check(bool show, int current, int max, json errors = json::array())
{
    return {{"show", show},
            {"current_sent", current},
            {"max_sent", max},
            {"error", errors},
            {"sender", {{"full_name", "Phạm Thu"}}}};
}

class ZnsCustomerScreenTest : public CampaignScreensTest
{
protected:
    void SetUp() override
    {
        // The handler registered below captures the fixture and reads its fields when a request is
        // answered, so a test must fill firstPage, total and leadsOn before it opens the screen.
        CampaignScreensTest::SetUp();
        // Page 0 leads on to page 1, the last.
        backend.on("GET", kZnsList, [this](const CapturedRequest &request) {
            // A query without a page number also counts as page 0, because toInt gives 0 for an
            // empty string.
            const int page =
                QUrlQuery(QString::fromUtf8(request.rawQuery)).queryItemValue("page").toInt();
            json answer{{"data", page == 0 ? firstPage : json::array()},
                        {"meta", {{"total", total}}}};
            // Only page 0 can name a next page, and only with leadsOn set; page 1 answers with no
            // rows and an empty "next", which ends the paging.
            answer["meta"]["next"] = page == 0 && leadsOn ? "next" : "";
            return FakeResponse::json(answer);
        });
    }
    void TearDown() override
    {
        // Runs after each test, also those that install nothing. The factory installed in the last
        // test holds a reference to a local variable, so it must not outlive that test.
        ZnsScreens::uninstall();
        CampaignScreensTest::TearDown();
    }

    ZnsScreensDeps znsDeps()
    {
        ZnsScreensDeps made;
        made.zns = read<ZnsCustomerBloc>();
        made.customerList = read<CustomerListBloc>();
        made.send = RepositoryZnsSendCalls::over(repositories.read<SendZnsRepository>());
        made.shell = shell;
        made.vietnamese = vietnamese;
        return made;
    }
    // Pushes the screen and returns once its first load has ended in rows or in no data. The
    // QPointer turns null if the screen is destroyed, so a test can hold it past a pop.
    QPointer<ZnsCustomerScreen> open(ZnsCustomerScreen::Params params = {})
    {
        auto screen = push(new ZnsCustomerScreen(znsDeps(), std::move(params)));
        waitUntil([&] { return screen->listKind() != "loading"; });
        spin(20);
        return screen;
    }
    // Raw query strings of the list requests in the order they arrived. Their number doubles as a
    // count of loads, and their text shows the page and the cache flag.
    QList<QByteArray> listQueries() const
    {
        QList<QByteArray> queries;
        for (const CapturedRequest &request : backend.requests())
            if (request.path == kZnsList)
                queries << request.rawQuery;
        return queries;
    }
    QStringList names(const ZnsCustomerScreen &screen) const
    {
        QStringList shown;
        for (ZnsCustomerItem *row : screen.rows())
            shown << row->nameLabel()->text();
        return shown;
    }

    // What the fake server answers with. total is sent apart from the rows and need not match
    // their number.
    json firstPage = json::array();
    int total = 0;
    bool leadsOn = false;
};

} // namespace

TEST_F(ZnsCustomerScreenTest, RowsFollowTheIconRuleAndShowTheirDetailsOneAtATime)
{
    // Each row against the rule: equal counts, no CRM customer or a Zalo id make it passive.
    firstPage = {
        znsRow(1, "An <b>Lê</b>", "0912345678", 11, check(true, 1, 5)),
        znsRow(2, "Bình", "123", 12, check(false, 1, 5, {"\"Khách\" đã chặn tin"})),
        znsRow(3, "Chi", "0987654321", 13, check(true, 5, 5)),
        znsRow(4, "Dung", "0900000004", nullptr, check(true, 0, 5)),
        znsRow(5, "Em", "0900000005", 15, nullptr),
    };
    // Giang has a CRM customer and 0 of 5 messages sent, so this row would be active; only the
    // Zalo id added on the next line makes it passive.
    firstPage.push_back(znsRow(6, "Giang", "0900000006", 16, check(true, 0, 5)));
    firstPage.back()["contact_info"]["zalo"] = {{"social_id", "8812"}};
    total = 6;
    auto screen = open();
    ASSERT_EQ(screen->listKind(), "rows");
    EXPECT_EQ(screen->titleBar(), nullptr) << "list mode has no title bar";
    EXPECT_EQ(screen->totalLabel()->text(), "Tổng cộng: 6");
    ASSERT_EQ(screen->rows().size(), 6);
    EXPECT_EQ(names(*screen), (QStringList{"An <b>Lê</b>", "Bình", "Chi", "Dung", "Em", "Giang"}));
    // Plain text format makes the label show the tags in the name as typed instead of rendering
    // them as bold.
    EXPECT_EQ(screen->rows()[0]->nameLabel()->textFormat(), Qt::PlainText);
    // The label shows just the last four digits, 0912345678 giving 5678; a number as short as 123
    // shows nothing.
    EXPECT_EQ(screen->rows()[0]->phoneLabel()->text(), "5678");
    EXPECT_EQ(screen->rows()[1]->phoneLabel()->text(), "");

    // Passive means a picture stands in place of the send button; faded means the button is there
    // but carries a graphics effect. Bình has show false with 1 of 5 sent, so the button stays and
    // is faded. Chi has 5 of 5, so the counts are equal and the row is passive. Em has no check at
    // all and its counts read as 0 and 0, which are equal too.
    const struct
    {
        bool passive;
        bool faded;
    } expected[] = {{false, false}, {false, true}, {true, false},
                    {true, false},  {true, false}, {true, false}};
    for (int i = 0; i < 6; ++i) {
        ZnsCustomerItem *row = screen->rows()[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(row->znsButton() == nullptr, expected[i].passive);
        EXPECT_EQ(row->znsPicture() != nullptr, expected[i].passive);
        if (row->znsButton())
            EXPECT_EQ(row->znsButton()->graphicsEffect() != nullptr, expected[i].faded);
    }
    // A faded button sends nothing.
    screen->rows()[1]->znsButton()->click();
    // Gives a wrongly started request time to reach the backend; the single request counted next
    // is the list load.
    spin(50);
    EXPECT_EQ(backend.requests().size(), 1u);

    EXPECT_EQ(screen->rows()[0]->detailValues(),
              (QStringList{"Tri ân khách hàng", "Phạm Thu", "1/ 5 Tin nhắn",
                           "Có thể tiếp tục gửi tin Zns cho khách hàng này"}));
    // The server's error takes the place of the usual status line, with the double quotes around
    // the name removed.
    EXPECT_EQ(screen->rows()[1]->detailValues().last(), "Khách đã chặn tin");
    // Without a check the sender is empty and both counts are 0, yet the status still reads as
    // able to send.
    EXPECT_EQ(screen->rows()[4]->detailValues().mid(1),
              (QStringList{"", "0/ 0 Tin nhắn", "Có thể tiếp tục gửi tin Zns cho khách hàng này"}));

    // One panel open at a time; closing the open one leaves none.
    ZnsCustomerItem *first = screen->rows()[0];
    // Which row is open is kept statically, shared by the rows, so opening the second has to close
    // the first and expandedRow must follow.
    ZnsCustomerItem *second = screen->rows()[1];
    EXPECT_FALSE(first->details()->isVisible());
    first->nameArea()->click();
    EXPECT_TRUE(first->isExpanded());
    EXPECT_TRUE(first->details()->isVisible());
    second->nameArea()->click();
    EXPECT_FALSE(first->isExpanded());
    EXPECT_FALSE(first->details()->isVisible());
    EXPECT_EQ(ZnsCustomerItem::expandedRow(), second);
    second->nameArea()->click();
    EXPECT_EQ(ZnsCustomerItem::expandedRow(), nullptr);

    // The call dials the full number.
    first->callButton()->click();
    EXPECT_EQ(shell->dialled, QStringList{"0912345678"});
}

TEST_F(ZnsCustomerScreenTest, PagesSearchLocallyAndRefreshFromTheFirstPage)
{
    // Odd indexes are "Trần An" and even ones "Lê Bình", six of each, so a search for one name
    // halves the list.
    for (int i = 0; i < 12; ++i)
        firstPage.push_back(
            znsRow(i + 1, i % 2 ? "Trần An" : "Lê Bình", "0900000000", i + 100, check(true, 0, 5)));
    total = 13;
    leadsOn = true;
    auto screen = open();
    ASSERT_EQ(screen->rows().size(), 12);
    // Near the end the next page (page 1) is asked for once; it is the last.
    QScrollBar *bar = screen->listArea()->verticalScrollBar();
    // Without a scroll range the next line would move nothing and the second page would not be
    // asked for by scrolling.
    ASSERT_GT(bar->maximum(), 0);
    bar->setValue(bar->maximum());
    ASSERT_TRUE(waitUntil([&] { return listQueries().size() == 2; }));
    ASSERT_TRUE(waitUntil([&] { return !screen->moreSpinner() && screen->listKind() == "rows"; }));
    // Comparing the whole list also shows that page 1 was not asked for twice and that its empty
    // "next" led to no page 2.
    EXPECT_EQ(listQueries(),
              (QList<QByteArray>{"page=0&clearCache=false", "page=1&clearCache=false"}));

    // Typing filters the loaded rows, lower-cased and trimmed; clearing shows them all again.
    screen->searchField()->setText("  AN ");
    // "  AN " becomes "an", which matches the six "Trần An" rows and none of the others.
    ASSERT_TRUE(waitUntil([&] { return screen->rows().size() == 6; }));
    // The total follows the filter: it shows the 6 matches, not the 13 the server reported.
    EXPECT_EQ(screen->totalLabel()->text(), "Tổng cộng: 6");
    screen->searchField()->setText("zzz");
    ASSERT_TRUE(waitUntil([&] { return screen->listKind() == "noData"; }));
    EXPECT_EQ(screen->noDataLabel()->text(), "Không có dữ liệu nào");
    screen->clearSearch();
    ASSERT_TRUE(waitUntil([&] { return screen->rows().size() == 12; }));
    EXPECT_EQ(screen->searchField()->text(), "");

    // A pull to refresh starts over, asking the server to skip its cache.
    screen->pullToRefresh()->refresh();
    ASSERT_TRUE(waitUntil([&] { return listQueries().size() == 3; }));
    EXPECT_EQ(listQueries().last(), "page=0&clearCache=true");
    EXPECT_EQ(requestsTo(kZnsSend), 0);
}

TEST_F(ZnsCustomerScreenTest, ASendPostsTheCustomerAndARefusalReadsAsTheLimit)
{
    firstPage = {znsRow(41, "An", "0912345678", 901, check(true, 1, 5))};
    total = 1;
    // The handler below captures this by reference, so assigning a new value later changes the
    // next reply without registering again.
    json answer = {{"data", json::array()}};
    backend.on("POST", kZnsSend,
               [&](const CapturedRequest &) { return FakeResponse::json(answer); });
    auto screen = open();
    ASSERT_EQ(screen->rows().size(), 1);
    // An answer without "success" counts as sent: a toast, and the list loads again.
    screen->rows()[0]->znsButton()->click();
    EXPECT_EQ(toastTexts(), QStringList{"Thành công"});
    ASSERT_TRUE(waitUntil([&] { return listQueries().size() == 2; }));
    ASSERT_EQ(requestsTo(kZnsSend), 1);
    // Index 1 is the send: the first list load comes before it and the reload after it. The body
    // holds the customer id from contact_info, 901, not the row's stock id, 41.
    EXPECT_EQ(backend.requests()[1].json(), json({{"id_customer", 901}}));
    ASSERT_TRUE(waitUntil([&] { return screen->rows().size() == 1; }));
    // The two routes are the one below and this screen; a dialog left open would be a third.
    EXPECT_EQ(navigator->routes().size(), 2u) << "the processing dialog closed";

    // The toast expected next is the fixed limit text; the server's own "quota" is not shown.
    answer = {{"success", false}, {"errors", {"quota"}}};
    screen->rows()[0]->znsButton()->click();
    EXPECT_EQ(toastTexts(),
              QStringList{"Bạn đã đạt đến giới hạn gửi tin nhắn ZNS, vui lòng thử lại sau"});
    // Waits before counting, since a reload started by mistake would otherwise arrive after the
    // check.
    spin(50);
    EXPECT_EQ(listQueries().size(), 2) << "a refusal does not reload";
    EXPECT_EQ(navigator->routes().size(), 2u);

    // A failed request shows nothing and leaves no dialog.
    backend.on("POST", kZnsSend, FakeResponse::empty(500));
    screen->rows()[0]->znsButton()->click();
    EXPECT_TRUE(toastTexts(500).isEmpty());
    EXPECT_TRUE(waitUntil([&] { return navigator->routes().size() == 2u; }));
}

TEST_F(ZnsCustomerScreenTest, SelectModeAsksThenLinksAndClosesWithTrue)
{
    firstPage = {znsRow(1, "Nguyễn <i>Lan</i>", "0912345678", 55, check(true, 1, 5)),
                 znsRow(2, "Không mã", "0900000002", nullptr, check(true, 1, 5))};
    total = 2;
    // A start value the screen does not return, so the final check can tell a pop with true from
    // no pop at all.
    QVariant result = QStringLiteral("none");
    // Pushed by hand rather than through open(), because this test needs the value the route is
    // popped with. The parameters are the conversation id, its name and select mode.
    auto *page = new ZnsCustomerScreen(znsDeps(), {77, QStringLiteral("Zalo <b>Hà</b>"), true});
    auto pushing = navigator->push(new PageRoute(page));
    // The push finishes only when the page is popped, so the callback runs at the very end of the
    // test and writes to the local result.
    QCoro::connect(std::move(pushing), navigator, [&](const QVariant &popped) { result = popped; });
    QPointer<ZnsCustomerScreen> screen(page);
    ASSERT_TRUE(waitUntil([&] { return screen->rows().size() == 2; }));
    auto *title = screen->titleBar() ? screen->titleBar()->findChild<QLabel *>() : nullptr;
    ASSERT_TRUE(title);
    EXPECT_EQ(static_cast<AppbarCustom1 *>(screen->titleBar())->title()->text(), "Chọn khách hàng");

    // A row without a CRM customer offers no link; a tap never opens the details.
    screen->rows()[1]->nameArea()->click();
    spin(50);
    // Still two routes, so the tap opened no question dialog.
    EXPECT_EQ(navigator->routes().size(), 2u);
    EXPECT_FALSE(screen->rows()[1]->isExpanded());

    // "Không" leaves everything as it was.
    screen->rows()[0]->nameArea()->click();
    QWidget *question = dialog("ZnsLinkDialog");
    ASSERT_TRUE(question);
    const QString asked = question->findChild<QLabel *>("znsLinkQuestion")->text();
    // Both names must be escaped before they join the question text, or their tags would be taken
    // as markup.
    EXPECT_TRUE(asked.contains("Nguyễn &lt;i&gt;Lan&lt;/i&gt;")) << asked.toStdString();
    EXPECT_TRUE(asked.contains("Zalo &lt;b&gt;Hà&lt;/b&gt;"));
    EXPECT_TRUE(asked.startsWith("Bạn có muốn liên kết khách hàng"));
    ASSERT_TRUE(tapInDialog("ZnsLinkDialog", "znsLinkNo"));
    spin(30);
    EXPECT_TRUE(shell->links.isEmpty());

    // A refusal shows the server's errors and keeps the page.
    shell->linkAnswer = ZnsLinkAnswer{false, QStringLiteral("[Đã liên kết, 55]")};
    screen->rows()[0]->nameArea()->click();
    ASSERT_TRUE(tapInDialog("ZnsLinkDialog", "znsLinkYes"));
    EXPECT_EQ(toastTexts(), QStringList{"[Đã liên kết, 55]"});
    ASSERT_TRUE(screen);
    // The pair is conversation 77 and customer 55. The shell records the attempt even though it
    // was refused, and the earlier "Không" added nothing.
    EXPECT_EQ(shell->links, (QList<QPair<qint64, qint64>>{{77, 55}}));

    shell->linkAnswer = ZnsLinkAnswer{true, QString()};
    screen->rows()[0]->nameArea()->click();
    ASSERT_TRUE(tapInDialog("ZnsLinkDialog", "znsLinkYes"));
    EXPECT_EQ(toastTexts(), QStringList{"Thành công"});
    // The pointer turns null once the page is deleted, so this waits for the real close before the
    // result is read.
    ASSERT_TRUE(waitUntil([&] { return !screen; }));
    EXPECT_EQ(result, QVariant(true));
    EXPECT_EQ(navigator->routes().size(), 1u);
}

TEST_F(ZnsCustomerScreenTest, OpenedByNameInEitherModeOrAPlaceholderWithoutASession)
{
    bool session = true;
    // The factory reads the flag each time a screen is created, so changing it later affects the
    // next create. Empty dependencies stand for having no session.
    ZnsScreens::install([&](QWidget *) { return session ? znsDeps() : ZnsScreensDeps{}; });
    FeatureScreenArgs args;
    args.values = {{"conversation_id", 9}, {"conversation_name", "Lan"}, {"select", true}};
    // The widget is not pushed on the navigator here, so the test itself owns it and must delete
    // it.
    std::unique_ptr<QWidget> select(FeatureScreens::create("ZnsCustomerScreen", args));
    auto *picked = dynamic_cast<ZnsCustomerScreen *>(select.get());
    ASSERT_TRUE(picked);
    EXPECT_EQ(picked->params().conversationId, 9);
    EXPECT_EQ(picked->params().conversationName, "Lan");
    EXPECT_TRUE(picked->params().isSelectMode);
    // With no arguments the screen falls back to list mode, hence no title bar.
    std::unique_ptr<QWidget> list(FeatureScreens::create("ZnsCustomerScreen", {}));
    auto *listed = dynamic_cast<ZnsCustomerScreen *>(list.get());
    ASSERT_TRUE(listed);
    EXPECT_FALSE(listed->params().isSelectMode);
    EXPECT_EQ(listed->titleBar(), nullptr);

    session = false;
    // Same arguments as the first create, so the placeholder can only come from the empty
    // dependencies.
    std::unique_ptr<QWidget> none(FeatureScreens::create("ZnsCustomerScreen", args));
    EXPECT_TRUE(dynamic_cast<FeaturePlaceholder *>(none.get()));
}
