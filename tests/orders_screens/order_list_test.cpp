// The order list over the real order state machine and the fake backend: page 1 at opening,
// further pages inside the 2048 px zone with a shimmer while one loads, the search and its empty
// view, pull-to-refresh, the create button by permission, the search dropped when the list is
// taken away; and the note history sheet of an order.
#include "orders/screens/order_info_card.h"
#include "orders/screens/order_list.h"
#include "orders/screens/order_notes.h"
#include "orders_screens_fixture.h"
#include "shared_screens/my_dashboard_bottom_sheet.h"
#include "ui/lists/lazy_list_view.h"
#include "ui/motion/pull_to_refresh.h"
#include "ui/scaffold/error_view.h"
#include "ui/text_fields/search_text_field.h"
#include "ui/ui_test_support.h"

#include <QLabel>
#include <QUrlQuery>

using namespace zara;
using namespace zara::orders;
using namespace zara::orders::order_list;
using namespace zara::test;
using nlohmann::json;

namespace {

// Answers the order list's requests from small generated pages and checks what the list shows
// against what it asked for. A handler can look at the page or keyword of each request, so one
// registration serves several pages or searches. The list reads its orders from the shared state
// machine in deps, which outlives it, and that is why leaving the list has to clean up its search.
// The note history is checked both through a click on a card and on a sheet built directly.
constexpr const char *kOrdersPath = "/apiv2/order";

// The fields follow from the id, so a card can be traced to its order: order 7 has code DH7, a
// total of 70000, status 7 % 8 = 7 and the note "Ghi chú 7" before the older one.
json listedOrder(int id)
{
    return {{"id_order", id},
            {"id_customer", 900 + id},
            {"customer_name", "Khách " + std::to_string(id)},
            {"code", "DH" + std::to_string(id)},
            {"currency", "VND"},
            {"total_price_tax", 10000 * id},
            {"status", {{"id", id % 8}, {"name", "Trạng thái"}}},
            {"noteHistory", {{{"note", "Ghi chú " + std::to_string(id)}}, {{"note", "cũ"}}}}};
}

// Ids run on from firstId: orderPage(4, 2, 2, 2) holds orders 4 and 5. Starting from json::array()
// matters for a count of 0, because a default json value would be sent as null and not as an empty
// list.
json orderPage(int firstId, int count, int page, int totalPages)
{
    json data = json::array();
    for (int i = 0; i < count; ++i)
        data.push_back(listedOrder(firstId + i));
    return {{"meta", {{"page", page}, {"totalPage", totalPages}}}, {"data", data}};
}

QString queryValue(const CapturedRequest &request, const char *key)
{
    // Form encoding: a space travels as "+".
    QString raw = QString::fromUtf8(request.rawQuery);
    // This has to come before the decoding, because QUrlQuery leaves a plus sign as it is. A plus
    // that belongs to the text arrives as %2B and is not touched. A missing key gives an empty
    // string.
    raw.replace(QLatin1Char('+'), QStringLiteral("%20"));
    return QUrlQuery(raw).queryItemValue(QString::fromLatin1(key), QUrl::FullyDecoded);
}

class OrderListTest : public OrdersScreensTest
{
protected:
    OrderList *open() { return push(new OrderList(deps, unitSx(), unitSy())); }
};

TEST_F(OrderListTest, LoadsPagesInsideTheZoneWithAShimmerWhileOneLoads)
{
    backend.on("GET", QString::fromLatin1(kOrdersPath), [](const CapturedRequest &request) {
        const int page = queryValue(request, "page").toInt();
        if (page == 1)
            return FakeResponse::json(orderPage(1, 3, 1, 2));
        // The delay keeps the second page on its way long enough to see the state in between:
        // three cards and a fourth row, the shimmer. Once it has arrived there are five cards in
        // five rows.
        return FakeResponse::json(orderPage(4, 2, 2, 2)).after(500);
    });
    OrderList *list = open();
    // Three cards fit in far less than 2048 px: the next page is asked for at once.
    EXPECT_TRUE(waitUntil([&] { return list->cardCount() == 3 && list->rowCount() == 4; }, 5000))
        << list->cardCount() << " " << list->rowCount();
    EXPECT_TRUE(waitUntil([&] { return list->cardCount() == 5 && list->rowCount() == 5; }, 5000));
    // Waiting for silence before counting makes sure that a repeated request for page 2, or one
    // for a page 3 beyond the total of 2, would be in the list.
    EXPECT_TRUE(backend.waitUntilQuiet());
    QStringList pages;
    for (const CapturedRequest &request : backend.requests())
        pages << queryValue(request, "page");
    EXPECT_EQ(pages, (QStringList{"1", "2"}));
    ASSERT_NE(list->createButton(), nullptr);
    EXPECT_EQ(list->shownOrders().first().code, QStringLiteral("DH1"));
}

TEST_F(OrderListTest, SearchesRefreshesAndDropsTheSearchWhenItLeaves)
{
    // One handler plays three cases: DH2 finds a single order, another keyword finds none, and no
    // keyword gives the normal list of three.
    backend.on("GET", QString::fromLatin1(kOrdersPath), [](const CapturedRequest &request) {
        const QString keyword = queryValue(request, "keyword");
        if (keyword == QStringLiteral("DH2"))
            return FakeResponse::json(orderPage(2, 1, 1, 1));
        if (!keyword.isEmpty())
            return FakeResponse::json(orderPage(1, 0, 1, 1));
        return FakeResponse::json(orderPage(1, 3, 1, 1));
    });
    OrderList *list = open();
    ASSERT_TRUE(waitUntil([&] { return list->cardCount() == 3; }, 5000));
    EXPECT_FALSE(list->searchField()->isVisible());
    click(list->searchIcon());
    EXPECT_TRUE(list->searchField()->isVisible());
    // The handler compares the keyword exactly, so a single card appears only if the blanks around
    // it were removed before sending.
    list->search(QStringLiteral(" DH2 "));
    EXPECT_TRUE(waitUntil([&] { return list->cardCount() == 1; }, 5000));
    EXPECT_EQ(list->shownOrders().first().id, 2);
    list->search(QStringLiteral("không có"));
    EXPECT_TRUE(waitUntil([&] { return list->emptyView()->isVisible(); }, 5000));
    EXPECT_EQ(list->emptyView()->messageLabel()->text(),
              QStringLiteral("Please check the information again or create a new order"));

    // A refresh with a keyword runs the search again; without one it reloads page 1.
    backend.clearRequests();
    list->refresh();
    EXPECT_TRUE(backend.waitForRequests(1));
    EXPECT_EQ(queryValue(backend.lastRequest(), "keyword"), QStringLiteral("không có"));
    list->search(QString());
    EXPECT_TRUE(waitUntil([&] { return list->cardCount() == 3; }, 5000));
    backend.clearRequests();
    list->pullToRefresh()->refresh();
    EXPECT_TRUE(backend.waitForRequests(1));
    EXPECT_EQ(queryValue(backend.lastRequest(), "page"), QStringLiteral("1"));
    EXPECT_TRUE(waitUntil([&] { return !list->pullToRefresh()->isWaiting(); }, 5000));

    // A search is started once more so that the state holds search results when the list goes
    // away.
    list->search(QStringLiteral("DH2"));
    EXPECT_TRUE(waitUntil([&] { return list->cardCount() == 1; }, 5000));
    // Deleting runs the destructor at once. The state machine lives on in deps, and there the
    // search has to give way to the loaded state with no search items.
    delete list;
    EXPECT_TRUE(
        waitUntil([&] { return std::holds_alternative<OrderLoaded>(deps.orders->state()); }, 3000));
    EXPECT_TRUE(pagedFieldsOf<Order>(deps.orders->state()).searchItems.isEmpty());
}

TEST_F(OrderListTest, WithoutTheRightHasNoCreateButtonAndOpensTheNoteHistory)
{
    // The right is withdrawn before the list is made. The button is then not created at all, so
    // the pointer is null and not merely a hidden widget.
    mayCreateOrder = false;
    backend.on("GET", QString::fromLatin1(kOrdersPath), FakeResponse::json(orderPage(7, 1, 1, 1)));
    OrderList *list = open();
    ASSERT_TRUE(waitUntil([&] { return list->cardCount() == 1; }, 5000));
    EXPECT_EQ(list->createButton(), nullptr);
    // The lazy list builds its cards while events run, so the card is searched for after a pause.
    spin(50);
    auto *card = list->list()->findChild<OrderInfoCard *>();
    ASSERT_NE(card, nullptr);
    click(card->noteBlock());
    OrderNotes *notes = nullptr;
    EXPECT_TRUE(waitUntil(
        [&] {
            notes = window.findChild<OrderNotes *>();
            return notes && notes->isVisible();
        },
        3000));
    ASSERT_NE(notes, nullptr);
    EXPECT_EQ(notes->shownNotes(), (QStringList{"Ghi chú 7", "cũ"}));
}

// The sheet is built on the stack with no navigator and without a route, since only its content
// matters here. The case with markup must come back unchanged, tags included, because notes are
// plain text.
TEST_F(OrderListTest, NotesSheetShowsEveryNoteOrNoNote)
{
    struct Case
    {
        QStringList notes;
        bool empty;
        QStringList shown;
    };
    const Case cases[] = {
        {{}, true, {}},
        {{""}, true, {}},
        {{"a", ""}, false, {"a", ""}},
        {{"<b>x</b>"}, false, {"<b>x</b>"}},
    };
    for (const Case &c : cases) {
        QList<NoteHistory> history;
        for (const QString &text : c.notes) {
            NoteHistory note;
            note.note = text;
            history << note;
        }
        OrderNotes notes(history, nullptr, false, unitSx(), unitSy());
        EXPECT_EQ(notes.showsEmptyView(), c.empty) << c.notes.join('|').toStdString();
        EXPECT_EQ(notes.shownNotes(), c.shown);
        if (c.empty)
            EXPECT_TRUE(showsText(&notes, QStringLiteral("No note")) ||
                        !notes.findChild<ErrorView *>()->messageLabel()->text().isEmpty());
    }
}

} // namespace
