// Pictures of the spa screens for a person to look at: the store and day picker with its store
// dialog, a room's calendar, the booking form and the bookings of a slot.
#include "spa/screens/booking_spa.h"
#include "spa/screens/booking_spa_calendar.h"
#include "spa/screens/edit_spa_screen.h"
#include "spa/screens/list_booking_spa.h"
#include "spa_screens_fixture.h"
#include "support/screenshots.h"

#include <QPushButton>

using namespace zara;
using namespace zara::spa;
using namespace zara::test;

namespace {

// Adds nothing to the fixture; the name of its own lets a gtest filter such as Screenshots.* pick
// or skip these two tests.
class Screenshots : public SpaScreensTest
{
};

} // namespace

TEST_F(Screenshots, StorePickerAndRoomCalendar)
{
    auto *screen = push(new BookingSpa(deps));
    ASSERT_TRUE(waitUntil([&] { return screen->storeRows().size() == 1; }));
    screen->openStoreDialog();
    // Lets the layout and paint events of the opened dialog run before the window is captured.
    spin(200);
    saveScreenshot(&window, QStringLiteral("spa_store_picker"), 80);
    navigator->pop();
    spin(100);
    screen->storeRows()[0]->click();
    // Waits for both the rows and the bookings of store 1, so that roomRows()[0] exists and the
    // calendar is not pictured before its bookings have come.
    ASSERT_TRUE(waitUntil(
        [&] { return screen->roomRows().size() == 2 && screen->bookingsByStore().contains(1); }));
    screen->roomRows()[0]->click();
    ASSERT_TRUE(screen->calendar());
    spin(100);
    saveScreenshot(&window, QStringLiteral("spa_room_calendar"), 80);
}

TEST_F(Screenshots, BookingFormAndSlotList)
{
    loadOptions();
    SlotListInput input;
    input.room = fromJson<RoomData>(json{{"id", 5}, {"name", "Phòng VIP"}});
    input.roomId = 5;
    input.storeId = 1;
    input.fromDate = input.toDate = today().toString("yyyy-MM-dd");
    input.startTime = "16:00";
    input.closeHour = "18";
    input.services = servicesOf(deps.services->state());
    // input is moved from here and must not be read afterwards.
    auto *list = push(new ListBookingSpa(deps, std::move(input)));
    ASSERT_TRUE(waitUntil([&] { return list->bodyKind() == "cards"; }));
    spin(100);
    saveScreenshot(&window, QStringLiteral("spa_slot_list"), 80);
    list->cards()[1]->editButton()->click();
    // The cast gives null while some other view is on top, so this holds only once the booking
    // form has become the top view.
    ASSERT_TRUE(waitUntil([&] { return qobject_cast<EditSpaScreen *>(topView()) != nullptr; }));
    spin(100);
    saveScreenshot(&window, QStringLiteral("spa_booking_form"), 80);
}
