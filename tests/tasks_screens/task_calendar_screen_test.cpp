// The task schedule page and the slot sheet as a person uses them, over the real calendar cache
// and task repository on the fake backend and a shell that records the sheets it is asked for:
// the opening from the cache, the range request, an empty answer, saving on leaving, the bus
// updates, taps, the add button, the slot sheet's summary and cards, and screenshots.
#include "support/screenshots.h"
#include "tasks/screens/my_task_calendar.h"
#include "tasks/screens/task_calendar_shell.h"
#include "tasks/screens/task_calendar_source.h"
#include "tasks/screens/tasks_calendar.h"
#include "tasks/task_backend_test.h"
#include "tasks/task_calendar_cache_bloc.h"
#include "tasks/task_calendar_reading.h"
#include "ui/calendar/scheduling_calendar.h"

#include <QApplication>
#include <QMouseEvent>
#include <QVBoxLayout>

using namespace zara;
using namespace zara::tasks;
using namespace zara::test;
using nlohmann::json;

namespace {

const char *const kCalendarPath = "/apiv2/v2/task/calendar";
const char *const kInfoPath = "/apiv2/v2/task/info";

// Builds a time in the machine's local zone. taskJson turns it into epoch seconds and the page
// turns those back into local time, so the expected days and hours hold in whatever zone the tests
// run.
QDateTime local(int y, int m, int d, int h = 0, int min = 0)
{
    return QDateTime(QDate(y, m, d), QTime(h, min), Qt::LocalTime);
}

// Writes a calendar task as the backend sends it, with both times in epoch seconds. An empty name
// becomes "Task" plus the id, so taskJson(2, ...) reads "Task 2", which sets it apart from the
// names that the information answers give.
json taskJson(int id, const QDateTime &start, const QDateTime &deadline, int status = 1,
              int minutes = 0, const QString &name = {})
{
    return {{"id", id},
            {"name", (name.isEmpty() ? QStringLiteral("Task %1").arg(id) : name).toStdString()},
            {"start_at_timestamp", start.toSecsSinceEpoch()},
            {"deadline_timestamp", deadline.toSecsSinceEpoch()},
            {"status", status},
            {"task_duration", minutes}};
}

// Parses the JSON of taskJson instead of filling fields by hand, so an entry handed straight to
// the slot sheet has the same form as one that came through an answer.
TaskCalendar entry(int id, const QDateTime &start, const QDateTime &deadline, int status = 1,
                   int minutes = 0, const QString &name = {})
{
    return fromJson<TaskCalendar>(taskJson(id, start, deadline, status, minutes, name));
}

// A scale of one: sizes pass through unchanged, so the sheet lays itself out in plain pixels.
RelativeUnit unitOne()
{
    return [](double v) { return v; };
}

// A left click at the centre of widget.
void clickCentre(QWidget *widget)
{
    const QPointF centre = QRectF(widget->rect()).center();
    // The position is given twice, in the widget's own coordinates and in global ones. The held
    // buttons include the left one here, because Qt reports their state after the event.
    QMouseEvent press(QEvent::MouseButtonPress, centre, widget->mapToGlobal(centre), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
    // For the same reason no button is held any more at the release, although the left one caused
    // it.
    QMouseEvent release(QEvent::MouseButtonRelease, centre, widget->mapToGlobal(centre),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &release);
}

// The shell's side as a test sees it: the pulses it sends, the sheets it was asked for.
class RecordingShell final : public TaskCalendarShell
{
public:
    // Keeps the listener next to a guarded pointer to its context. The returned connection is
    // empty, so disconnecting it would not remove the listener; only the death of the context
    // silences it.
    QMetaObject::Connection listen(QObject *context,
                                   std::function<void(const TaskCalendarPulse &)> listener) override
    {
        listeners.push_back({QPointer<QObject>(context), std::move(listener)});
        return {};
    }
    bool canCreateTask() const override { return mayCreate; }
    // Holds one callback: a later listener replaces the earlier one. A test calls signInChanged
    // itself after changing mayCreate.
    QMetaObject::Connection listenSignIn(QObject *, std::function<void()> onChange) override
    {
        signInChanged = std::move(onChange);
        return {};
    }
    void showTaskCreating(QWidget *) override { ++creatingShown; }
    // The units are dropped; the tasks and the date are what the tap test compares.
    void showTaskCalendarList(QWidget *, RelativeUnit, RelativeUnit,
                              const QList<TaskCalendar> &tasks, const QDateTime &date) override
    {
        slotSheets.push_back({tasks, date});
    }
    void showTaskInformation(QWidget *, RelativeUnit, RelativeUnit, const Task &task) override
    {
        shownTasks << task;
    }

    // Calls the listeners directly, so a test can check the page on the next line without waiting.
    // A listener must not call listen() from here, as growing the vector would break the running
    // loop.
    void send(const TaskCalendarPulse &pulse)
    {
        for (auto &[context, listener] : listeners) {
            // The guarded pointer turns null when its page or sheet is destroyed. Without this
            // check a pulse sent after the window was closed would run a callback into a dead
            // object.
            if (context)
                listener(pulse);
        }
    }

    // Entries stay after their context is gone, so the size says nothing about how many screens
    // still listen.
    std::vector<std::pair<QPointer<QObject>, std::function<void(const TaskCalendarPulse &)>>>
        listeners;
    // Read when the page asks canCreateTask(). A test that changes it with the page open must also
    // call signInChanged.
    bool mayCreate = false;
    std::function<void()> signInChanged;
    int creatingShown = 0;
    std::vector<std::pair<QList<TaskCalendar>, QDateTime>> slotSheets;
    QList<Task> shownTasks;
};

// Joins the backend fixture's storage, fake backend and repository to a page in a window. The
// usual order is to store a cache if one is wanted, set the answer, then call open(makeCache()),
// since opening the page already sends the range request.
class TaskCalendarScreenTest : public TaskBackendTest
{
protected:
    // A cache whose clock reads cacheNow, restored from storage when it holds an entry.
    std::shared_ptr<TaskCalendarCacheBloc> makeCache()
    {
        // The clock reads the member through this at each call, so a test can move cacheNow
        // between two caches to play a later start.
        return std::make_shared<TaskCalendarCacheBloc>(storage, [this] { return cacheNow; });
    }

    // Writes under the cache's own storage key, in the form it restores from. It has to run before
    // makeCache(), which is when the stored entry is read. The start date is written as local time
    // without a zone.
    void storeCache(const json &tasks, const QDateTime &start)
    {
        storage->write(QStringLiteral("TaskCalendarCacheBloc"),
                       {{"tasks", tasks},
                        {"startDate",
                         start.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")).toStdString()}});
    }

    // Sets the reply to the range request. A second call for the same path takes over from the
    // first, which lets a test give another answer to a later load. A delay holds the reply back
    // long enough to look at the page while it is loading.
    void answer(const json &tasks, int delayMs = 0)
    {
        backend.on("POST", kCalendarPath,
                   FakeResponse::json({{"success", true}, {"data", tasks}}).after(delayMs));
    }

    // Shows the page in a fixed-size window and returns once its calendar exists. The window owns
    // the page, so the returned pointer dies with window.reset(), and a second open() destroys the
    // earlier page as well.
    MyTaskCalendar *open(std::shared_ptr<TaskCalendarCacheBloc> cache,
                         LanguageType language = LanguageType::en)
    {
        MyTaskCalendarDeps deps;
        deps.reading = TaskRepositoryCalendarReading::over(repository);
        deps.cache = std::move(cache);
        deps.shell = shell;
        deps.language = language;
        // A clock apart from the cache's: this one gives the page its today, while cacheNow
        // becomes the end of the shown range.
        deps.now = [this] { return pageNow; };
        window = std::make_unique<QWidget>();
        window->resize(500, 700);
        auto *layout = new QVBoxLayout(window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        auto *page = new MyTaskCalendar(std::move(deps), window.get());
        layout->addWidget(page);
        window->show();
        // ASSERT_TRUE cannot stand here, because it returns without a value and this method must
        // return the page. After a timeout the test therefore goes on with a calendar that is
        // still null.
        EXPECT_TRUE(waitUntil([page] { return page->calendar() != nullptr; }));
        return page;
    }

    // Reads the ids from the calendar's data source, not from page->tasks(), so it proves what the
    // calendar was really given. The order is that of the source. The calendar must exist, so call
    // it after open().
    static QList<int> shownIds(const MyTaskCalendar *page)
    {
        QList<int> ids;
        // The cast is unchecked: it holds only while the page feeds its calendar with a
        // TaskCalendarSource.
        auto source =
            std::static_pointer_cast<const TaskCalendarSource>(page->calendar()->dataSource());
        for (const TaskCalendar &task : source->tasks())
            ids << task.id;
        return ids;
    }

    // Ends the shown range. With nothing stored the range runs from 1 April to this moment, as the
    // bar test checks.
    QDateTime cacheNow = local(2024, 5, 20, 10);
    QDateTime pageNow = local(2024, 5, 20, 10);
    std::shared_ptr<RecordingShell> shell = std::make_shared<RecordingShell>();
    // Declared last, so it is destroyed first: the page goes while the shell and the clocks it
    // uses are still alive.
    std::unique_ptr<QWidget> window;
};

} // namespace

// Follows one opening from start to end: the stored task shows at once, the loaded ones replace
// it, and the single request carries the range.
TEST_F(TaskCalendarScreenTest, OpensWithTheCacheThenShowsTheLoadedRange)
{
    storeCache(json::array({taskJson(1, local(2024, 5, 2, 9), local(2024, 5, 2, 10))}),
               local(2024, 5, 1));
    // The delay of 400 ms leaves time to see the cached task and the busy indicator before this
    // answer replaces them.
    answer(json::array({taskJson(2, local(2024, 5, 3, 9), local(2024, 5, 3, 11)),
                        taskJson(3, local(2024, 5, 4, 9), local(2024, 5, 4, 11))}),
           400);
    MyTaskCalendar *page = open(makeCache());

    EXPECT_EQ(shownIds(page), QList<int>{1}) << "the cache shows before the answer";
    EXPECT_TRUE(page->isLoading());
    EXPECT_TRUE(page->busyIndicator() != nullptr);
    ASSERT_TRUE(waitUntil([page] { return !page->isLoading(); }));
    // Task 1 is gone: the answer replaces the cached list and is not merged into it.
    EXPECT_EQ(shownIds(page), (QList<int>{2, 3}));
    EXPECT_EQ(page->checkButton(), nullptr) << "the picked range is the shown one";
    // The shown range is the cache's own: the stored start and the moment at which the cache was
    // restored.
    EXPECT_EQ(page->calendar()->minDate(), local(2024, 5, 1));
    EXPECT_EQ(page->calendar()->maxDate(), cacheNow);
    EXPECT_EQ(page->calendar()->view(), CalendarView::schedule);
    EXPECT_EQ(page->calendar()->displayDate(), local(2024, 5, 20, 7)) << "07:00 today";

    // Exactly one request: opening the page must not load the range twice.
    ASSERT_EQ(backend.requests().size(), 1);
    const CapturedRequest &request = backend.requests().first();
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.path, kCalendarPath);
    EXPECT_TRUE(request.header("Content-Type").startsWith("application/json"));
    // 1 May 2024 is a Wednesday: the request starts on Sunday 28 April.
    EXPECT_EQ(request.json(), (json{{"date_from", "2024-04-28"}, {"date_to", "2024-05-20"}}));
}

// An empty list is a valid answer. It must clear the cached task from the calendar, and then from
// the cache too, or the next start would bring task 1 back.
TEST_F(TaskCalendarScreenTest, AnEmptyAnswerEmptiesTheCalendarAndLeavingSavesIt)
{
    storeCache(json::array({taskJson(1, local(2024, 5, 2, 9), local(2024, 5, 2, 10))}),
               local(2024, 5, 1));
    answer(json::array());
    auto cache = makeCache();
    MyTaskCalendar *page = open(cache);
    // Waits for both conditions, because the cached task 1 stays on show until the answer has
    // arrived.
    ASSERT_TRUE(waitUntil([page] { return !page->isLoading() && shownIds(page).isEmpty(); }));

    window.reset(); // leaving the page
    // The test holds its own pointer to the cache, so the state can still be read after the page
    // is gone. The save may land later than the reset, hence the wait.
    ASSERT_TRUE(waitUntil([&] { return calendarCacheOf(cache->state()).tasks.isEmpty(); }));
    // A cache without tasks still counts as loaded.
    EXPECT_TRUE(std::holds_alternative<TaskCalendarCacheLoaded>(cache->state()));
}

// Plays two starts over one storage: what the first page showed when it closed is what the second
// shows before its own answer comes.
TEST_F(TaskCalendarScreenTest, LeavingSavesTheTasksAndTheNextStartShowsThemFirst)
{
    answer(json::array({taskJson(5, local(2024, 5, 3, 9), local(2024, 5, 3, 11)),
                        taskJson(6, local(2024, 5, 4, 9), local(2024, 5, 4, 11))}));
    auto cache = makeCache();
    MyTaskCalendar *page = open(cache);
    ASSERT_TRUE(waitUntil([page] { return !page->isLoading(); }));
    window.reset();
    // The save has to be finished before the cache is dropped, or the second start might find
    // nothing in the storage.
    ASSERT_TRUE(waitUntil([&] { return calendarCacheOf(cache->state()).tasks.size() == 2; }));

    // The next start: a new cache over the same storage, a slow answer with other tasks.
    cache.reset();
    // One day later, so the end date checked below can come only from the new restore and not from
    // the first run, which ended on 20 May.
    cacheNow = local(2024, 5, 21, 9);
    // Slow and with another id, so that the restored tasks 5 and 6 can be told apart from the
    // loaded task 7.
    answer(json::array({taskJson(7, local(2024, 5, 5, 9), local(2024, 5, 5, 11))}), 400);
    MyTaskCalendar *again = open(makeCache());
    EXPECT_EQ(shownIds(again), (QList<int>{5, 6}));
    EXPECT_EQ(again->currentEndDate(), cacheNow) << "the end is the moment of restoring";
    ASSERT_TRUE(waitUntil([again] { return !again->isLoading(); }));
    EXPECT_EQ(shownIds(again), QList<int>{7});
}

// Two rules for pulses: an update touches only a task that is already shown, while a created task
// is added in any case.
TEST_F(TaskCalendarScreenTest, BusUpdatesChangeTheShownTasks)
{
    answer(json::array({taskJson(1, local(2024, 5, 3, 9), local(2024, 5, 4, 11)),
                        taskJson(2, local(2024, 5, 4, 9), local(2024, 5, 4, 11))}));
    MyTaskCalendar *page = open(makeCache());
    ASSERT_TRUE(waitUntil([page] { return !page->isLoading(); }));
    // A copy of the list, against which both the ignored update and the kept start time are
    // measured.
    const QList<TaskCalendar> before = page->tasks();

    Task task;
    task.id = 7; // not shown
    task.info.status.id = 5;
    // Id 7 matches nothing, so the whole list has to stay equal, order included.
    shell->send(task_calendar_pulses::InfoUpdated{task});
    EXPECT_EQ(page->tasks(), before);

    // Status 5, completed, is still set from the pulse before, so this one finishes task 1.
    task.id = 1;
    task.info.name = QStringLiteral("Done");
    task.taskDuration = 150;
    task.time.updatedAtTimestamp = local(2024, 5, 6, 16, 20).toSecsSinceEpoch();
    shell->send(task_calendar_pulses::InfoUpdated{task});
    // Completing the task moves its deadline from 4 May 11:00 to the time of the update, 6 May
    // 16:20. The start stays at 3 May 09:00, although the pulse never set one: it is kept from the
    // shown entry.
    const TaskCalendar done = page->tasks().first();
    EXPECT_EQ(done.status, 5);
    EXPECT_EQ(done.name, "Done");
    EXPECT_EQ(done.deadlineTimestamp, task.time.updatedAtTimestamp);
    EXPECT_EQ(done.startAtTimestamp, before.first().startAtTimestamp);
    EXPECT_EQ(page->calendar()->dataSource()->subject(0), "Done") << "the calendar redraws";

    Task created;
    created.id = 9;
    created.info.name = QStringLiteral("New");
    created.time.startAtTimestamp = local(2023, 1, 1, 9).toSecsSinceEpoch(); // out of range
    shell->send(task_calendar_pulses::Created{created});
    // The new task goes to the front, so the indices of the others shift by one: task 1 moves from
    // 0 to 1.
    EXPECT_EQ(shownIds(page), (QList<int>{9, 1, 2})) << "added whatever its dates";
}

// The number of tasks under a tap decides: several open the slot sheet, one loads its information,
// none does nothing.
TEST_F(TaskCalendarScreenTest, TapsOpenOneTaskOrTheSlotSheet)
{
    answer(json::array({taskJson(1, local(2024, 5, 3, 9), local(2024, 5, 3, 11)),
                        taskJson(2, local(2024, 5, 3, 10), local(2024, 5, 3, 12))}));
    // The name differs from the calendar's "Task 2", which proves that the sheet gets the loaded
    // task and not the short calendar entry.
    backend.on("GET", kInfoPath,
               FakeResponse::json({{"id", 2}, {"info", {{"name", "Loaded task"}}}}));
    MyTaskCalendar *page = open(makeCache());
    ASSERT_TRUE(waitUntil([page] { return !page->isLoading(); }));

    // A tap carries a date and indices into the shown tasks, not ids. Here {0, 1} stands for tasks
    // 1 and 2.
    page->onTap({local(2024, 5, 3), {0, 1}});
    ASSERT_EQ(shell->slotSheets.size(), 1u);
    EXPECT_EQ(shell->slotSheets[0].first, page->tasks());
    EXPECT_EQ(shell->slotSheets[0].second, local(2024, 5, 3));

    // An empty part of the calendar: neither list of the shell may grow.
    page->onTap({local(2024, 5, 3, 10), {}});
    EXPECT_EQ(shell->slotSheets.size(), 1u);
    EXPECT_TRUE(shell->shownTasks.isEmpty());

    // Index 1 is the second task, so the request must ask for id 2. An answer has to come back
    // first, hence the wait before the shell is checked.
    page->onTap({local(2024, 5, 3, 10), {1}});
    ASSERT_TRUE(waitUntil([&] { return !shell->shownTasks.isEmpty(); }));
    EXPECT_EQ(shell->shownTasks.first().info.name, "Loaded task");
    EXPECT_EQ(backend.requests().last().path, kInfoPath);
    EXPECT_EQ(backend.requests().last().rawQuery, "id=2");
}

// Picked and shown range are two things: picking changes only the fields, and the shown range
// follows only when a load succeeds. The check button is there while the two differ.
TEST_F(TaskCalendarScreenTest, TheBarLoadsThePickedRangeAndKeepsTheShownOneOnFailure)
{
    answer(json::array({taskJson(1, local(2024, 5, 3, 9), local(2024, 5, 3, 11))}));
    shell->mayCreate = false;
    MyTaskCalendar *page = open(makeCache());
    ASSERT_TRUE(waitUntil([page] { return !page->isLoading(); }));
    EXPECT_FALSE(page->addButton()->isVisible()) << "no create right, no add button";
    // The right changes while the page is open; the sign-in callback is what tells the page about
    // it.
    shell->mayCreate = true;
    shell->signInChanged();
    EXPECT_TRUE(page->addButton()->isVisible());

    // Differs from the shown start, 1 April, so the check button has to appear before anything is
    // loaded.
    page->pickStart(local(2024, 5, 15));
    EXPECT_NE(page->checkButton(), nullptr);
    // Takes the place of the good answer, so the next load fails with status 500.
    backend.on("POST", kCalendarPath, FakeResponse::json({{"code", "x"}}, 500));
    page->load();
    ASSERT_TRUE(waitUntil([page] { return !page->isLoading(); }));
    // After the failure the old task and the old range stay on show, and the picked start is not
    // lost, so the user can try again.
    EXPECT_EQ(shownIds(page), QList<int>{1});
    EXPECT_EQ(page->currentStartDate(), local(2024, 4, 1)) << "the cache's default start";
    EXPECT_NE(page->checkButton(), nullptr) << "the picked range still differs";
    // 15 May 2024 is a Wednesday, like the start in the opening test, yet this load asks from that
    // very day and does not go back to Sunday 12 May.
    EXPECT_EQ(backend.requests().last().json()["date_from"], "2024-05-15");

    // A picked end bounds the start picker anew; the start field keeps the picked start.
    page->pickEnd(local(2024, 5, 18));
    // The text is waited for because the field may be redrawn after pickEnd has returned; the
    // picked dates themselves are checked directly.
    EXPECT_TRUE(waitUntil([page] { return page->startField()->text() == "15/05/2024"; }))
        << page->startField()->text().toStdString();
    EXPECT_EQ(page->pickedStartDate(), local(2024, 5, 15));
    EXPECT_EQ(page->pickedEndDate(), local(2024, 5, 18));

    // Clearing each field goes back to the shown range.
    page->pickEnd(std::nullopt);
    EXPECT_EQ(page->pickedEndDate(), page->currentEndDate());
    // The end of the shown range is cacheNow, 20 May, so the cleared field has to read that day
    // again.
    EXPECT_TRUE(waitUntil([page] { return page->endField()->text() == "20/05/2024"; }));
    page->pickStart(std::nullopt);
    EXPECT_EQ(page->pickedStartDate(), page->currentStartDate());
    // With both ends back on the shown range there is nothing left to load.
    EXPECT_EQ(page->checkButton(), nullptr);
    EXPECT_TRUE(waitUntil([page] { return page->startField()->text() == "01/04/2024"; }))
        << page->startField()->text().toStdString();
}

// The summary adds up the minutes of the completed tasks, those with status 5, and has to be
// worked out anew after each pulse that changes a shown task.
TEST_F(TaskCalendarScreenTest, SlotSheetCountsCompletedWorkAndFollowsUpdates)
{
    // Tasks 1 to 3 give 60 + 30 + 60 = 150 minutes, or 2 hours 30 minutes. Task 4 is not
    // completed, and its 500 minutes would stand out at once if they were counted.
    const QList<TaskCalendar> cell = {
        entry(1, local(2024, 5, 3, 9), local(2024, 5, 3, 10), 5, 60),
        entry(2, local(2024, 5, 3, 9), local(2024, 5, 3, 11), 5, 30),
        entry(3, local(2024, 5, 3, 10), local(2024, 5, 3, 12), 5, 60),
        entry(4, local(2024, 5, 3, 11), local(2024, 5, 4, 12), 1, 500),
    };
    TasksCalendarDeps deps{TaskRepositoryCalendarReading::over(repository), shell,
                           LanguageType::en};
    TasksCalendar sheet(cell, local(2024, 5, 3), unitOne(), unitOne(), nullptr, deps);
    sheet.resize(500, 600);
    sheet.show();
    EXPECT_EQ(sheet.summaryText(), "Completed 3 tasks in 2 hours 30 minutes");
    ASSERT_EQ(sheet.cards().size(), 4);
    // The card shows start and deadline followed by the task's own duration of 60 minutes, with
    // the zero minutes written out.
    EXPECT_EQ(sheet.cards()[0]->timeText(), QStringLiteral("09:00 - 10:00 · 1 hour 0 minutes"));
    EXPECT_EQ(sheet.cards()[3]->fill(), QColor::fromRgba(0xFFF0AD4E));

    Task task;
    task.id = 4;
    task.info.name = QStringLiteral("Task 4");
    task.info.status.id = 5;
    // Replaces the 500 minutes: 150 + 61 = 211, which reads 3 hours 31 minutes.
    task.taskDuration = 61;
    task.time.startAtTimestamp = cell[3].startAtTimestamp;
    task.time.deadlineTimestamp = cell[3].deadlineTimestamp;
    shell->send(task_calendar_pulses::InfoUpdated{task});
    EXPECT_EQ(sheet.summaryText(), "Completed 4 tasks in 3 hours 31 minutes");
    EXPECT_EQ(sheet.cards()[3]->fill(), QColor::fromRgba(0xFF4CAF50));

    // Leaving status 5 takes the 61 minutes out again. The sheet has to work from the copy it
    // updated before, not from the list it was built with.
    task.info.status.id = 7; // moved away from completed, on the updated copy
    shell->send(task_calendar_pulses::InfoUpdated{task});
    EXPECT_EQ(sheet.summaryText(), "Completed 3 tasks in 2 hours 30 minutes");
    // An unknown id adds no card, so the sheet keeps its four tasks.
    task.id = 99;
    shell->send(task_calendar_pulses::InfoUpdated{task});
    EXPECT_EQ(sheet.shownTasks().size(), 4);

    // A tap on a card loads the task and opens its information.
    backend.on("GET", kInfoPath, FakeResponse::json({{"id", 2}, {"info", {{"name", "Full"}}}}));
    // Card 1 belongs to task 2, since the cards follow the order of the list; this is why id 2 is
    // requested.
    clickCentre(sheet.cards()[1]);
    ASSERT_TRUE(waitUntil([&] { return !shell->shownTasks.isEmpty(); }));
    EXPECT_EQ(shell->shownTasks.first().info.name, "Full");
    EXPECT_EQ(backend.requests().last().rawQuery, "id=2");
}

// The four views of the page and the slot sheet, for a person to look at: tasks of this week
// around today, two of them overlapping, in every status colour.
TEST_F(TaskCalendarScreenTest, ScreenshotsOfTheTaskCalendar)
{
    const QDate today = QDate::currentDate();
    // Counts days from today: at(-2, 8, 30) is 08:30 two days ago.
    const auto at = [today](int days, int h, int m = 0) {
        return QDateTime(today.addDays(days), QTime(h, m), Qt::LocalTime);
    };
    // Tasks 1 and 2 overlap from 09:00 to 10:00, tasks 6 and 7 begin at the same minute, and task
    // 5 runs over several days, so the pictures cover the hard cases of the layout.
    answer(json::array({
        taskJson(1, at(0, 8), at(0, 10), 5, 90,
                 QStringLiteral("Call back Mrs. Lan about the order")),
        taskJson(2, at(0, 9), at(0, 11, 30), 7, 0, QStringLiteral("Prepare the quote")),
        taskJson(3, at(0, 13), at(0, 14), 1, 0, QStringLiteral("Check the delivery")),
        taskJson(4, at(1, 10), at(1, 12), 3, 0, QStringLiteral("Meeting with the supplier")),
        taskJson(5, at(-1, 15), at(2, 9), 9, 0, QStringLiteral("Quarterly report")),
        taskJson(6, at(-2, 8, 30), at(-2, 9, 30), 5, 45, QStringLiteral("Warranty claim #1042")),
        taskJson(7, at(-2, 8, 30), at(-2, 10), 1, 0, QStringLiteral("Visit the showroom")),
    }));
    // The tasks hang on the real date, so both clocks must leave their fixed day in May 2024
    // before the page opens.
    cacheNow = QDateTime::currentDateTime();
    pageNow = cacheNow;
    shell->mayCreate = true;
    MyTaskCalendar *page = open(makeCache());
    ASSERT_TRUE(waitUntil([page] { return !page->isLoading(); }));
    SchedulingCalendar *calendar = page->calendar();
    // Taken before any change of view, as the page opens in the schedule view.
    saveScreenshot(window.get(), QStringLiteral("task_calendar_schedule"), 80);
    const struct
    {
        CalendarView view;
        const char *name;
    } views[] = {{CalendarView::month, "task_calendar_month"},
                 {CalendarView::week, "task_calendar_week"},
                 {CalendarView::day, "task_calendar_day"}};
    // The display date is set again after each change of view, so that the pictures start from
    // 07:00 today.
    for (const auto &v : views) {
        calendar->setView(v.view);
        calendar->setDisplayDate(at(0, 7));
        saveScreenshot(window.get(), QString::fromLatin1(v.name), 40);
    }

    TasksCalendarDeps deps{TaskRepositoryCalendarReading::over(repository), shell,
                           LanguageType::en};
    QList<TaskCalendar> cell;
    // Picks the tasks that begin today, which are 1, 2 and 3. Task 5 also runs through today but
    // began yesterday, so it stays out.
    for (const TaskCalendar &task : page->tasks()) {
        if (QDateTime::fromSecsSinceEpoch(task.startAtTimestamp).date() == today)
            cell << task;
    }
    QWidget frame;
    frame.resize(500, 420);
    frame.setStyleSheet(QStringLiteral("background: white;"));
    auto *layout = new QVBoxLayout(&frame);
    layout->setContentsMargins(0, 0, 0, 0);
    // The layout hands the sheet to the frame, which deletes it at the end of the test.
    layout->addWidget(
        new TasksCalendar(cell, today.startOfDay(), unitOne(), unitOne(), nullptr, deps));
    frame.show();
    saveScreenshot(&frame, QStringLiteral("task_calendar_slot_sheet"), 40);
}
