// The calendar cache over a memory storage with a fixed clock: the default range, the stored
// form and its round trip to the millisecond, what an unreadable entry gives, and the reset.
#include "platform/state_storage.h"
#include "support/async.h"
#include "support/state_recorder.h"
#include "tasks/task_calendar_cache_bloc.h"

#include <gtest/gtest.h>

using namespace zara;
using namespace zara::tasks;
using namespace zara::test;
using nlohmann::json;

namespace {

// Mid-January puts the previous month in the year before, so the default start has to cross from
// 2025 to December 2024. The 250 ms make a lost millisecond visible when endDate is compared with
// this value.
const QDateTime kMadeAt(QDate(2025, 1, 15), QTime(14, 30, 5, 250), Qt::LocalTime);

class TaskCalendarCacheTest : public ::testing::Test
{
protected:
    std::shared_ptr<TaskCalendarCacheBloc> makeBloc()
    {
        // The lambda reads the member now at each call, so a test moves the clock by assigning to
        // it. The storage is shared by the fixture, so a second bloc made in the same test starts
        // from what the first one wrote.
        return std::make_shared<TaskCalendarCacheBloc>(storage, [this] { return now; });
    }

    QDateTime now = kMadeAt;
    std::shared_ptr<MemoryStateStorage> storage = std::make_shared<MemoryStateStorage>();
};

} // namespace

TEST_F(TaskCalendarCacheTest, StartsOnTheFirstOfThePreviousMonthAndStoresThatStart)
{
    auto bloc = makeBloc();
    ASSERT_TRUE(std::holds_alternative<TaskCalendarCacheInitial>(bloc->state()));
    const TaskCalendarCacheData &data = calendarCacheOf(bloc->state());
    EXPECT_EQ(data.startDate, QDateTime(QDate(2024, 12, 1), QTime(0, 0), Qt::LocalTime));
    EXPECT_EQ(data.endDate, kMadeAt);
    EXPECT_TRUE(data.tasks.isEmpty());
    // Both dates are in the state, but the stored form has just the tasks and the start; an
    // endDate key here would fail the comparison. No event has been added yet, so making the bloc
    // is enough to store this.
    EXPECT_EQ(storage->read("TaskCalendarCacheBloc"),
              (json{{"tasks", json::array()}, {"startDate", "2024-12-01T00:00:00.000"}}));

    // February has no 31st, so stepping back a month from 31 March must not spill over into March:
    // the result is 1 February at midnight.
    EXPECT_EQ(TaskCalendarCacheBloc::defaultStart(
                  QDateTime(QDate(2025, 3, 31), QTime(23, 59), Qt::LocalTime)),
              QDateTime(QDate(2025, 2, 1), QTime(0, 0), Qt::LocalTime));
}

TEST_F(TaskCalendarCacheTest, ASavedStateRestoresToTheMillisecondWithTheEndAtRestoring)
{
    auto bloc = makeBloc();
    StateRecorder<TaskCalendarCacheBloc> recorder(*bloc);
    TaskCalendar task;
    task.id = 4;
    task.name = QStringLiteral("Gọi khách");
    task.status = 2;
    const QDateTime start(QDate(2025, 1, 3), QTime(9, 15, 42, 123), Qt::LocalTime);
    const QDateTime end(QDate(2025, 1, 9), QTime(18, 0), Qt::LocalTime);
    bloc->add(SaveTaskCalendarStateEvent{{task}, start, end});
    bloc->add(SaveTaskCalendarStateEvent{{task}, start, end});
    // The absence of a second state cannot be waited for, so the loop runs for a fixed time before
    // the count is checked.
    spin(50);
    ASSERT_EQ(recorder.states.size(), 1u) << "an equal save emits nothing";
    EXPECT_EQ(storage->read("TaskCalendarCacheBloc")->at("startDate"), "2025-01-03T09:15:42.123");

    // With the clock two days on, the restored end (17 January) differs from both the saved end (9
    // January) and the first clock value, which shows where it comes from.
    now = kMadeAt.addDays(2);
    auto restored = makeBloc();
    ASSERT_TRUE(std::holds_alternative<TaskCalendarCacheLoaded>(restored->state()));
    const TaskCalendarCacheData &data = calendarCacheOf(restored->state());
    EXPECT_EQ(data.startDate, start);
    EXPECT_EQ(data.endDate, now);
    EXPECT_EQ(data.tasks, QList<TaskCalendar>{task});

    restored->add(ResetTaskCalendarStateEvent{});
    spin(50);
    ASSERT_TRUE(std::holds_alternative<TaskCalendarCacheInitial>(restored->state()));
    EXPECT_EQ(storage->read("TaskCalendarCacheBloc"),
              (json{{"tasks", json::array()}, {"startDate", "2024-12-01T00:00:00.000"}}));
}

TEST_F(TaskCalendarCacheTest, AnUnreadableStoredEntryIsIgnoredAsAWhole)
{
    // In order: no tasks, tasks that are not an array, no start, a start that is not a date, one
    // task with a text id, and a root that is not an object. One bad part discards the good parts
    // beside it as well.
    const json entries[] = {
        {{"startDate", "2025-01-03T09:15:42.123"}},
        {{"tasks", json::object()}, {"startDate", "2025-01-03T09:15:42.123"}},
        {{"tasks", json::array()}},
        {{"tasks", json::array()}, {"startDate", "yesterday"}},
        {{"tasks", {{{"id", "seven"}}}}, {"startDate", "2025-01-03T09:15:42.123"}},
        json::array(),
    };
    for (const json &entry : entries) {
        SCOPED_TRACE(entry.dump());
        // The entry has to be written before makeBloc, because the stored state is read when the
        // bloc is made.
        storage->write("TaskCalendarCacheBloc", entry);
        auto bloc = makeBloc();
        EXPECT_TRUE(std::holds_alternative<TaskCalendarCacheInitial>(bloc->state()));
    }
    // The counter-check: the same start with an empty but well-formed task list does load, so the
    // entries above fail for their broken part and not for having no tasks.
    storage->write("TaskCalendarCacheBloc",
                   {{"tasks", json::array()}, {"startDate", "2025-01-03T09:15:42.123"}});
    EXPECT_TRUE(std::holds_alternative<TaskCalendarCacheLoaded>(makeBloc()->state()));
}
