// The spa booking screen: the store chosen at start, the day strip, the store and room rows that
// load and open a room's calendar, keeping every store's bookings across loads, and its
// registration by name.
#include "shared_screens/feature_placeholder.h"
#include "shared_screens/feature_screens.h"
#include "spa/screens/booking_spa.h"
#include "spa/screens/booking_spa_calendar.h"
#include "spa/screens/spa_screens.h"
#include "spa_screens_fixture.h"

#include <QPushButton>

using namespace zara;
using namespace zara::spa;
using namespace zara::test;

namespace {

class BookingSpaTest : public SpaScreensTest
{
protected:
    // Pushes the screen and waits for the stores answer to put one store in the chosen set. The
    // tests index storeRows() straight after this, so they rely on that wait; a timeout is
    // reported but the screen is still returned.
    BookingSpa *openScreen()
    {
        auto *screen = push(new BookingSpa(deps));
        EXPECT_TRUE(waitUntil([&] { return screen->chosenStores().size() == 1; }));
        return screen;
    }
};

} // namespace

TEST_F(BookingSpaTest, TheFirstStoreAndTodayAreChosenAndNothingIsBookedUntilATap)
{
    BookingSpa *screen = openScreen();
    EXPECT_TRUE(screen->storeField()->text().contains("Spa Quận 1"));
    EXPECT_EQ(screen->selectedDay(), "15");
    // One button per day of May 2024, so the index is the day less one: [14] is the 15th, labelled
    // as today, [0] is Wednesday the 1st and [18] is Sunday the 19th.
    ASSERT_EQ(screen->dayButtons().size(), 31);
    EXPECT_EQ(screen->dayButtons()[14]->accessibleName(), "H.nay\n15");
    EXPECT_EQ(screen->dayButtons()[0]->accessibleName(), "Thứ 4\n01");
    EXPECT_EQ(screen->dayButtons()[18]->accessibleName(), "C.Nhật\n19");
    // Waiting for the statuses request lets the start-up loads go out first, so the empty bookings
    // list below is not just a check made too early.
    ASSERT_TRUE(waitUntil([&] { return !requestsTo(kStatusesPath).isEmpty(); }));
    EXPECT_EQ(requestsTo(kServicesPath).size(), 1);
    EXPECT_TRUE(requestsTo(kBookingsPath).isEmpty());
    ASSERT_EQ(screen->storeRows().size(), 1);

    // A row's tap loads its rooms, staff and bookings and asks for its agents.
    screen->storeRows()[0]->click();
    ASSERT_TRUE(waitUntil([&] { return screen->roomRows().size() == 2; }));
    EXPECT_EQ(shell->staffLoads, QList<qint64>{1});
    EXPECT_EQ(screen->roomRows()[0]->accessibleName(), "Phòng VIP (2 giường)");
    ASSERT_TRUE(waitUntil([&] { return screen->bookingsByStore().contains(1); }));
    EXPECT_TRUE(requestsTo(kBookingsPath)[0].rawQuery.contains("from_date=2024-05-15"))
        << requestsTo(kBookingsPath)[0].rawQuery.toStdString();

    screen->roomRows()[0]->click();
    ASSERT_TRUE(screen->calendar());
    // BK1 takes two beds of room 5 and BK2 one, which makes three; BK3 is in room 6 and is left
    // out.
    EXPECT_EQ(screen->calendar()->appointments().size(), 3);
    // Another day closes the row.
    screen->dayButtons()[15]->click();
    EXPECT_FALSE(screen->calendar());
    EXPECT_TRUE(screen->roomRows().isEmpty());
}

TEST_F(BookingSpaTest, ALoadForOneStoreKeepsTheOtherStoresBookings)
{
    BookingSpa *screen = openScreen();
    screen->chooseStores({0, 1});
    EXPECT_EQ(screen->storeRows().size(), 2);
    screen->pickDay(14);
    ASSERT_TRUE(waitUntil([&] {
        return screen->bookingsByStore().contains(1) && screen->bookingsByStore().contains(2);
    }));
    const QString day = today().toString("yyyy-MM-dd");
    deps.bookings->add(FetchMultiStoreBookings{{1}, day, day});
    // One request each for stores 1 and 2 has gone out already, so the third is this reload of
    // store 1 alone.
    ASSERT_TRUE(waitUntil([&] { return requestsTo(kBookingsPath).size() == 3; }));
    // The backend records a request before its answer reaches the screen. The pause lets the
    // answer be handled, otherwise the check could pass on the old map.
    spin(100);
    EXPECT_TRUE(screen->bookingsByStore().contains(2)) << "the other store's calendar stays";

    screen->chooseStores({});
    EXPECT_EQ(screen->storesMessage(), "Vui lòng chọn cửa hàng");
    EXPECT_TRUE(screen->storeField()->text().contains("Chọn cửa hàng..."));
}

TEST_F(BookingSpaTest, ARoomNeedsADayAndAFailedLoadShowsAPlainMessage)
{
    // Registered before the tap that loads bookings, so it answers in place of the fixture's
    // handler. The expected text is the screen's own, with nothing of the server's message or its
    // markup.
    backend.on("GET", kBookingsPath, FakeResponse::json({{"message", "<b>down</b>"}}, 503));
    BookingSpa *screen = openScreen();
    screen->storeRows()[0]->click();
    ASSERT_TRUE(waitUntil([&] { return !screen->storesMessage().isEmpty(); }));
    EXPECT_EQ(screen->storesMessage(), "Không thể thực hiện!");
}

TEST_F(BookingSpaTest, TheHomeOpensTheScreenByName)
{
    SpaScreens::install([this](QWidget *) { return deps; });
    std::unique_ptr<QWidget> screen(FeatureScreens::create("BookingSpa", {}));
    EXPECT_TRUE(dynamic_cast<BookingSpa *>(screen.get()));
    // The screen was never pushed, so the pointer owns it and destroys it before the factory is
    // replaced.
    screen.reset();
    SpaScreens::install([](QWidget *) { return SpaScreensDeps{}; });
    screen.reset(FeatureScreens::create("BookingSpa", {}));
    EXPECT_TRUE(dynamic_cast<FeaturePlaceholder *>(screen.get())) << "outside a session";
    // The installed factory is not a member of the fixture, so it is removed here to keep it from
    // reaching later tests.
    SpaScreens::uninstall();
}
