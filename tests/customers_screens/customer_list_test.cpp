// The customer list and picker: what it asks of the state machine while opened, scrolled and
// searched, what it shows for each answer, and where a tapped customer goes.
#include "customer_screens_fixture.h"
#include "customers/screens/customer_detail.h"
#include "customers/screens/customer_info_card.h"
#include "customers/screens/customer_list.h"
#include "customers/screens/customer_screens.h"
#include "shared_screens/my_dashboard_bottom_sheet.h"
#include "ui/lists/lazy_list_view.h"
#include "ui/scaffold/error_view.h"
#include "ui/scaffold/my_scaffold.h"
#include "ui/ui_test_support.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QUrlQuery>

using namespace zara;
using namespace zara::customers;
using namespace zara::test;
using json = nlohmann::json;

namespace {

// Serves numbered customers in pages and reads back the raw queries, so the tests can tell which
// page the list asked for and which customer a card stands for.
class CustomerListTest : public CustomerScreensTest
{
protected:
    // Pages of 20 customers, three pages; a keyword search finds nothing unless told.
    void serve(int pages = 3)
    {
        // The handler runs anew for each request. It takes pages by value but reaches searchHits
        // through this, so a test can change the number of hits after calling serve().
        backend.on("GET", "/apiv2/customer", [this, pages](const CapturedRequest &request) {
            const QUrlQuery query(QString::fromUtf8(request.rawQuery));
            const int page = query.queryItemValue("page").toInt();
            // Checked before pages, so a search is answered from searchHits even when the server
            // is set up to have no customers.
            if (query.hasQueryItem("keyword"))
                return FakeResponse::json(customerPage(1, searchHits, 1));
            if (pages == 0)
                return FakeResponse::json({{"meta", {{"totalPage", 0}}}, {"data", json::array()}});
            // Ids run on across pages: page 1 starts at 1, page 2 at (2 - 1) * 20 + 1 = 21 and
            // page 3 at 41. On page 1 the card at index n therefore has id n + 1.
            return FakeResponse::json(customerPage((page - 1) * 20 + 1, 20, pages));
        });
    }

    // In the order the requests arrived, and complete since the last clearRequests().
    QStringList pagesAsked() const
    {
        QStringList asked;
        for (const CapturedRequest &request : backend.requests())
            asked << QString::fromUtf8(request.rawQuery);
        return asked;
    }

    CustomerList *openList(CustomerList::Options options = {})
    {
        auto *list = new CustomerList(deps(), std::move(options));
        open(list);
        return list;
    }

    void tap(QWidget *widget)
    {
        click(widget, QPoint(4, widget->height() / 2));
        // Lets a route opened by the tap take its place before the caller counts the routes.
        spin(40);
    }

    int searchHits = 0;
};

} // namespace

TEST_F(CustomerListTest, AsksForPage1ThenForMoreWithin2048PxOfTheEnd)
{
    serve();
    // Replaces the paging handler just registered by a page 1 that takes 300 ms, long enough to
    // see the placeholder card.
    backend.on("GET", "/apiv2/customer", FakeResponse::json(customerPage(1, 20, 3)).after(300));
    CustomerList *list = openList();
    ASSERT_TRUE(backend.waitForRequests(1));
    EXPECT_EQ(pagesAsked(), QStringList{"page=1"});
    EXPECT_EQ(list->shimmerCount(), 1) << "one placeholder card while page 1 loads";
    EXPECT_TRUE(list->cards().isEmpty());
    ASSERT_TRUE(waitUntil([&] { return list->cards().size() == 20; }));
    EXPECT_EQ(list->shimmerCount(), 0);
    saveScreenshot(&window, QStringLiteral("customer_list"));

    // Brings the paging handler back; the fixed answer would return customers 1 to 20 for page 2
    // as well.
    serve();
    backend.clearRequests();
    QScrollBar *bar = list->listArea()->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    ASSERT_LT(bar->maximum(), 2048) << "one page: any move stands within 2048 px of the end";
    // Moving by a single pixel is enough to make the scroll bar report a change, and so to make
    // the list look at its distance from the end.
    bar->setValue(1);
    ASSERT_TRUE(backend.waitForRequests(1));
    EXPECT_EQ(pagesAsked(), QStringList{"page=2"});
    ASSERT_TRUE(waitUntil([&] { return list->rowCount() == 40; }));
    EXPECT_LT(list->cards().size(), 40) << "cards are made only near the viewport";
    // The new rows must be laid out before the longer scroll range is read below.
    spin(50);

    backend.clearRequests();
    // Without this much range the next position would fall below 0 and be clamped to the top,
    // which would not test the intended distance.
    ASSERT_GT(bar->maximum(), 2048 + 100);
    // Leaves 2148 px to the end, just outside the limit of 2048; the later move to 2000 px falls
    // inside it and asks for page 3.
    bar->setValue(bar->maximum() - 2048 - 100);
    spin(100);
    EXPECT_TRUE(backend.requests().isEmpty()) << "further than 2048 px from the end";
    bar->setValue(bar->maximum() - 2000);
    ASSERT_TRUE(backend.waitForRequests(1));
    EXPECT_EQ(pagesAsked(), QStringList{"page=3"});
}

TEST_F(CustomerListTest, EmptyViewsSayWhyAndTheSearchFieldNeedsCustomers)
{
    serve(0);
    CustomerList *list = openList({true, [](const Customer &) {}, nullptr});
    ASSERT_TRUE(waitUntil([&] { return list->emptyView() != nullptr; }));
    auto *empty = static_cast<ErrorView *>(list->emptyView());
    EXPECT_EQ(empty->messageLabel()->text(), "Vui lòng tạo khách hàng mới");
    EXPECT_FALSE(list->searchField()->isVisible()) << "no customers: no search, even picking";

    // The answer has to change before the reload button is clicked, or the list would come back
    // empty again.
    serve();
    backend.clearRequests();
    auto *reload = list->emptyView()->findChild<QWidget *>("CustomerReload");
    ASSERT_NE(reload, nullptr);
    click(reload);
    ASSERT_TRUE(waitUntil([&] { return list->cards().size() == 20; }));
    // Only the first query is compared, so a further page loaded afterwards doesn't matter.
    EXPECT_EQ(pagesAsked().first(), "page=1");
    EXPECT_TRUE(list->searchField()->isVisible());

    // A search that finds nothing names the search in its message; clearing it shows the list.
    list->searchField()->lineEdit()->setText(QStringLiteral("  zz "));
    // Setting the text alone doesn't stand for a submitted search; the Return key does. The blanks
    // around the word are trimmed, so "  zz " is kept and sent as "zz".
    keyClick(list->searchField()->lineEdit(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return list->emptyView() != nullptr; }));
    EXPECT_EQ(list->keyword(), "zz");
    EXPECT_EQ(static_cast<ErrorView *>(list->emptyView())->messageLabel()->text(),
              "Vui lòng kiểm tra lại thông tin hoặc tạo khách hàng mới");
    EXPECT_TRUE(backend.lastRequest().rawQuery.contains("keyword=zz"));

    // Takes effect on the next request without another serve(). The handler doesn't look at the
    // keyword itself, so "an" gets three customers where "zz" got none.
    searchHits = 3;
    list->searchField()->lineEdit()->setText(QStringLiteral("an"));
    keyClick(list->searchField()->lineEdit(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return list->cards().size() == 3; }));
}

TEST_F(CustomerListTest, PickerHandsBackTheTappedCustomerAndOpensNothing)
{
    serve();
    std::vector<Customer> chosen;
    CustomerList *list =
        openList({true, [&](const Customer &customer) { chosen.push_back(customer); }, nullptr});
    ASSERT_TRUE(waitUntil([&] { return list->cards().size() == 20; }));
    EXPECT_TRUE(list->searchField()->isVisible()) << "picking offers the search at once";
    const size_t routes = navigator->routes().size();

    // Index 2 on page 1 is customer 3. Both taps, on the phone row and on the card, must hand back
    // that same customer.
    CustomerInfoCard *card = list->cards().at(2);
    tap(card->phoneRow());
    tap(card);
    ASSERT_EQ(chosen.size(), 2u);
    EXPECT_EQ(chosen[0].id, 3);
    EXPECT_EQ(chosen[1].id, 3);
    EXPECT_TRUE(shell->calls.empty()) << "the phone row does not call in the picker";
    EXPECT_EQ(navigator->routes().size(), routes);
}

TEST_F(CustomerListTest, ListModeOpensTheDetailOnlyWithTheRightAndOffersAddOnlyWithItsOwn)
{
    serve();
    // The detail page opened further down reads its customer again, so its path needs an answer.
    backend.on("GET", "/apiv2/customer/info", FakeResponse::json(customerJson(3)));
    permissions.viewCustomer = false;
    permissions.createCustomer = false;
    CustomerList *list = openList();
    ASSERT_TRUE(waitUntil([&] { return list->cards().size() == 20; }));
    EXPECT_EQ(list->addButton(), nullptr);
    const size_t routes = navigator->routes().size();
    tap(list->cards().at(2));
    EXPECT_EQ(navigator->routes().size(), routes) << "no viewCustomer: the tap does nothing";

    // The list is not reopened: deps() passes a function that reads permissions at the time of
    // asking, so an open list follows the change at the next tap.
    permissions.viewCustomer = true;
    tap(list->cards().at(2));
    ASSERT_EQ(navigator->routes().size(), routes + 1);
    auto *detail = static_cast<CustomerDetail *>(topScreen(navigator, "CustomerDetail"));
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->shownCustomer()->id, 3);

    permissions.createCustomer = true;
    CustomerList *second = openList();
    // deps() gives both lists the same bloc, so the second may already find loaded customers
    // there; hence at least 20 instead of exactly 20.
    ASSERT_TRUE(waitUntil([&] { return second->cards().size() >= 20; }));
    EXPECT_NE(second->addButton(), nullptr);
}

TEST_F(CustomerListTest, TheDashboardsPickerSheetIsTheListInPickerMode)
{
    serve();
    // The sheet is opened through a static call that takes no deps, so the screens get them from
    // this installed function. It captures the fixture and must therefore be removed before the
    // fixture goes, which the last line of the test does.
    CustomerScreens::install([this] { return deps(); });
    std::vector<QVariant> picked;
    MyDashboardBottomSheet::showCustomerList(
        navigator, [&](const QVariant &customer) { picked.push_back(customer); });
    spin(100);
    auto *list = static_cast<CustomerList *>(topScreen(navigator, "CustomerList"));
    ASSERT_NE(list, nullptr) << "no placeholder any more";
    ASSERT_TRUE(waitUntil([&] { return list->rowCount() >= 20; }));
    auto *frame = list->findChild<MyScaffold *>();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->titleBar(), nullptr) << "no title bar in the sheet";
    // The draggable sheet hands a tap to whatever card lies under the pointer: any listed
    // customer comes back, as a customer record.
    const size_t routes = navigator->routes().size();
    tap(list->cards().at(1));
    ASSERT_EQ(picked.size(), 1u);
    // The dashboard's callback carries a plain QVariant, so the type inside is checked before the
    // value is taken out.
    ASSERT_TRUE(picked[0].canConvert<Customer>());
    EXPECT_GE(picked[0].value<Customer>().id, 1);
    // With page 1 or pages 1 and 2 loaded, the ids lie between 1 and 40.
    EXPECT_LE(picked[0].value<Customer>().id, 40);
    EXPECT_EQ(navigator->routes().size(), routes) << "the caller closes the sheet";
    CustomerScreens::uninstall();
}
