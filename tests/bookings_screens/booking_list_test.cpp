// The booking list as a person sees it: the empty view until the first page, the cards, the
// search with its own empty message, the Reload button, the create button by right and at the
// end of the list, the cleared search when the screen goes; and a screenshot.
#include "bookings/screens/booking_info_card.h"
#include "bookings/screens/booking_list.h"
#include "bookings_screens/booking_screens_fixture.h"
#include "ui/buttons/my_icon_button.h"
#include "ui/call_buttons/utils_button.h"
#include "ui/lists/lazy_list_view.h"
#include "ui/scaffold/error_view.h"
#include "ui/text_fields/search_text_field.h"

#include <QLineEdit>
#include <QPointer>

using namespace zara;
using namespace zara::bookings;
using namespace zara::test;
using nlohmann::json;

namespace {

using BookingListTest = BookingScreensTest;

// Builds a page of count bookings with consecutive ids starting at from: (2, 1, 1) holds only
// booking 2, and (1, 4, 1) holds bookings 1 to 4. A totalPage of 1 means there is no further page
// to load.
json bookingListPage(int from, int count, int totalPage)
{
    json items = json::array();
    for (int id = from; id < from + count; ++id)
        items.push_back(fullBookingJson(id));
    return bookingPage(items, totalPage);
}

} // namespace

// Follows one list through its whole life: first page, a call, three kinds of search, and the pop
// that destroys the widget while a search is still on.
TEST_F(BookingListTest, ShowsTheCardsSearchesAndClearsTheSearchWhenItGoes)
{
    // The answer is worked out per request from the keyword, because searching is done by the
    // backend and not among the cards already shown.
    backend.on("GET", "/apiv2/v2/booking", [](const CapturedRequest &request) {
        if (request.rawQuery.contains("keyword=nobody"))
            return FakeResponse::json(bookingPage(json::array(), 0));
        if (request.rawQuery.contains("keyword=BK"))
            return FakeResponse::json(bookingListPage(2, 1, 1));
        return FakeResponse::json(bookingListPage(1, 4, 1));
    });
    auto *list = new BookingList(deps());
    open(list);
    // Nothing held: the empty view, without the search icon, until the first page arrives.
    ASSERT_TRUE(waitUntil([&] { return list->cards().size() == 4; }));
    // Filters that are not set are still sent, as bare keys without an equals sign.
    EXPECT_EQ(backend.requests().first().rawQuery, "page=1&keyword&store_code&from_date&to_date");
    EXPECT_FALSE(list->showsEmptyView());
    EXPECT_TRUE(list->searchIcon()->isVisibleTo(list));
    EXPECT_FALSE(list->searchField()->isVisibleTo(list));
    ASSERT_TRUE(list->creatingButton());
    EXPECT_TRUE(list->creatingButton()->isVisibleTo(list));
    saveScreenshot(list, QStringLiteral("booking_list"));
    // A card's phone calls its guest.
    bookingTap(list->cards().first()->phoneRow());
    ASSERT_EQ(shell->calls.size(), 1u);
    // The call gets the full number although the fixture's masking is switched on.
    EXPECT_EQ(shell->calls[0].number, "0903100001");
    EXPECT_EQ(shell->calls[0].name, "Khách 1");

    bookingTap(list->searchIcon());
    EXPECT_TRUE(list->searchField()->isVisibleTo(list));
    EXPECT_FALSE(list->searchIcon()->isVisibleTo(list));

    // The spaces around the word are trimmed before it is sent, as the query checked below shows.
    list->search(QStringLiteral(" nobody "));
    ASSERT_TRUE(waitUntil([&] { return list->showsEmptyView(); }));
    EXPECT_EQ(list->emptyView()->messageLabel()->text(),
              "Vui lòng kiểm tra lại thông tin hoặc tiến hành đặt trước");
    EXPECT_EQ(backend.lastRequest().rawQuery, "page=1&keyword=nobody&store_code&from_date&to_date");

    list->search(QStringLiteral("BK"));
    // One card alone is not enough: the empty view of the search before must have gone as well.
    ASSERT_TRUE(waitUntil([&] { return list->cards().size() == 1 && !list->showsEmptyView(); }));
    EXPECT_EQ(list->cards().first()->booking().id, 2);

    // Spaces alone clear the search: the full list comes back.
    list->search(QStringLiteral("   "));
    ASSERT_TRUE(waitUntil([&] { return list->cards().size() == 4; }));
    EXPECT_TRUE(list->keyword().isEmpty());

    list->search(QStringLiteral("BK"));
    ASSERT_TRUE(waitUntil([&] { return list->cards().size() == 1; }));
    // A QPointer turns null when its object is destroyed, so the test can watch for the list's end
    // without touching a dead pointer.
    QPointer<BookingList> gone(list);
    navigator->pop();
    ASSERT_TRUE(waitUntil([&] {
        // Deferred deletions are sent by hand, because Qt can leave them pending when events are
        // processed outside a running event loop.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return gone.isNull();
    }));
    // The fixture shares the bloc and keeps it alive after the list has gone. Its search results
    // must be emptied, or the next list opened on the same bloc would find them.
    ASSERT_TRUE(waitUntil([&] {
        return pagedFieldsOf<Booking>(bloc->state()).searchItems.isEmpty() &&
               std::holds_alternative<BookingLoaded>(bloc->state());
    }));
}

// A 500 on the first load ends in the error state, which must look like an empty list and not like
// one still loading.
TEST_F(BookingListTest, EmptyListOffersReloadAndNoCreateButtonWithoutTheRight)
{
    backend.on("GET", "/apiv2/v2/booking", FakeResponse::empty(500));
    permissions.createBooking = false;
    // With false for Vietnamese, the empty view speaks English. The message also differs from the
    // one a search without results shows.
    auto *list = new BookingList(deps(false));
    open(list);
    ASSERT_TRUE(waitUntil([&] { return std::holds_alternative<BookingError>(bloc->state()); }));
    EXPECT_TRUE(list->showsEmptyView());
    EXPECT_FALSE(list->showsSingleShimmer());
    EXPECT_EQ(list->emptyView()->messageLabel()->text(), "Please create a new reservation");
    EXPECT_FALSE(list->searchIcon()->isVisibleTo(list)) << "nothing to search";
    // Without the right the button is not created at all, so there is nothing to show later by
    // mistake.
    EXPECT_EQ(list->creatingButton(), nullptr);

    // Reload asks again and shows what comes.
    backend.on("GET", "/apiv2/v2/booking", FakeResponse::json(bookingListPage(1, 2, 1)));
    auto *reload = list->emptyView()->findChild<QWidget *>(QStringLiteral("BookingReload"));
    ASSERT_TRUE(reload);
    bookingTap(reload, reload->rect().center());
    ASSERT_TRUE(waitUntil([&] { return list->cards().size() == 2; }));
}

TEST_F(BookingListTest, TheCreateButtonLeavesAtTheEndOfACompleteList)
{
    backend.on("GET", "/apiv2/v2/booking", FakeResponse::json(bookingListPage(1, 12, 1)));
    auto *list = new BookingList(deps());
    open(list);
    // Counted on the list view and not through cards(), since a lazy list need not have built a
    // card for each of its twelve rows.
    ASSERT_TRUE(waitUntil([&] { return list->list()->count() == 12; }));
    spin(50);
    // Twelve cards are taller than the 932-pixel window, so a freshly opened list is not at its
    // end.
    EXPECT_FALSE(list->atEnd());
    // Scrolled on to the end: rows measured on the way move the end further.
    ASSERT_TRUE(waitUntil([&] {
        list->list()->setScrollOffset(list->list()->maxScrollOffset());
        return list->atEnd();
    }));
    list->list()->setScrollOffset(list->list()->maxScrollOffset() - 1);
    ASSERT_TRUE(waitUntil([&] { return !list->atEnd(); })) << "any step back brings it back";
}

// callGuest() is static and takes the shell and a parent widget, so the rule is tested without
// building a list.
TEST_F(BookingListTest, AGuestIsCalledOnTheDialableFormOfTheNumberOnly)
{
    struct Case
    {
        const char *number;
        const char *dialled; // none: refused
    };
    // Spaces, brackets and hyphens are dropped, while a leading plus and the star and hash of a
    // service code stay. A letter or a semicolon refuses the whole number instead of being cut
    // out, since what remained could be somebody else's number.
    const Case cases[] = {{"0903 456 789", "0903456789"},
                          {"+84 (903) 456-789", "+84903456789"},
                          {"*100#", "*100#"},
                          {"0903abc789", nullptr},
                          {"0903;rm", nullptr}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.number);
        // The shell is shared by the cases; without clearing it, a refused number would still find
        // the call of the case before.
        shell->calls.clear();
        const bool placed =
            BookingList::callGuest(shell.get(), &window, QString::fromLatin1(c.number), "Lan");
        EXPECT_EQ(placed, c.dialled != nullptr);
        if (c.dialled) {
            ASSERT_EQ(shell->calls.size(), 1u);
            EXPECT_EQ(shell->calls[0].number, c.dialled);
            EXPECT_EQ(shell->calls[0].name, "Lan");
        } else {
            EXPECT_TRUE(shell->calls.empty());
        }
    }
}
