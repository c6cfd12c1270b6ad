// The task calendar's rules without widgets: the first day sent for a picked start, where an
// appointment ends, a card's time line, the slot sheet's summary and how a task from the bus
// changes a shown list.
#include "tasks/task_calendar_rules.h"

#include <gtest/gtest.h>

using namespace zara;
using namespace zara::tasks;
namespace rules = zara::tasks::task_calendar_rules;

namespace {

// Local time throughout, since the rules cut days and print hours in the local zone; the expected
// values then hold in whatever zone the tests run.
QDateTime local(int y, int m, int d, int h = 0, int min = 0, int s = 0)
{
    return QDateTime(QDate(y, m, d), QTime(h, min, s), Qt::LocalTime);
}

// An invalid deadline, passed as {}, is stored as 0, the form a task without a deadline has in
// these tests.
TaskCalendar entry(int id, QDateTime start, QDateTime deadline, int status = 1, int minutes = 0)
{
    TaskCalendar task;
    task.id = id;
    task.name = QStringLiteral("Task %1").arg(id);
    task.startAtTimestamp = start.toSecsSinceEpoch();
    task.deadlineTimestamp = deadline.isValid() ? deadline.toSecsSinceEpoch() : 0;
    task.status = status;
    task.taskDuration = minutes;
    return task;
}

// The times are fixed to 2 June 2024, 08:00 to 12:00, while the update time is the caller's. A
// test can therefore tell whether a deadline was taken from the task's own times or from its
// update.
Task saved(int id, int status, int minutes, QDateTime updatedAt)
{
    Task task;
    task.id = id;
    task.info.name = QStringLiteral("Saved %1").arg(id);
    task.info.content = QStringLiteral("content");
    task.info.solution = QStringLiteral("solution");
    task.info.status.id = status;
    task.taskDuration = minutes;
    task.time.start = QStringLiteral("02/06/2024 08:00");
    task.time.startAtTimestamp = local(2024, 6, 2, 8).toSecsSinceEpoch();
    task.time.deadlineTimestamp = local(2024, 6, 2, 12).toSecsSinceEpoch();
    task.time.updatedAtTimestamp = updatedAt.toSecsSinceEpoch();
    return task;
}

} // namespace

TEST(TaskCalendarRules, DateFromGoesBackToSundayOnlyAcrossAMonth)
{
    // The start moves back to the Sunday before it only if that Sunday lies in an earlier month. A
    // start that is itself a Sunday looks a full week back: 1 September 2024 gives 25 August, but
    // 8 September gives the 1st, still the same month, so the 8th stays.
    const struct
    {
        QDateTime start;
        const char *from;
    } cases[] = {
        {local(2024, 5, 15, 10), "2024-05-15"}, // Wednesday, Sunday the 12th is in May
        {local(2024, 5, 1, 10), "2024-04-28"},  // Wednesday the 1st
        {local(2024, 9, 1), "2024-08-25"},      // Sunday the 1st: a week earlier
        {local(2024, 12, 1), "2024-11-24"},
        {local(2024, 9, 8), "2024-09-08"}, // Sunday whose previous Sunday is the 1st
    };
    for (const auto &c : cases)
        EXPECT_EQ(rules::dateFrom(c.start), QString::fromLatin1(c.from))
            << c.start.toString().toStdString();
    // The last day is sent as picked, with no step to a week's edge; just the time of day is
    // dropped.
    EXPECT_EQ(rules::dateTo(local(2025, 1, 15, 14, 30)), "2025-01-15");
}

TEST(TaskCalendarRules, AppointmentsEndAtTheDeadlineOrTheEndOfTheStartDay)
{
    const auto sameDay = entry(1, local(2024, 5, 15, 9), local(2024, 5, 15, 17, 30));
    EXPECT_EQ(rules::appointmentEnd(sameDay), local(2024, 5, 15, 17, 30));
    // The deadline is two days later, so the appointment is cut at 23:59:59 of its start day and
    // does not reach into the 16th.
    const auto nextDay = entry(2, local(2024, 5, 15, 9), local(2024, 5, 17, 8));
    EXPECT_EQ(rules::appointmentEnd(nextDay), local(2024, 5, 15, 23, 59, 59));
    // A deadline of 0 is treated like one on another day. Read as a real time it would put the end
    // in 1970, before the start.
    const auto noDeadline = entry(3, local(2024, 5, 15, 9), {});
    EXPECT_EQ(rules::appointmentEnd(noDeadline), local(2024, 5, 15, 23, 59, 59));
    EXPECT_EQ(rules::startOf(noDeadline), local(2024, 5, 15, 9));
}

TEST(TaskCalendarRules, TimeLines)
{
    // The year of now decides whether a date is printed with its year, so it is passed in and the
    // expected lines do not depend on when the test runs.
    const QDateTime now = local(2024, 6, 1, 12);
    // A task without a deadline still shows one, the epoch. Its text depends on the zone (it may
    // even fall on 31/12/1969), so it is computed here and not written out.
    const QString epoch =
        QDateTime::fromSecsSinceEpoch(0).toLocalTime().toString(QStringLiteral("dd/MM/yyyy HH:mm"));
    // Within one day just the hours are shown, even in a past year. Across days each side decides
    // on its own year: 31/12 22:00 stays short while 01/01/2025 gets its year. Status 5 adds the
    // worked time, 90 minutes as 1 hour 30 minutes; status 7 with the same 90 minutes adds
    // nothing.
    const struct
    {
        const char *name;
        TaskCalendar task;
        LanguageType language;
        QString line;
    } cases[] = {
        {"same day", entry(1, local(2024, 5, 15, 9), local(2024, 5, 15, 17, 30)), LanguageType::en,
         "09:00 - 17:30"},
        {"same day in a past year", entry(1, local(2021, 5, 15, 9), local(2021, 5, 15, 17, 30)),
         LanguageType::en, "09:00 - 17:30"},
        {"completed adds the worked time",
         entry(1, local(2024, 5, 15, 9), local(2024, 5, 15, 17, 30), 5, 90), LanguageType::en,
         QStringLiteral("09:00 - 17:30 · 1 hour 30 minutes")},
        {"completed in Vietnamese",
         entry(1, local(2024, 5, 15, 9), local(2024, 5, 15, 17, 30), 5, 61), LanguageType::vi,
         QStringLiteral("09:00 - 17:30 · 1 giờ 1 phút")},
        {"other status shows no time worked",
         entry(1, local(2024, 5, 15, 9), local(2024, 5, 15, 17, 30), 7, 90), LanguageType::en,
         "09:00 - 17:30"},
        {"two days this year", entry(1, local(2024, 5, 15, 9), local(2024, 5, 16, 17, 30)),
         LanguageType::en, "15/05 09:00 - 16/05 17:30"},
        {"both days in a past year", entry(1, local(2022, 5, 15, 9), local(2022, 5, 16, 8)),
         LanguageType::en, "15/05/2022 09:00 - 16/05/2022 08:00"},
        {"only the deadline in another year",
         entry(1, local(2024, 12, 31, 22), local(2025, 1, 1, 8)), LanguageType::en,
         "31/12 22:00 - 01/01/2025 08:00"},
        {"no deadline", entry(1, local(2024, 5, 15, 9), {}), LanguageType::en,
         QStringLiteral("15/05 09:00 - ") + epoch},
    };
    for (const auto &c : cases)
        EXPECT_EQ(rules::timeLine(c.task, now, c.language), c.line) << c.name;
}

TEST(TaskCalendarRules, SlotSummaryCountsCompletedTasksAndTheirMinutes)
{
    // Status 5 is what completedOf counts; the start and deadline are the same for each task, so
    // the summary can depend on the status and minutes alone.
    const auto completed = [](int id, int minutes) {
        return entry(id, local(2024, 5, 15, 9), local(2024, 5, 15, 10), 5, minutes);
    };
    // The 500 minutes are there to show up in the total if an open task were counted by mistake.
    const auto open = entry(9, local(2024, 5, 15, 9), local(2024, 5, 15, 10), 1, 500);
    // The minutes are added before they are split: 60 + 30 + 60 = 150 gives 2 hours 30 minutes.
    // English takes the singular at exactly 1, so 61 minutes read 1 hour 1 minute, while 0 takes
    // the plural.
    const struct
    {
        QList<TaskCalendar> tasks;
        LanguageType language;
        QString summary;
    } cases[] = {
        {{completed(1, 60), completed(2, 30), open, completed(3, 60)},
         LanguageType::en,
         "Completed 3 tasks in 2 hours 30 minutes"},
        {{completed(1, 61), open}, LanguageType::en, "Completed 1 task in 1 hour 1 minute"},
        {{open}, LanguageType::en, "Completed 0 tasks in 0 hours 0 minutes"},
        {{completed(1, 60), completed(2, 90)},
         LanguageType::vi,
         QStringLiteral("Đã hoàn thành 2 công việc trong 2 giờ 30 phút")},
    };
    // The pieces are joined with nothing between them, so they must carry their own spaces.
    for (const auto &c : cases)
        EXPECT_EQ(rules::completedPieces(rules::completedOf(c.tasks), c.language).join(QString()),
                  c.summary);
}

TEST(TaskCalendarRules, SavedTasksChangeOnlyTheirOwnEntry)
{
    // 3 June 15:45 differs from the shown deadline (4 June 09:00) and from the saved task's own (2
    // June 12:00), so the checks below can tell which of the three was used.
    const QDateTime updatedAt = local(2024, 6, 3, 15, 45);
    const QList<TaskCalendar> shown = {
        entry(1, local(2024, 6, 1, 8), local(2024, 6, 1, 9)),
        entry(2, local(2024, 6, 2, 8), local(2024, 6, 4, 9)),
        entry(2, local(2024, 6, 5, 8), local(2024, 6, 5, 9)), // a second entry of the same id
    };

    // The calendar: completed ends at its update; another status keeps its deadline.
    auto completed = rules::withCalendarUpdate(shown, saved(2, 5, 45, updatedAt));
    // The result is an optional list: it has a value when an entry with the id was found, and is
    // empty otherwise, as for id 7 below.
    ASSERT_TRUE(completed);
    EXPECT_EQ((*completed)[1].status, 5);
    EXPECT_EQ((*completed)[1].taskDuration, 45);
    EXPECT_EQ((*completed)[1].name, "Saved 2");
    EXPECT_EQ((*completed)[1].deadlineTimestamp, updatedAt.toSecsSinceEpoch());
    EXPECT_EQ((*completed)[1].startAtTimestamp, shown[1].startAtTimestamp) << "start kept";
    EXPECT_EQ((*completed)[2], shown[2]) << "only the first entry of the id";
    EXPECT_EQ((*completed)[0], shown[0]);
    // For status 3 the entry keeps the deadline it was shown with, 4 June 09:00. Neither the
    // update time nor the saved task's deadline replaces it.
    auto rejected = rules::withCalendarUpdate(shown, saved(2, 3, 45, updatedAt));
    ASSERT_TRUE(rejected);
    EXPECT_EQ((*rejected)[1].deadlineTimestamp, shown[1].deadlineTimestamp);
    EXPECT_FALSE(rules::withCalendarUpdate(shown, saved(7, 5, 45, updatedAt)));

    // The slot sheet takes the task's times as well.
    auto slot = rules::withSlotUpdate(shown, saved(2, 5, 45, updatedAt));
    // Here a completed task ends at its own deadline, 2 June 12:00, and not at its update time as
    // in the calendar. The start text is copied along with the timestamps.
    ASSERT_TRUE(slot);
    EXPECT_EQ((*slot)[1].startAtTimestamp, local(2024, 6, 2, 8).toSecsSinceEpoch());
    EXPECT_EQ((*slot)[1].deadlineTimestamp, local(2024, 6, 2, 12).toSecsSinceEpoch());
    EXPECT_EQ((*slot)[1].startAt, "02/06/2024 08:00");
    EXPECT_EQ((*slot)[1].id, 2);
    EXPECT_FALSE(rules::withSlotUpdate(shown, saved(7, 5, 45, updatedAt)));

    // A created task becomes an entry with its info and times.
    const TaskCalendar made = rules::fromCreated(saved(11, 1, 0, updatedAt));
    // There is no earlier entry to keep values from, so the deadline is the task's own, and the
    // status is the id inside its info.
    EXPECT_EQ(made.id, 11);
    EXPECT_EQ(made.solution, "solution");
    EXPECT_EQ(made.status, 1);
    EXPECT_EQ(made.deadlineTimestamp, local(2024, 6, 2, 12).toSecsSinceEpoch());
}
