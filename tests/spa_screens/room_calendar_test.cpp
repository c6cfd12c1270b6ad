// The room day calendar: which bookings become appointments and in what order, the rows it
// spans, and what a tap on a slot or an appointment opens.
#include "spa/screens/booking_spa_calendar.h"
#include "spa/screens/edit_spa_screen.h"
#include "spa/screens/list_booking_spa.h"
#include "spa_screens_fixture.h"
#include "ui/calendar/scheduling_calendar.h"

#include <QComboBox>

using namespace zara;
using namespace zara::spa;
using namespace zara::test;

namespace {

class RoomCalendarTest : public SpaScreensTest
{
protected:
    // Shows room 5 of store 1 from 9 to 18 and passes all three of the store's bookings, including
    // BK3 of room 6, so the calendar has to pick out its own. The box is 500 high while the rows
    // take 700, which is why some tests scroll before they tap.
    BookingSpaCalendar *openCalendar()
    {
        RoomCalendarInput input;
        input.day = today();
        input.openHour = 9;
        input.closeHour = 18;
        input.room = fromJson<RoomData>(json{{"id", 5}, {"name", "Phòng VIP"}});
        input.bookings = bookingRecords(1);
        input.storeId = 1;
        auto *holder = new QWidget;
        auto *layout = new QVBoxLayout(holder);
        auto *calendar = new BookingSpaCalendar(deps, std::move(input), holder);
        calendar->setFixedHeight(500);
        layout->addWidget(calendar);
        push(holder);
        spin(20);
        return calendar;
    }

    // Taps the calendar at the hour slot of the first day column, as a person would.
    void tapAt(BookingSpaCalendar *calendar, int hour)
    {
        SchedulingCalendar *view = calendar->calendar();
        const double slot = view->settings().timeIntervalHeight;
        // The middle of the hour's row, in the body's coordinates. Rows start at 9 and are 70
        // high, so 15:00 gives (15 - 9 + 0.5) * 70 = 455, less the scroll offset. The row must be
        // in view, so late hours need setDisplayDate first.
        const double y = (hour - 9 + 0.5) * slot - view->scrollOffset();
        const double x = view->body()->width() - 8; // right of the appointments' columns
        const CalendarTapDetails hit = view->hitTest(QPointF(x, y));
        // The hit test supplies the date and appointments that tapSlot receives; no mouse event is
        // sent.
        calendar->tapSlot(hit.date, hit.appointments);
    }
};

} // namespace

TEST_F(RoomCalendarTest, EveryBookedBedOfTheRoomAndDayIsAnAppointmentInBedOrder)
{
    QList<BookingData> bookings = bookingRecords(1);
    // Left out: another store, another day, a start that does not read.
    bookings << fromJson<BookingData>(spaBooking(301, "X1", 2, 5, today(), "09:00", "10:00",
                                                 {{{"id", 1}, {"name", "G1"}}}))
             << fromJson<BookingData>(spaBooking(302, "X2", 1, 5, today().addDays(1), "09:00",
                                                 "10:00", {{{"id", 2}, {"name", "G2"}}}))
             << fromJson<BookingData>(
                    spaBooking(303, "X3", 1, 5, today(), "9h", "10:00", {{{"id", 3}}}));
    const QList<SpaAppointment> shown = roomAppointments(bookings, {1}, 5, today(), clock.moment);
    // Three come from two bookings: BK1 holds beds 12 and 7, BK2 holds bed 7. BK3 has another room
    // and no beds.
    ASSERT_EQ(shown.size(), 3);
    const struct
    {
        qint64 bed;
        const char *notes;
        const char *start;
        const char *end;
        QRgb colour;
    } expected[] = {
        {7, "BK1_7", "09:00", "10:30", 0xFF9E9E9E}, // ended before 14:20
        {7, "BK2_7", "16:00", "17:00", 0xFFFF9F6D},
        {12, "BK1_12", "09:00", "10:30", 0xFF9E9E9E},
    };
    // The order is by bed, then by start. BK1 lists bed 12 before 7, yet BK1_7 comes first, BK2_7
    // follows on the same bed, and BK1_12 is last. The notes join the booking code and the bed id.
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(shown[i].bedId, expected[i].bed);
        EXPECT_EQ(shown[i].notes, QString::fromUtf8(expected[i].notes));
        EXPECT_EQ(shown[i].start.toString("HH:mm"), expected[i].start);
        EXPECT_EQ(shown[i].end.toString("HH:mm"), expected[i].end);
        EXPECT_EQ(shown[i].color.rgba(), expected[i].colour);
    }
    EXPECT_EQ(shown[0].subject, "Khách <b>101</b>");
    // An appointment ending this very minute is still running.
    clock.moment = QDateTime(today(), QTime(17, 0));
    // Index 1 is BK2_7, which ends at 17:00. With the clock at exactly 17:00 it keeps its colour,
    // so only an end before the present moment turns an appointment grey.
    EXPECT_EQ(roomAppointments(bookings, {1}, 5, today(), clock.moment)[1].color.rgba(),
              0xFFFF9F6DU);
}

TEST_F(RoomCalendarTest, RowsRunFromOpeningToTheHourAfterClosing)
{
    BookingSpaCalendar *calendar = openCalendar();
    SchedulingCalendar *view = calendar->calendar();
    EXPECT_EQ(view->settings().timeIntervalHeight, 70);
    const double x = view->body()->width() - 8;
    EXPECT_EQ(view->hitTest(QPointF(x, 2)).date, QDateTime(today(), QTime(9, 0)));
    // The last row is 18:00 to 19:00: ten rows of 70.
    view->setDisplayDate(QDateTime(today(), QTime(18, 30)));
    // Two pixels above the end of the rows. Whatever the offset, this is 698 from the top of the
    // content, and 698 / 70 falls in row 9 counting from zero, which is 9 + 9 = 18:00.
    const double bottom = 10 * 70 - view->scrollOffset() - 2;
    EXPECT_EQ(view->hitTest(QPointF(x, bottom)).date, QDateTime(today(), QTime(18, 0)));
    EXPECT_GT(view->scrollOffset(), 0) << "the rows are taller than the box and scroll";
}

TEST_F(RoomCalendarTest, ATapOpensTheFormOnlyForAFutureSlotThatLeavesTimeBeforeTheClose)
{
    BookingSpaCalendar *calendar = openCalendar();
    // Kept to show that a refused tap leaves the same page on top.
    QWidget *calendarPage = topView();
    // 14:20: the 14:00 slot has begun.
    tapAt(calendar, 14);
    EXPECT_TRUE(toastTexts().contains("Vui lòng chọn thời gian hợp lệ"));
    EXPECT_EQ(topView(), calendarPage);
    // 18:00 would start after the close (18) less 45 minutes.
    calendar->calendar()->setDisplayDate(QDateTime(today(), QTime(18, 30)));
    tapAt(calendar, 18);
    // toastTexts() clears the toast it has read, so this message must come from the second tap.
    // The latest start allowed is 17:15, and 18:00 lies past it.
    EXPECT_TRUE(toastTexts().contains("Vui lòng chọn thời gian hợp lệ"));
    EXPECT_EQ(topView(), calendarPage);

    // Scrolls back up, since the 15:00 row has to be inside the box for the hit test to find it.
    calendar->calendar()->setDisplayDate(QDateTime(today(), QTime(9, 0)));
    tapAt(calendar, 15);
    auto *form = qobject_cast<EditSpaScreen *>(topView());
    ASSERT_TRUE(form);
    EXPECT_FALSE(form->isEdit());
    EXPECT_EQ(form->startBox()->currentText(), "15:00");
    const BookingSaveInput values = form->values();
    // The form starts at the tapped hour and ends 45 minutes later, 15:00 to 15:45. The date is
    // written with slashes here, and the store and room ids are carried as text.
    EXPECT_EQ(values.bookingHour, "15:00");
    EXPECT_EQ(values.bookingEndTime, "15:45");
    EXPECT_EQ(values.bookingDate, "2024/05/15");
    EXPECT_EQ(values.idStore, "1");
    EXPECT_EQ(values.hallId, "5");
}

TEST_F(RoomCalendarTest, ATapOnAnAppointmentOpensItsSlotListPastOrNot)
{
    BookingSpaCalendar *calendar = openCalendar();
    // 09:00 has long passed at 14:20, and an empty slot at that hour would be refused. A tap that
    // carries an appointment skips that time check and opens the list.
    calendar->tapSlot(QDateTime(today(), QTime(9, 0)), {0});
    auto *list = qobject_cast<ListBookingSpa *>(topView());
    ASSERT_TRUE(list);
    // The list sends its own bookings request, so its cards appear only after an answer.
    ASSERT_TRUE(waitUntil([&] { return list->bodyKind() == "cards"; }));
    // BK1 and BK2. A booking gives one card however many beds it holds, unlike the calendar, where
    // BK1 appears twice.
    EXPECT_EQ(list->cards().size(), 2) << "the room's bookings of the store and day";
    EXPECT_EQ(requestsTo(kBookingsPath).last().rawQuery.contains("id_store=1"), true);
}
