// The task list as its three hosts use it, over the real task repository and the fake backend:
// what shows when there are no tasks, paging 512 px before the end and the end callbacks, the
// search row's rules, the keyword and filter in the request, answers of older loads dropped,
// tasks created on the bus, the fixed list, card updates, and a screenshot.
#include "support/screenshots.h"
#include "task_screens_fixture.h"
#include "tasks/screens/task_info_card.h"
#include "tasks/screens/tasks.h"
#include "ui/lists/lazy_list_view.h"
#include "ui/scaffold/error_view.h"
#include "ui/text_fields/search_text_field.h"

#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>

using namespace zara;
using namespace zara::tasks;
using namespace zara::test;

namespace {

// A test sets up the backend first and then calls make(), because the list sends its first request
// without further prompting. The window owns the list, so replacing or destroying the window ends
// the list as well.
class TaskListTest : public TaskScreensTest
{
protected:
    // Serves pages of `perPage` tasks (ids page*100+i) up to totalPage; pages listed in `empty`
    // come back without tasks.
    void serve(int perPage, int totalPage, QList<int> empty = {}, int delayMs = 0)
    {
        // The handler runs long after serve() has returned, hence the captures by value. With
        // perPage 10, page 2 holds ids 200 to 209. totalPage is only reported, never enforced: a
        // page beyond it would get tasks too, so stopping at the last page is left to the list.
        backend.on("GET", kIndex, [=](const CapturedRequest &request) {
            const int p = queryOf(request).queryItemValue(QStringLiteral("page")).toInt();
            QList<Task> tasks;
            if (!empty.contains(p))
                for (int i = 0; i < perPage; ++i)
                    tasks << task(p * 100 + i);
            return FakeResponse::json(page(tasks, totalPage)).after(delayMs);
        });
    }

    Tasks *make(Tasks::Options options)
    {
        // A second call destroys the previous window, and pointers to the earlier list must not be
        // used after it. The small height makes ten cards overflow, which the scrolling tests
        // need.
        window = std::make_unique<QWidget>();
        window->resize(480, 640);
        auto *list = new Tasks(deps, std::move(options), window.get());
        list->resize(window->size());
        window->show();
        return list;
    }

    // The scroll bar limits the value to its range and signals only a real change; setting the
    // value it already has triggers nothing in the list.
    static void scrollTo(Tasks *list, int value)
    {
        list->list()->verticalScrollBar()->setValue(value);
    }
    static int maximum(Tasks *list) { return list->list()->verticalScrollBar()->maximum(); }
    // Whether the cards got their places, so that the list scrolls (a busy machine lays them out
    // a while after they are made).
    static bool waitScrollable(Tasks *list)
    {
        // A maximum above zero only shows that layout has begun to take effect; the extra 50 ms
        // let the remaining cards settle before a test computes positions from the maximum.
        const bool scrolls = waitUntil([list] { return maximum(list) > 0; });
        spin(50);
        return scrolls;
    }

    // The list may be done with its newest load while the backend still owes an answer to an older
    // one, so both are waited for.
    bool waitLoaded(Tasks *list)
    {
        return waitUntil([list] { return !list->isLoading(); }) && backend.waitUntilAnswered();
    }

    // Only the id is filled in; it is what ends up in the request's feedback_related entry.
    static tickets::Ticket ticketWithId(int id)
    {
        tickets::Ticket t;
        t.id = id;
        return t;
    }

    std::unique_ptr<QWidget> window;
};

TEST_F(TaskListTest, WithoutTasksTheHostsShowTheirMessageAndTheRowFollowsKeywordAndFilter)
{
    // Tasks come back only while the server has some and no keyword or filter narrows them.
    bool hasTasks = false;
    // hasTasks is captured by reference, so flipping it changes the next answer without
    // registering a new handler.
    backend.on("GET", kIndex, [&hasTasks](const CapturedRequest &request) {
        const QUrlQuery query = queryOf(request);
        // The keyword entry is present even when blank, so its value is tested; for the priority
        // its mere presence is enough.
        const bool narrowed = !query.queryItemValue(QStringLiteral("keyword")).isEmpty() ||
                              query.hasQueryItem(QStringLiteral("priority"));
        QList<Task> tasks;
        if (hasTasks && !narrowed)
            tasks = {task(1), task(2)};
        return FakeResponse::json(page(tasks, 1));
    });
    struct Case
    {
        const char *name;
        std::optional<int> ticket;
        // With ticket 5 the entry reads "feedback_related=5", without a ticket it is the bare key
        // with no equals sign. The raw query is compared because both this form and the order of
        // entries count.
        QString related; // the feedback_related entry of the request
        QString message;
    };
    const Case cases[] = {
        {"ticket tab", 5, QStringLiteral("feedback_related=5&"), QStringLiteral("No task")},
        {"home sheet", std::nullopt, QStringLiteral("feedback_related&"),
         QStringLiteral("No task found")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        hasTasks = false;
        // Drops the previous case's requests, so that first() below is the request of this case's
        // own list.
        backend.clearRequests();
        Tasks::Options options;
        if (c.ticket)
            options.ticket = ticketWithId(*c.ticket);
        Tasks *list = make(options);
        ASSERT_TRUE(backend.waitForRequests(1));
        ASSERT_TRUE(waitLoaded(list));
        EXPECT_TRUE(QString::fromUtf8(listRequests().first().rawQuery)
                        .startsWith(c.related + QStringLiteral("page=1&keyword=")));
        EXPECT_FALSE(list->showsSearchRow()) << "nothing to search";
        EXPECT_TRUE(list->nothingYet());
        ASSERT_TRUE(list->showsEmptyView());
        EXPECT_EQ(list->emptyView()->messageLabel()->text(), c.message);

        hasTasks = true;
        list->refresh();
        ASSERT_TRUE(waitUntil([list] { return list->items().size() == 2; }));
        EXPECT_TRUE(list->showsSearchRow());
        EXPECT_FALSE(list->showsEmptyView());

        // A keyword without result keeps the row, with "No task found".
        list->search(QStringLiteral("  printer  "));
        ASSERT_TRUE(waitLoaded(list));
        // The blanks around the word are trimmed before it is stored and sent.
        EXPECT_EQ(list->keyword(), QStringLiteral("printer"));
        EXPECT_EQ(queryOf(backend.lastRequest()).queryItemValue(QStringLiteral("keyword")),
                  QStringLiteral("printer"));
        EXPECT_TRUE(list->showsSearchRow());
        // This holds for the ticket tab too: its own "No task" appears only when neither keyword
        // nor filter narrows the list.
        EXPECT_EQ(list->emptyView()->messageLabel()->text(), QStringLiteral("No task found"));
        // Clears the keyword before the filter is tried, which is why the query below is expected
        // to have "keyword=" with no value.
        list->search(QString());
        ASSERT_TRUE(waitUntil([list] { return list->items().size() == 2; }));

        // So does a filter that matches nothing; its entries follow the list's own.
        list->applyFilter(
            {{QStringLiteral("priority"), QVariantList{2, 3}}, {QStringLiteral("work_hour"), 1}});
        ASSERT_TRUE(waitLoaded(list));
        // A list value becomes one entry per element, here priority=2 and priority=3, and a single
        // value becomes one entry.
        EXPECT_TRUE(QString::fromUtf8(backend.lastRequest().rawQuery)
                        .endsWith(QStringLiteral("keyword=&priority=2&priority=3&work_hour=1")));
        EXPECT_TRUE(list->items().isEmpty());
        EXPECT_TRUE(list->showsSearchRow());
        EXPECT_TRUE(list->showsEmptyView());
        EXPECT_EQ(list->page(), 0) << "an empty first page steps the counter back";
    }
}

// The steps build on each other: page 2 is loaded from near the end, page 3 from the very end, and
// only then can the end be reported.
TEST_F(TaskListTest, PagesLoadNearTheEndAndTheEndCallbacksFollowTheLastPage)
{
    serve(10, 3, {});
    int ends = 0;
    int aways = 0;
    Tasks::Options options;
    options.ticket = ticketWithId(5);
    options.onEnd = [&ends] { ++ends; };
    options.onAwayFromEnd = [&aways] { ++aways; };
    Tasks *list = make(options);
    ASSERT_TRUE(waitUntil([list] { return list->items().size() == 10 && !list->isLoading(); }));
    EXPECT_TRUE(list->showsSearchRow());
    ASSERT_TRUE(waitScrollable(list));

    // Cleared so that first() further down is the request for page 2.
    backend.clearRequests();
    // 600 and 500 px lie on either side of the 512 px threshold.
    scrollTo(list, maximum(list) - 600);
    spin(50);
    EXPECT_TRUE(listRequests().isEmpty()) << "600 px before the end asks for nothing";
    EXPECT_GT(aways, 0) << "every scroll away from the end is reported";
    scrollTo(list, maximum(list) - 500);
    ASSERT_TRUE(waitUntil([list] { return list->items().size() == 20 && !list->isLoading(); }));
    EXPECT_EQ(queryOf(listRequests().first()).queryItemValue(QStringLiteral("page")), "2");
    EXPECT_EQ(list->page(), 2);

    scrollTo(list, maximum(list));
    ASSERT_TRUE(waitUntil([list] { return list->reachedLast() && !list->isLoading(); }));
    EXPECT_EQ(list->items().size(), 30);
    // The bar did stand at the very end, but page 3 was still to come at that moment.
    EXPECT_EQ(ends, 0) << "the end is reported only once the last page is there";
    // The cards of page 3 need their places first, as they move the maximum used below.
    spin(50);
    backend.clearRequests();
    // One pixel short first, so that the next call is a real change even if the bar already stands
    // at the maximum. The count of 1 shows that this first step is not taken for the end.
    scrollTo(list, maximum(list) - 1);
    scrollTo(list, maximum(list));
    EXPECT_EQ(ends, 1);
    spin(50);
    EXPECT_TRUE(listRequests().isEmpty()) << "nothing is asked after the last page";
    // Reset because the scrolls before this one may have counted too.
    aways = 0;
    scrollTo(list, maximum(list) - 10);
    EXPECT_EQ(aways, 1);

    // A refresh starts again at page 1 and empties the list first.
    list->refresh();
    // Checked with no wait in between: the list has to be emptied within refresh() itself, not
    // when the answer arrives.
    EXPECT_TRUE(list->items().isEmpty());
    EXPECT_TRUE(list->showsShimmer());
    ASSERT_TRUE(waitLoaded(list));
    EXPECT_EQ(queryOf(backend.lastRequest()).queryItemValue(QStringLiteral("page")), "1");
    EXPECT_EQ(list->items().size(), 10);
    // Page 1 of 3 is loaded again, so the mark left by the last page must be gone.
    EXPECT_FALSE(list->reachedLast());
}

TEST_F(TaskListTest, AnEmptyPageLeavesTheCounterAndTheSamePageIsAskedAgain)
{
    // Page 2 is empty although three pages are announced, so the list cannot take it for the end.
    serve(10, 3, {2});
    Tasks *list = make({});
    ASSERT_TRUE(waitUntil([list] { return list->items().size() == 10 && !list->isLoading(); }));
    ASSERT_TRUE(waitScrollable(list));
    scrollTo(list, maximum(list));
    // The first load was request 1. Waiting for the second makes sure that the load of page 2 has
    // begun before waitLoaded() looks for its end.
    ASSERT_TRUE(backend.waitForRequests(2));
    ASSERT_TRUE(waitLoaded(list));
    // The counter went from 1 to 2 for the request and came back when no tasks arrived.
    EXPECT_EQ(list->page(), 1);
    EXPECT_FALSE(list->nothingYet());
    // One pixel up is a real change of the bar and still within the loading distance, so it
    // triggers the next attempt.
    scrollTo(list, maximum(list) - 1);
    ASSERT_TRUE(backend.waitForRequests(3));
    EXPECT_EQ(queryOf(backend.lastRequest()).queryItemValue(QStringLiteral("page")), "2");
}

TEST_F(TaskListTest, AnswersOfOlderLoadsAreDroppedAndRepeatedTasksLeftOut)
{
    // The first page is slow; the keyword typed meanwhile starts a new load whose answer wins.
    backend.on("GET", kIndex, [](const CapturedRequest &request) {
        const QString keyword = queryOf(request).queryItemValue(QStringLiteral("keyword"));
        const int p = queryOf(request).queryItemValue(QStringLiteral("page")).toInt();
        // This answer takes 400 ms and the keyword's comes at once, so the older load is answered
        // last.
        if (keyword.isEmpty())
            return FakeResponse::json(page({task(1), task(2)}, 1)).after(400);
        // Page 2 repeats a task of page 1.
        const QList<Task> tasks =
            p == 1 ? QList<Task>{task(10), task(11), task(12), task(13), task(14), task(15)}
                   : QList<Task>{task(15), task(16)};
        return FakeResponse::json(page(tasks, 2));
    });
    Tasks *list = make({});
    // The search has to start while the first request is already on its way; otherwise there would
    // be no older answer to drop.
    ASSERT_TRUE(backend.waitForRequests(1));
    list->search(QStringLiteral("lan"));
    ASSERT_TRUE(backend.waitForRequests(2));
    ASSERT_TRUE(waitLoaded(list));
    // Gives the late answer time to reach the list; tasks 1 and 2 would show up in the ids if it
    // were accepted.
    spin(100);
    QList<int> ids;
    for (const Task &t : list->items())
        ids << t.id;
    EXPECT_EQ(ids, (QList<int>{10, 11, 12, 13, 14, 15}));
    // Asks for the next page directly, so the test does not depend on whether six cards are enough
    // to scroll.
    list->getList();
    ASSERT_TRUE(waitLoaded(list));
    ids.clear();
    for (const Task &t : list->items())
        ids << t.id;
    EXPECT_EQ(ids, (QList<int>{10, 11, 12, 13, 14, 15, 16}));
    // Seven cards for eight delivered tasks: the repeated 15 gets no second card.
    EXPECT_EQ(list->cards().size(), 7);
}

TEST_F(TaskListTest, ACreatedTaskReachesTheListOfItsTicketAndTheFixedList)
{
    serve(2, 1);
    struct Case
    {
        const char *name;
        std::optional<int> ticket;
        bool fixed;
        QList<int> afterFive; // ids after a task for ticket 5 and one for ticket 6
    };
    // The server's page 1 gives 100 and 101. The ticket 5 tab takes only 99, its own ticket's
    // task. The sheet without a ticket takes neither. The fixed list takes both, each put on top,
    // so 98 ends up before 99.
    const Case cases[] = {
        {"ticket 5 tab", 5, false, {99, 100, 101}},
        {"home sheet", std::nullopt, false, {100, 101}},
        {"chart sheet", std::nullopt, true, {98, 99, 1, 2}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Tasks::Options options;
        if (c.ticket)
            options.ticket = ticketWithId(*c.ticket);
        if (c.fixed)
            options.tasks = QList<Task>{task(1), task(2)};
        Tasks *list = make(options);
        if (!c.fixed)
            ASSERT_TRUE(waitUntil([list] { return list->items().size() == 2; }));
        waitLoaded(list);
        // The fake shell calls its listeners directly, so the ids can be checked without waiting.
        shell->pulse(task_pulses::Created{5, task(99)});
        shell->pulse(task_pulses::Created{6, task(98)});
        QList<int> ids;
        for (const Task &t : list->items())
            ids << t.id;
        EXPECT_EQ(ids, c.afterFive);
        EXPECT_EQ(list->cards().size(), ids.size());
        // The cards must be in the order of the items, not just equal in number.
        EXPECT_EQ(list->cards().first()->shownTask().id, ids.first());
    }
}

TEST_F(TaskListTest, AFixedListAsksForNothingAndAnEmptyOneLoadsFromTheServer)
{
    serve(3, 1);
    Tasks::Options fixed;
    QList<Task> tasks;
    for (int i = 0; i < 30; ++i)
        tasks << task(i);
    fixed.tasks = tasks;
    Tasks *list = make(fixed);
    EXPECT_TRUE(list->isFixed());
    EXPECT_EQ(list->searchRow(), nullptr);
    EXPECT_EQ(list->creatingButton(), nullptr);
    spin(50);
    // Scrolling to the end and refreshing are the two actions that make a served list send a
    // request.
    scrollTo(list, maximum(list));
    list->refresh();
    spin(100);
    EXPECT_TRUE(listRequests().isEmpty());
    EXPECT_EQ(list->items().size(), 30);

    Tasks::Options empty;
    // An option that is set but holds no tasks does not make the list fixed; it behaves like one
    // without given tasks and fetches page 1.
    empty.tasks = QList<Task>{};
    empty.showCreatingButton = true;
    // The button needs both the option and this right, and the right is set before the list is
    // built.
    shell->rights.createTask = true;
    Tasks *loading = make(empty);
    EXPECT_FALSE(loading->isFixed());
    ASSERT_TRUE(waitUntil([loading] { return loading->items().size() == 3; }));
    EXPECT_TRUE(loading->searchRow() != nullptr);
    EXPECT_NE(loading->creatingButton(), nullptr);
}

TEST_F(TaskListTest, ACardUpdatedOnTheBusIsStoredAtItsPlaceAndReachesTheHost)
{
    serve(3, 1);
    QList<int> told;
    Tasks::Options options;
    options.onUpdated = [&told](const Task &t) { told << t.info.status.id; };
    Tasks *list = make(options);
    ASSERT_TRUE(waitUntil([list] { return list->items().size() == 3; }));
    // A copy of the middle task, so that an update stored at the wrong place would show at a
    // neighbour.
    Task saved = list->items().at(1);
    saved.info.status = Status{5, QStringLiteral("Done"), {}};
    shell->pulse(task_pulses::Updated{saved});
    // Equality with a one-element list means the host is told exactly once.
    EXPECT_EQ(told, QList<int>{5});
    EXPECT_EQ(list->items().at(1).info.status.id, 5);
    // The neighbour keeps status 1, the default of task().
    EXPECT_EQ(list->items().at(0).info.status.id, 1);
    EXPECT_EQ(list->cards().at(1)->statusChip()->text(), QStringLiteral("Done"));
}

TEST_F(TaskListTest, CreatingButtonShowsWithTheRightAndSlidesAwayAtTheEnd)
{
    // With a single page the bottom is the real end, and no further load moves the maximum.
    serve(10, 1);
    for (bool right : {false, true}) {
        shell->rights.createTask = right;
        Tasks::Options options;
        options.showCreatingButton = true;
        Tasks *list = make(options);
        ASSERT_TRUE(waitUntil([list] { return list->items().size() == 10; }));
        ASSERT_EQ(list->creatingButton() != nullptr, right);
        // Without the right there is no button whose hiding could be checked.
        if (!right)
            continue;
        ASSERT_TRUE(waitScrollable(list));
        scrollTo(list, maximum(list));
        EXPECT_TRUE(list->buttonHidden());
        scrollTo(list, 0);
        EXPECT_FALSE(list->buttonHidden());
    }
}

TEST_F(TaskListTest, Screenshots)
{
    backend.on("GET", kIndex, [](const CapturedRequest &) {
        Task mine = task(1204, 40, 7, 3);
        // 3 is the fake shell's signed-in user, while the other tasks keep solver 8 from task().
        mine.users.solver.id = 3;
        mine.info.isOvertime = true;
        mine.info.name = QStringLiteral("Gọi lại khách hàng về đơn hàng số 88");
        Task late = task(1203, 120, 3, 2);
        late.info.name = QStringLiteral("Giao tài liệu hợp đồng cho chi nhánh Quận 1");
        Task done = task(1202, 100, 5, 1);
        done.info.name = QStringLiteral("Kiểm tra lại máy in tầng 3");
        return FakeResponse::json(page({mine, late, done, task(1201, 0)}, 2));
    });
    shell->rights.createTask = true;
    shell->rights.viewTask = true;
    // Set before make(), which hands deps to the list.
    deps.vietnamese = true;
    Tasks::Options options;
    options.showCreatingButton = true;
    Tasks *list = make(options);
    window->resize(500, 700);
    // No layout ties the list to the window, so each is resized by itself.
    list->resize(500, 700);
    ASSERT_TRUE(waitUntil([list] { return list->items().size() == 4 && !list->isLoading(); }));
    saveScreenshot(window.get(), QStringLiteral("tasks_list_home"), 400);
    list->cards().first()->resize(476, list->cards().first()->height());
    saveScreenshot(list->cards().first(), QStringLiteral("task_card_overtime"), 50);
}

} // namespace
