// The purchase-history screens over the real state machine and repository and the fake backend:
// the first fetch, the two searches (digits only, never an empty phone, disabled while running),
// the rows and the lines of a purchase.
#include "orders/screens/search_order_screen.h"
#include "orders/search_order/search_order_bloc.h"
#include "orders/search_order/search_order_repository.h"
#include "platform/http/http_client.h"
#include "support/async.h"
#include "support/fake_backend.h"
#include "ui/navigation/navigator.h"
#include "ui/navigation/page_route.h"
#include "ui/text/plain_label.h"
#include "ui/theme/app_fonts.h"
#include "ui/ui_test_support.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace zara;
using namespace zara::orders;
using namespace zara::test;
using nlohmann::json;

namespace {

const QString kPath = QStringLiteral("/apiv2/daruvoda/search/order");

// Builds an answer whose receipt i holds i lines, so HD001 has one line and HD003 has three. The
// unequal counts let a test notice a row that shows the count of another receipt. Line j is priced
// at 1250000 * (j + 1), which gives the two lines of HD002 the amounts 1250000 and 2500000.
json purchasesAnswer()
{
    json details = json::array();
    for (int i = 1; i <= 3; ++i) {
        json items = json::array();
        for (int j = 0; j < i; ++j)
            items.push_back({{"order_code", "SP" + std::to_string(j + 1)},
                             {"item_name", "Váy hoa nhí " + std::to_string(j + 1)},
                             {"quantity", j + 1},
                             {"sales", 1250000 * (j + 1)}});
        details.push_back({{"receipt_id", "HD00" + std::to_string(i)},
                           {"order_date", "2024-05-0" + std::to_string(i)},
                           {"items", items}});
    }
    return {{"meta", {{"next", nullptr}}},
            {"data", {{"customer_name", "Lan"}, {"purchase_details", details}}}};
}

// Puts the screen in a shown window on top of a real navigator, with a real client talking to the
// fake backend. A test registers its answer first and then calls open(), because opening the
// screen already sends a request.
class SearchOrderScreenTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        AppFonts::load();
        // This switch is static and outlives the fixture, so TearDown sets it back to false for
        // the tests that follow.
        Navigator::setInstantTransitions(true);
        HttpClientOptions options;
        options.caCertificates = backend.caCertificates();
        options.receiveTimeout = std::chrono::seconds(10);
        http = std::make_shared<HttpClient>(options);
        // The address is asked for through a callback, so the repository gets whatever the backend
        // reports when the callback runs.
        bloc = std::make_shared<SearchOrderBloc>(std::make_shared<SearchOrderRepositoryImp>(
            http, ApiBaseUrl([this]() -> std::optional<QString> { return backend.address(); })));
        auto *layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        Navigator::Options navigation;
        // Whatever route is asked for, the same plain page is built; the screen under test is
        // pushed separately in open().
        navigation.onGenerateRoute = [](const RouteSettings &) {
            return new PageRoute(new PlainLabel(QStringLiteral("Khách hàng")));
        };
        navigator = new Navigator(navigation);
        // Adding the navigator to the layout makes the window its parent, so the window deletes it
        // and the raw pointer must not be deleted by a test.
        layout->addWidget(navigator);
        window.resize(430, 932);
        // The window has to be visible, or the hasFocus() checks on the input fields could not
        // succeed.
        window.show();
        spin(20);
    }
    void TearDown() override { Navigator::setInstantTransitions(false); }

    // Pushes the screen and returns once its first fetch has ended. Failures are reported with
    // EXPECT because the fatal ASSERT macros cannot be used in a function that returns a value.
    SearchOrderScreen *open(bool vietnamese = true)
    {
        auto *screen = new SearchOrderScreen(QStringLiteral("0901234567"), QStringLiteral("Zara"),
                                             bloc, vietnamese);
        auto pushing = navigator->push(new PageRoute(screen));
        // The task from push() gets an empty continuation, so the test goes on without awaiting
        // it.
        QCoro::connect(std::move(pushing), navigator, [](const QVariant &) {});
        // The request is awaited before the spinner is checked, so a result kind read before the
        // fetch began cannot end the wait too early.
        EXPECT_TRUE(backend.waitForRequests(1));
        EXPECT_TRUE(waitUntil([&] { return screen->resultKind() != QLatin1String("spinner"); }));
        return screen;
    }

    // The raw queries of the requests so far.
    QList<QByteArray> queries() const
    {
        QList<QByteArray> list;
        for (const auto &request : backend.requests())
            list << request.rawQuery;
        return list;
    }

    // Members are destroyed in reverse order: the window and its widgets go first, then the state
    // machine and the client, and last the backend, which the address callback still refers to.
    FakeBackend backend;
    std::shared_ptr<HttpClient> http;
    std::shared_ptr<SearchOrderBloc> bloc;
    QWidget window;
    Navigator *navigator = nullptr;
};

} // namespace

TEST_F(SearchOrderScreenTest, FirstFetchListsReceiptsWithTheirLineCountsAndALineOpensItsAmounts)
{
    backend.on("GET", kPath, FakeResponse::json(purchasesAnswer()));
    SearchOrderScreen *screen = open();
    // The first fetch sends searchTerm without an equals sign, while a search with an empty text
    // sends "searchTerm=".
    EXPECT_EQ(queries(), (QList<QByteArray>{"phone=0901234567&brand=Zara&searchTerm&page=0"}));
    ASSERT_EQ(screen->resultKind(), QStringLiteral("rows"));
    const auto rows = screen->rows();
    // Fatal, because rows[1] is read further down.
    ASSERT_EQ(rows.size(), 3);
    QStringList shown;
    for (SearchOderDetail *row : rows)
        shown << row->findChild<QPushButton *>(QStringLiteral("receiptButton"))->text() + " " +
                     row->findChild<QLabel *>(QStringLiteral("lineCount"))->text() + " " +
                     row->findChild<QLabel *>(QStringLiteral("orderDate"))->text();
    EXPECT_EQ(shown, (QStringList{"1. HD001 1 2024-05-01", "2. HD002 2 2024-05-02",
                                  "3. HD003 3 2024-05-03"}));

    // The second row is HD002, whose two lines must appear as 1.250.000 đ and 2.500.000 đ.
    rows[1]->findChild<QPushButton *>(QStringLiteral("receiptButton"))->click();
    spin(60);
    auto *detail = navigator->findChild<OrderDetail *>();
    ASSERT_TRUE(detail);
    QStringList sales;
    for (auto *label : detail->findChildren<QLabel *>(QStringLiteral("lineSales")))
        sales << label->text();
    EXPECT_EQ(sales, (QStringList{"1.250.000 đ", "2.500.000 đ"}));
}

TEST_F(SearchOrderScreenTest, PhoneSearchKeepsDigitsAndNeverSendsAnEmptyPhone)
{
    // An answer without purchases gives the "noData" result, unlike a failed request, which gives
    // "rows" with no rows in it.
    backend.on("GET", kPath, FakeResponse::json(json::object()));
    SearchOrderScreen *screen = open(false);
    EXPECT_EQ(screen->resultKind(), QStringLiteral("noData"));
    EXPECT_EQ(screen->findChild<QLabel *>(QStringLiteral("noData"))->text(),
              QStringLiteral("No data"));
    // Drops the first fetch, so the emptiness check below counts only what the key and the button
    // cause.
    backend.clearRequests();

    // Enter and the button on an empty phone send nothing; the button focuses the input.
    keyClick(screen->phoneField(), Qt::Key_Return);
    screen->phoneButton()->click();
    // Leaves time for a wrongly sent request to arrive before the list is found empty.
    spin(100);
    EXPECT_TRUE(backend.requests().isEmpty());
    EXPECT_TRUE(screen->phoneField()->hasFocus());

    keyClicks(screen->phoneField(), QStringLiteral("09a8-7"));
    EXPECT_EQ(screen->phoneField()->text(), QStringLiteral("0987"));
    // Text set by code is filtered like typed text: the plus sign and the space go, and 84912
    // stays.
    screen->phoneField()->setText(QStringLiteral("+84 912"));
    EXPECT_EQ(screen->phoneField()->text(), QStringLiteral("84912"));
    keyClick(screen->phoneField(), Qt::Key_Return);
    ASSERT_TRUE(backend.waitForRequests(1));
    // The typed number replaces the phone the screen was opened with, while the brand stays.
    EXPECT_EQ(queries().last(), QByteArray("phone=84912&brand=Zara&searchTerm=&page=0"));
}

TEST_F(SearchOrderScreenTest, ContentSearchUsesTheOpenedPhoneAndIsDisabledWhileItRuns)
{
    backend.on("GET", kPath, FakeResponse::json(json::object()));
    SearchOrderScreen *screen = open();
    backend.clearRequests();
    // The answer now takes 400 ms, which leaves time to observe the disabled buttons and the
    // spinner.
    backend.on("GET", kPath, FakeResponse::json(purchasesAnswer()).after(400));

    // The button on an empty field only focuses it; Enter sends the empty text.
    screen->contentButton()->click();
    spin(50);
    EXPECT_TRUE(backend.requests().isEmpty());
    EXPECT_TRUE(screen->contentField()->hasFocus());
    keyClick(screen->contentField(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return !screen->contentButton()->isEnabled(); }));
    EXPECT_FALSE(screen->phoneButton()->isEnabled());
    EXPECT_EQ(screen->resultKind(), QStringLiteral("spinner"));
    // While it runs, another search sends nothing.
    screen->contentField()->setText(QStringLiteral("váy"));
    keyClick(screen->contentField(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return screen->resultKind() == QLatin1String("rows"); }));
    EXPECT_TRUE(screen->contentButton()->isEnabled());
    screen->contentButton()->click();
    ASSERT_TRUE(backend.waitForRequests(2));
    // Exactly two requests show that the Enter pressed during the search was dropped and not
    // queued. The second one comes from the click after the rows arrived, with "á" sent as its
    // UTF-8 bytes C3 A1.
    EXPECT_EQ(queries(),
              (QList<QByteArray>{"phone=0901234567&brand=Zara&searchTerm=&page=0",
                                 "phone=0901234567&brand=Zara&searchTerm=v%C3%A1y&page=0"}));
}

// A 500 answer ends the spinner and gives the "rows" result with no rows, and the "noData" label
// is not created either.
TEST_F(SearchOrderScreenTest, AFailedSearchLeavesTheListEmptyWithoutAMessage)
{
    backend.on("GET", kPath, FakeResponse::json({{"message", "down"}}, 500));
    SearchOrderScreen *screen = open();
    EXPECT_EQ(screen->resultKind(), QStringLiteral("rows"));
    EXPECT_TRUE(screen->rows().isEmpty());
    EXPECT_FALSE(screen->findChild<QLabel *>(QStringLiteral("noData")));
}
