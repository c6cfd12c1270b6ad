// The kit's scheduling calendar: its pattern translation, week and grid starts, the column
// layout of overlapping appointments, navigation bounds and what a tap reports.

#include "ui/calendar/calendar_layout.h"
#include "ui/calendar/scheduling_calendar.h"
#include "ui_test_support.h"

#include <QCalendarWidget>
#include <gtest/gtest.h>

using namespace zara;
namespace layout = zara::calendar_layout;

namespace {

struct Appointment
{
    QDateTime start;
    QDateTime end;
};

// Holds the appointments in the order given. The index into that list is what hit tests and taps
// report, so the positions in each test's list are the numbers its expectations name.
class ListSource final : public CalendarDataSource
{
public:
    explicit ListSource(QList<Appointment> items)
        : m_items(std::move(items))
    {
    }
    int count() const override { return int(m_items.size()); }
    // Reads without a range check, so the index must lie between 0 and count() - 1; the same holds
    // for endTime().
    QDateTime startTime(int i) const override { return m_items[i].start; }
    QDateTime endTime(int i) const override { return m_items[i].end; }
    QString subject(int i) const override { return QStringLiteral("A%1").arg(i); }
    QColor color(int) const override { return Qt::darkGreen; }

private:
    QList<Appointment> m_items;
};

// Hour and minute default to zero, so a call with only a date means midnight at the start of that
// day.
QDateTime calendarAt(int y, int m, int d, int h = 0, int min = 0)
{
    return QDateTime(QDate(y, m, d), QTime(h, min));
}

} // namespace

TEST(CalendarLayout, IcuPatternsBecomeQtFormats)
{
    // Each row pairs an input pattern with the Qt format expected from it. Qt writes weekday names
    // with d, not E, and AM/PM as AP. The quoted 'at' row checks that an a inside literal text is
    // left alone, and the row with leading spaces that padding survives.
    const struct
    {
        const char *icu;
        const char *qt;
    } cases[] = {
        {"EE", "ddd"},
        {"EEEE", "dddd"},
        {"h a", "h AP"},
        {"d", "d"},
        {"dd", "dd"},
        {"MMMM, yyyy", "MMMM, yyyy"},
        {"    MMMM, yyyy", "    MMMM, yyyy"},
        {"HH:mm", "HH:mm"},
        {"'at' h a", "'at' h AP"},
        {"MMM y", "MMM yyyy"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(layout::toQtFormat(QString::fromUtf8(c.icu)), QString::fromUtf8(c.qt)) << c.icu;

    // The locale is fixed so that the day names and the AM/PM text don't depend on the machine
    // running the test.
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    const QDateTime wednesday = calendarAt(2024, 5, 15, 15, 0);
    // Formats a real date as well, since a format string can match the table and still not print
    // what is wanted.
    EXPECT_EQ(english.toString(wednesday, layout::toQtFormat(QStringLiteral("EE"))), "Wed");
    EXPECT_EQ(english.toString(wednesday, layout::toQtFormat(QStringLiteral("EEEE"))), "Wednesday");
    EXPECT_EQ(english.toString(wednesday, layout::toQtFormat(QStringLiteral("h a"))), "3 PM");
}

TEST(CalendarLayout, WeeksAndMonthGridsStartOnSunday)
{
    // The week column is the Sunday on or before the date; the grid column is the Sunday on or
    // before the first of its month. For 15 January 2025 the first is a Wednesday, so the grid
    // reaches back to 29 December of the year before.
    const struct
    {
        QDate date;
        QDate week;
        QDate grid;
    } cases[] = {
        {{2024, 5, 15}, {2024, 5, 12}, {2024, 4, 28}}, // Wednesday; May starts on a Wednesday
        {{2024, 9, 1}, {2024, 9, 1}, {2024, 9, 1}},    // Sunday the 1st
        {{2024, 9, 7}, {2024, 9, 1}, {2024, 9, 1}},    // Saturday
        {{2025, 1, 15}, {2025, 1, 12}, {2024, 12, 29}},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(layout::weekStart(c.date), c.week) << c.date.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(layout::monthGridStart(c.date), c.grid)
            << c.date.toString(Qt::ISODate).toStdString();
    }
}

TEST(CalendarLayout, OverlappingSpansShareEqualColumns)
{
    using C = layout::Column;
    // Columns are given as index and count, in the order of the input spans. Overlapping spans
    // form a group and share its count. In the chain row, 12 to 18 overlaps only the second span,
    // so it takes column 0, free since 10, yet still counts 2 columns like its neighbours.
    const struct
    {
        const char *name;
        // An end equal to the next start is no overlap: 0 to 10 and 10 to 20 each get a full
        // column. A span of no length is the exception, as 4 to 4 still shares with 4 to 8.
        QList<layout::Span> spans;
        // For the spans given out of order, columns are handed out by start time: 0 to 10 gets 0,
        // 1 to 6 gets 1 and 5 to 9 gets 2, and the results are listed back in input order.
        QList<C> columns;
    } cases[] = {
        {"two overlapping", {{0, 10}, {5, 15}}, {C{0, 2}, C{1, 2}}},
        {"one after the other", {{0, 10}, {10, 20}}, {C{0, 1}, C{0, 1}}},
        {"chain reuses the freed column",
         {{0, 10}, {5, 20}, {12, 18}},
         {C{0, 2}, C{1, 2}, C{0, 2}}},
        {"three at once, given out of order",
         {{5, 9}, {0, 10}, {1, 6}},
         {C{2, 3}, C{0, 3}, C{1, 3}}},
        {"zero length still takes a place", {{4, 4}, {4, 8}}, {C{0, 2}, C{1, 2}}},
        {"starts as the whole group has ended",
         {{0, 10}, {5, 15}, {15, 20}},
         {C{0, 2}, C{1, 2}, C{0, 1}}},
        {"starts as only part of the group has ended",
         {{0, 20}, {5, 10}, {10, 15}},
         {C{0, 2}, C{1, 2}, C{1, 2}}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(layout::columnsOf(c.spans), c.columns) << c.name;
}

class SchedulingCalendarTest : public ::testing::Test
{
protected:
    // Shows the calendar and runs the event loop before a test starts, so the body has a real size
    // for clicks and hit tests. The handler then records each tap in order, which lets tests check
    // both the count and the content.
    SchedulingCalendarTest()
    {
        calendar.resize(700, 600);
        calendar.show();
        test::spin(10);
        calendar.setTapHandler([this](const CalendarTapDetails &d) { taps << d; });
    }

    SchedulingCalendar calendar;
    QList<CalendarTapDetails> taps;
};

TEST_F(SchedulingCalendarTest, NavigationStopsAtTheMinimumAndMaximum)
{
    calendar.setView(CalendarView::month);
    calendar.setMinMaxDates(calendarAt(2024, 5, 10), calendarAt(2024, 6, 20, 18));
    // 1 March lies before the minimum, so the date is moved to the minimum itself rather than
    // refused.
    calendar.setDisplayDate(calendarAt(2024, 3, 1));
    EXPECT_EQ(calendar.displayDate(), calendarAt(2024, 5, 10)) << "kept at the minimum";
    EXPECT_FALSE(calendar.canGoBackward());
    ASSERT_TRUE(calendar.canGoForward());
    calendar.forward();
    EXPECT_EQ(calendar.displayDate().date().month(), 6);
    EXPECT_FALSE(calendar.canGoForward());
    // A further step at the upper bound must leave the month as it is.
    calendar.forward();
    EXPECT_EQ(calendar.displayDate().date().month(), 6);

    // The header's arrows follow the same bounds.
    auto *previous = calendar.findChild<QWidget *>(QStringLiteral("SchedulingCalendar.previous"));
    auto *next = calendar.findChild<QWidget *>(QStringLiteral("SchedulingCalendar.next"));
    ASSERT_TRUE(previous && next);
    EXPECT_TRUE(previous->isEnabled());
    EXPECT_FALSE(next->isEnabled());

    // A step is allowed when the neighbouring day or week still holds part of the allowed range.
    // Going back from the week of 12 May works because the week before it contains 10 and 11 May,
    // while 11 May is already in that first week.
    const struct
    {
        CalendarView view;
        QDateTime shown;
        bool backward;
        bool forward;
    } cases[] = {
        {CalendarView::day, calendarAt(2024, 5, 10, 9), false, true},
        {CalendarView::day, calendarAt(2024, 6, 20, 9), true, false},
        {CalendarView::week, calendarAt(2024, 5, 11, 9), false, true}, // the week of 5 to 11 May
        {CalendarView::week, calendarAt(2024, 5, 12, 9), true, true},
        {CalendarView::week, calendarAt(2024, 6, 16, 9), true,
         false}, // 16 to 22 June holds the max
    };
    for (const auto &c : cases) {
        // The view is set before the date, so the bounds are judged for the day or week of the row
        // being tested.
        calendar.setView(c.view);
        calendar.setDisplayDate(c.shown);
        EXPECT_EQ(calendar.canGoBackward(), c.backward) << c.shown.toString().toStdString();
        EXPECT_EQ(calendar.canGoForward(), c.forward) << c.shown.toString().toStdString();
    }
}

TEST_F(SchedulingCalendarTest, WeekAndMonthViewsStartOnSunday)
{
    // The date is set before the views change, so this also checks that switching views keeps it.
    calendar.setDisplayDate(calendarAt(2024, 5, 15, 7));
    calendar.setView(CalendarView::week);
    const QList<QDate> week = calendar.visibleDates();
    ASSERT_EQ(week.size(), 7);
    EXPECT_EQ(week.first(), QDate(2024, 5, 12));
    EXPECT_EQ(week.first().dayOfWeek(), Qt::Sunday);
    calendar.setView(CalendarView::month);
    const QList<QDate> month = calendar.visibleDates();
    // Six rows of seven days, counted from the Sunday on or before 1 May.
    ASSERT_EQ(month.size(), 42);
    EXPECT_EQ(month.first(), QDate(2024, 4, 28));
}

TEST_F(SchedulingCalendarTest, TapsReportTheSlotAndItsAppointments)
{
    // Two overlapping on Wednesday 15 May, one alone on Thursday.
    calendar.setDataSource(std::make_shared<ListSource>(QList<Appointment>{
        {calendarAt(2024, 5, 15, 9), calendarAt(2024, 5, 15, 11)},
        {calendarAt(2024, 5, 15, 10), calendarAt(2024, 5, 15, 12)},
        {calendarAt(2024, 5, 16, 9), calendarAt(2024, 5, 16, 10)},
    }));
    calendar.setView(CalendarView::day);
    calendar.setDisplayDate(calendarAt(2024, 5, 15, 7));
    QWidget *body = calendar.body();
    test::click(body, QPoint(10, 10)); // settle the layout
    // The settling click may itself be reported as a tap, so the record is emptied before anything
    // is counted.
    taps.clear();

    // Find the two cells by probing along the 10:30 line, where both are.
    const double slot = calendar.settings().timeIntervalHeight;
    // Rows are measured from 56 pixels down the body, so 10:30 lies 10.5 rows below that.
    // Subtracting the scroll offset turns the position in the scrolled content into one on the
    // widget.
    const double y = 56 + 10.5 * slot - calendar.scrollOffset();
    QList<int> hitAlong;
    double firstEdge = -1, secondEdge = -1;
    for (int x = 0; x < body->width(); ++x) {
        const auto hit = calendar.hitTest(QPointF(x, y));
        // An empty list gives -1, so a gap is recorded as a value of its own.
        const int index = hit.appointments.value(0, -1);
        if (index == 0 && firstEdge < 0)
            firstEdge = x;
        if (index == 1 && secondEdge < 0)
            secondEdge = x;
        // Only changes are kept, so a run of pixels over one appointment leaves a single entry.
        if (hitAlong.isEmpty() || hitAlong.last() != index)
            hitAlong << index;
    }
    // Read from left to right: space before the day's column, the first appointment, a gap, the
    // second appointment and a margin at the right.
    EXPECT_EQ(hitAlong, (QList<int>{-1, 0, -1, 1, -1}));
    const double column = body->width() - 52;
    // Probing goes by whole pixels, so each edge can be off by a fraction; the tolerance allows
    // for that.
    EXPECT_NEAR(secondEdge - firstEdge, column / 2, 1.5) << "each takes half the column";

    test::click(body, QPoint(int(secondEdge) + 5, int(y)));
    ASSERT_EQ(taps.size(), 1);
    // The tap at 10:30 is reported as the start of its hour. Appointment 0 also covers that time
    // but isn't listed, because the tap landed on appointment 1.
    EXPECT_EQ(taps[0].date, calendarAt(2024, 5, 15, 10));
    EXPECT_EQ(taps[0].appointments, QList<int>{1});

    // An empty slot: its hour, no appointments.
    const double fourteen = 56 + 14.5 * slot - calendar.scrollOffset();
    test::click(body, QPoint(int(firstEdge) + 5, int(fourteen)));
    ASSERT_EQ(taps.size(), 2);
    EXPECT_EQ(taps[1].date, calendarAt(2024, 5, 15, 14));
    EXPECT_TRUE(taps[1].appointments.isEmpty());

    // The month view: a tap on a day gives that day and all of its appointments.
    calendar.setView(CalendarView::month);
    const double cellWidth = body->width() / 7.0;
    // Six rows share the height below the first 28 pixels. A factor of 3.5 columns and 2.5 rows
    // hits the middle of a cell: 28 April plus 14 days plus 3 days is 15 May.
    const double cellHeight = (body->height() - 28) / 6.0;
    // 15 May 2024 is in the grid's third row (from 28 April), fourth column.
    test::click(body, QPoint(int(3.5 * cellWidth), int(28 + 2.5 * cellHeight)));
    ASSERT_EQ(taps.size(), 3);
    EXPECT_EQ(taps[2].date, calendarAt(2024, 5, 15));
    EXPECT_EQ(taps[2].appointments, (QList<int>{0, 1}));
}

TEST_F(SchedulingCalendarTest, AnAppointmentEndingAtMidnightStaysOnItsOwnDays)
{
    // 22:00 on Wednesday 15 May to midnight, and one from midnight on Thursday.
    calendar.setDataSource(std::make_shared<ListSource>(QList<Appointment>{
        {calendarAt(2024, 5, 15, 22), calendarAt(2024, 5, 16)},
        {calendarAt(2024, 5, 16), calendarAt(2024, 5, 16, 1)},
    }));
    calendar.setView(CalendarView::month);
    calendar.setDisplayDate(calendarAt(2024, 5, 15));
    QWidget *body = calendar.body();
    test::click(body, QPoint(10, 10)); // settle the layout
    taps.clear();
    const double cellWidth = body->width() / 7.0;
    const double cellHeight = (body->height() - 28) / 6.0;
    // 15 and 16 May sit in the grid's third row, fourth and fifth columns.
    test::click(body, QPoint(int(3.5 * cellWidth), int(28 + 2.5 * cellHeight)));
    test::click(body, QPoint(int(4.5 * cellWidth), int(28 + 2.5 * cellHeight)));
    ASSERT_EQ(taps.size(), 2);
    // The end time is exclusive: ending at 00:00 on the 16th does not make the appointment part of
    // the 16th.
    EXPECT_EQ(taps[0].appointments, QList<int>{0});
    EXPECT_EQ(taps[1].appointments, QList<int>{1}) << "listed only on the day it covers";

    // Drawn in the week view: the Thursday's first hour holds only its own appointment, at the
    // column's full width.
    calendar.setView(CalendarView::week);
    calendar.setDisplayDate(calendarAt(2024, 5, 15));
    test::spin(10);
    const double slot = calendar.settings().timeIntervalHeight;
    const double column = (body->width() - 52) / 7.0;
    const double y = 56 + 0.5 * slot - calendar.scrollOffset();
    QList<int> hitAlong;
    // Counting from Sunday as 0, Thursday is column 4. The probe stays one pixel inside both edges
    // so that it can't touch a neighbouring day.
    for (double x = 52 + 4 * column + 1; x < 52 + 5 * column - 1; x += 1) {
        const int index = calendar.hitTest(QPointF(x, y)).appointments.value(0, -1);
        if (hitAlong.isEmpty() || hitAlong.last() != index)
            hitAlong << index;
    }
    // The very first probe already hits the appointment, so no space was set aside on the left for
    // another column.
    EXPECT_EQ(hitAlong.first(), 1);
    EXPECT_FALSE(hitAlong.contains(0)) << "never drawn on the next day";
    // Two pixels into the first row is just past midnight, where an appointment spilling over from
    // Wednesday would show.
    const double top = 56 + 2 - calendar.scrollOffset();
    EXPECT_TRUE(calendar.hitTest(QPointF(52 + 4.5 * column, top)).appointments.value(0, -1) != 0);
}

TEST_F(SchedulingCalendarTest, TheHeaderSwitchesViewsAndPicksADateWithinTheBounds)
{
    calendar.setCalendarLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    calendar.setMinMaxDates(calendarAt(2024, 5, 10), calendarAt(2024, 6, 20, 18));
    calendar.setDisplayDate(calendarAt(2024, 5, 15, 7));
    EXPECT_EQ(calendar.headerText(), "May 2024");
    EXPECT_TRUE(test::showsText(&calendar, QStringLiteral("Week")));

    QAbstractButton *week = nullptr;
    // The button is looked up by its English label, which is why the locale is set first.
    for (auto *button : calendar.findChildren<QAbstractButton *>()) {
        if (button->text() == QStringLiteral("Week"))
            week = button;
    }
    ASSERT_TRUE(week);
    test::click(week);
    EXPECT_EQ(calendar.view(), CalendarView::week);
    EXPECT_TRUE(week->isChecked());

    auto *title = calendar.findChild<QAbstractButton *>(QStringLiteral("SchedulingCalendar.title"));
    ASSERT_TRUE(title);
    test::click(title);
    auto *picker = calendar.findChild<QCalendarWidget *>();
    ASSERT_TRUE(picker);
    EXPECT_EQ(picker->minimumDate(), QDate(2024, 5, 10));
    // The maximum's time of 18:00 is dropped, as the picker works in whole days.
    EXPECT_EQ(picker->maximumDate(), QDate(2024, 6, 20));
    // Raises the picker's signal directly, so the test doesn't depend on where the day is drawn in
    // the popup.
    Q_EMIT picker->clicked(QDate(2024, 6, 3));
    // Only the date changes; the 7:00 set earlier is kept. The view is still the week, so 3 June,
    // a Monday, brings up the week from Sunday 2 June.
    EXPECT_EQ(calendar.displayDate(), calendarAt(2024, 6, 3, 7));
    EXPECT_EQ(calendar.visibleDates().first(), QDate(2024, 6, 2));
}

// A day view narrowed to opening hours: rows from the start hour to the end hour only, no
// headers, appointments clipped to the rows and those wholly outside left out.
TEST(SchedulingCalendarHours, ADayViewSpansOnlyItsHours)
{
    SchedulingCalendarSettings settings;
    settings.headerHeight = 0;
    settings.dayHeaderHeight = 0;
    settings.timeIntervalHeight = 70;
    // Hours 9 to 19 make ten rows of 70 pixels, 700 in all, which fits the 800 pixel window and
    // leaves nothing to scroll.
    settings.startHour = 9;
    settings.endHour = 19;
    SchedulingCalendar calendar(settings);
    calendar.resize(400, 800);
    calendar.show();
    test::spin(10);
    calendar.setDataSource(std::make_shared<ListSource>(QList<Appointment>{
        {calendarAt(2024, 5, 15, 8), calendarAt(2024, 5, 15, 9, 30)},
        {calendarAt(2024, 5, 15, 19), calendarAt(2024, 5, 15, 20)},
        {calendarAt(2024, 5, 15, 7), calendarAt(2024, 5, 15, 8)},
        {calendarAt(2024, 5, 15, 12), calendarAt(2024, 5, 15, 13)},
    }));
    calendar.setView(CalendarView::day);
    calendar.setDisplayDate(calendarAt(2024, 5, 15));
    test::spin(10);
    EXPECT_EQ(calendar.scrollOffset(), 0);

    const double x = 52 + 10;
    // With both headers at zero height the rows begin at the top, so y = 5 is in the 9:00 row. The
    // booking from 8:00 to 9:30 keeps its last half hour, the first 35 pixels.
    const auto top = calendar.hitTest(QPointF(x, 5));
    EXPECT_EQ(top.date, calendarAt(2024, 5, 15, 9));
    EXPECT_EQ(top.appointments, QList<int>{0}) << "the early booking's part in the hours";
    // 3.5 rows below 9:00 is 12:30, inside the noon booking.
    EXPECT_EQ(calendar.hitTest(QPointF(x, 3.5 * 70)).appointments, QList<int>{3});
    const auto last = calendar.hitTest(QPointF(x, 10 * 70 - 5));
    EXPECT_EQ(last.date, calendarAt(2024, 5, 15, 18));
    EXPECT_TRUE(last.appointments.isEmpty()) << "19:00 lies after the last row";
    // y = 790 lies below the last row, which ends at 700, and is reported as the last hour instead
    // of 19:00 or later.
    EXPECT_EQ(calendar.hitTest(QPointF(x, 790)).date, calendarAt(2024, 5, 15, 18));
}
