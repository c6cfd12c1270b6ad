// The ticket page's tasks tab made by name: the ticket's own tasks in place of a placeholder,
// the page's add button told when the list stands at its end, and task updates passed up.
#include "support/screenshots.h"
#include "task_screens_fixture.h"
#include "tasks/screens/task_info_card.h"
#include "tasks/screens/task_screens.h"
#include "tasks/screens/tasks.h"
#include "tickets/screens/ticket_detail.h"
#include "ui/lists/lazy_list_view.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>

using namespace zara;
using namespace zara::tasks;
using namespace zara::test;

namespace {

// The installed provider captures the fixture and reads deps each time it is called, so a screen
// built during a test gets whatever deps holds at that moment.
class TicketTasksTabTest : public TaskScreensTest
{
protected:
    void SetUp() override
    {
        TaskScreens::install([this] { return deps; });
    }
    void TearDown() override
    {
        // Uninstalling comes before the base teardown because the installed lambda reaches into
        // this fixture.
        TaskScreens::uninstall();
        TaskScreensTest::TearDown();
    }
};

TEST_F(TicketTasksTabTest, TheTabListsTheTicketsTasksAndTellsThePageAtItsEnd)
{
    backend.on("GET", kIndex, [](const CapturedRequest &request) {
        QList<Task> tasks;
        // Only a request filtered by ticket 5 gets tasks 500 to 507. Any other query gets an empty
        // page, so a missing filter shows as a list that never reaches eight items.
        if (queryOf(request).queryItemValue(QStringLiteral("feedback_related")) == "5")
            for (int i = 0; i < 8; ++i)
                tasks << task(500 + i);
        return FakeResponse::json(page(tasks, 1));
    });
    tickets::Ticket ticket;
    ticket.id = 5;
    QList<int> passedUp;
    tickets::TicketDetail::Callbacks callbacks;
    callbacks.onTaskUpdateSuccess = [&passedUp](const std::optional<QVariant> &task) {
        passedUp << task->value<Task>().id;
    };
    QWidget window;
    window.resize(480, 640);
    auto *detail = new tickets::TicketDetail({}, ticket, callbacks, &window);
    detail->resize(window.size());
    window.show();
    detail->tabBar()->setCurrentIndex(1);

    auto *list = dynamic_cast<Tasks *>(detail->tasks());
    ASSERT_NE(list, nullptr) << "the tab holds the task list, not a placeholder";
    ASSERT_TRUE(waitUntil([list] { return list->items().size() == 8 && !list->isLoading(); }));
    EXPECT_EQ(list->items().first().id, 500);
    EXPECT_EQ(list->creatingButton(), nullptr) << "the page has its own creation button";
    saveScreenshot(&window, QStringLiteral("tickets_detail_tasks_list"), 300);

    QScrollBar *bar = list->list()->verticalScrollBar();
    // The rows must overflow the 640 pixel window. With a maximum of 0 the top and the end would
    // be the same place, and the two atEnd checks could not differ.
    ASSERT_GT(bar->maximum(), 0);
    bar->setValue(bar->maximum());
    EXPECT_TRUE(detail->atEnd(1));
    bar->setValue(0);
    EXPECT_FALSE(detail->atEnd(1));

    // Ids start at 500, so the item at index 2 is task 502, the one id the callback must receive.
    Task saved = list->items().at(2);
    saved.info.status.id = 5;
    shell->pulse(task_pulses::Updated{saved});
    EXPECT_EQ(passedUp, QList<int>{502});
}

} // namespace
