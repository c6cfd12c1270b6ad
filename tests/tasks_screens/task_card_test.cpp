// The task card as a person reads it: "You" for the signed-in user, the deadline, priority and
// status colours, the taps and what the rights allow, and updates of its task on the bus.
#include "task_screens_fixture.h"
#include "tasks/screens/task_info_card.h"

#include <QLabel>

using namespace zara;
using namespace zara::tasks;
using namespace zara::test;

namespace {

// Builds cards that stand alone, without a window or navigator, unless a test asks for one.
class TaskCardTest : public TaskScreensTest
{
protected:
    // No layout sizes the card, so it gets a fixed width and the height it asks for. The returned
    // pointer stays valid while more cards are added, because the vector moves only the owning
    // pointers.
    TaskInfoCard *card(const Task &t, TaskInfoCard::Updated onUpdated = {})
    {
        cards.push_back(std::make_unique<TaskInfoCard>(deps, t, QMargins(), std::move(onUpdated)));
        cards.back()->resize(460, cards.back()->sizeHint().height());
        return cards.back().get();
    }

    // Keeps the cards until the test ends. As a member of the derived class it is destroyed before
    // the base fixture's own members.
    std::vector<std::unique_ptr<TaskInfoCard>> cards;
};

// User 3 is the one signed in, so a card whose solver is 3 reads "You" in the chosen language;
// another solver is shown by name.
TEST_F(TaskCardTest, ThePersonInChargeReadsYouForTheSignedInUser)
{
    struct Case
    {
        int solver;
        bool vietnamese;
        QString shown;
    };
    const Case cases[] = {
        {3, true, QStringLiteral("Bạn")},
        {3, false, QStringLiteral("You")},
        {8, false, QStringLiteral("Minh Tran")},
    };
    for (const Case &c : cases) {
        // Set before the card is built, since the card receives deps in its constructor.
        deps.vietnamese = c.vietnamese;
        Task t = task(1);
        t.users.solver.id = c.solver;
        EXPECT_EQ(card(t)->ownerLabel()->text(), c.shown) << c.solver;
    }
}

TEST_F(TaskCardTest, ColoursFollowProgressPriorityAndStatus)
{
    struct Deadline
    {
        int percent;
        QRgb colour;
    };
    // The cases sit on the borders: 0 is grey, exactly 100 black, anything above it red. 99 is
    // green, and so is -1, so a negative value must not fall in with the zero case.
    for (const Deadline &d :
         {Deadline{0, 0xFF9E9E9E}, Deadline{100, 0xFF000000}, Deadline{101, 0xFFFF4D4D},
          Deadline{99, 0xFF4CAF50}, Deadline{-1, 0xFF4CAF50}}) {
        TaskInfoCard *c = card(task(1, d.percent));
        EXPECT_EQ(c->deadlineColour(), d.colour) << d.percent;
        // Checks the label's palette as well as the getter, so a colour that is worked out but
        // never applied is caught.
        EXPECT_EQ(c->deadlineLabel()->palette().color(QPalette::WindowText).rgba(), d.colour)
            << d.percent;
    }
    struct PriorityCase
    {
        int id;
        QRgb colour;
    };
    // Id -1 together with an empty name is a task without a priority: the label is blank, yet a
    // colour of its own is still expected.
    for (const PriorityCase &p : {PriorityCase{1, 0xFFEDA863}, PriorityCase{2, 0xFFFC774B},
                                  PriorityCase{3, 0xFFC84425}, PriorityCase{-1, 0xFFA81E2C}}) {
        Task t = task(1, -1, 1, p.id);
        if (p.id == -1)
            t.priority.name.clear();
        TaskInfoCard *c = card(t);
        EXPECT_EQ(c->priorityColour(), p.colour) << p.id;
        EXPECT_EQ(c->priorityLabel()->text(), t.priority.name);
        EXPECT_EQ(c->priorityLabel()->palette().color(QPalette::WindowText).rgba(), p.colour);
    }
    struct StatusCase
    {
        int id;
        QRgb colour;
    };
    for (const StatusCase &s : {StatusCase{1, 0xFFF0AD4E}, StatusCase{2, 0xFF777777},
                                StatusCase{5, 0xFF4CAF50}, StatusCase{9, 0xFF284E13}}) {
        Task t = task(1, -1, s.id);
        t.info.isOvertime = true;
        TaskInfoCard *c = card(t);
        EXPECT_EQ(c->statusColour(), s.colour) << s.id;
        // isHidden() and not isVisible(): these cards are never shown, so isVisible() would be
        // false for the badge in either case.
        EXPECT_FALSE(c->overtimeBadge()->isHidden());
    }
    EXPECT_TRUE(card(task(2))->overtimeBadge()->isHidden());
    TaskInfoCard *titled = card(task(42));
    EXPECT_TRUE(titled->titleLabel()->text().contains(QStringLiteral("#42")));
    EXPECT_TRUE(titled->titleLabel()->text().contains(QStringLiteral(" - Call back customer 42")));
}

// A pulse reaches the card whatever task it is about; the card must compare ids before it redraws
// or calls its callback.
TEST_F(TaskCardTest, TheOwnerOpensTheProfileAndTheBusUpdatesOnlyItsOwnTask)
{
    QList<Task> told;
    TaskInfoCard *c = card(task(7), [&told](const Task &t) { told << t; });
    c->tapOwner();
    EXPECT_EQ(shell->calls, QStringList{QStringLiteral("viewUserDetail 8")});
    // Without the rights the status chip and the card open nothing (and do not crash without a
    // navigator either).
    c->tapStatus();
    c->tapCard();

    Task other = task(8, 100, 5);
    // Task 8 differs in id, progress and status, so a card that took it over would show "Status
    // 5".
    shell->pulse(task_pulses::Updated{other});
    EXPECT_TRUE(told.isEmpty());
    EXPECT_EQ(c->statusChip()->text(), QStringLiteral("Status 1"));

    // Changes several things at once: 101 per cent turns the deadline red, status and priority
    // become 3, and solver 3 turns the owner into "You".
    Task saved = task(7, 101, 3, 3);
    saved.info.name = QStringLiteral("Renamed");
    saved.users.solver.id = 3;
    shell->pulse(task_pulses::Updated{saved});
    // One pulse, one call of the callback, and none left over from the pulse for task 8.
    ASSERT_EQ(told.size(), 1);
    EXPECT_EQ(told.first().info.name, QStringLiteral("Renamed"));
    EXPECT_EQ(c->shownTask().id, 7);
    EXPECT_EQ(c->statusChip()->text(), QStringLiteral("Status 3"));
    EXPECT_EQ(c->deadlineColour(), 0xFFFF4D4D);
    EXPECT_EQ(c->priorityColour(), 0xFFC84425);
    EXPECT_EQ(c->ownerLabel()->text(), QStringLiteral("You"));
    EXPECT_TRUE(c->titleLabel()->text().contains(QStringLiteral("Renamed")));
}

// Runs both taps with and without the rights; a null screen in a case means that nothing may open.
TEST_F(TaskCardTest, TheStatusChipAndTheCardOpenTheirSheetsOnlyWithTheRights)
{
    // Needed first: the sheets open as routes of this navigator, and the cases count those routes.
    navigatorWindow();
    struct Case
    {
        bool rights;
        const char *tap;
        const char *screen;
    };
    const Case cases[] = {
        {false, "status", nullptr},
        {true, "status", "TaskUpdating"},
        {false, "card", nullptr},
        {true, "card", "TaskInformation"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.tap) + (c.rights ? " with" : " without") + " the right");
        // Both rights change together and before the card is built, so the cases do not tell which
        // right belongs to which tap.
        shell->rights.updateTask = c.rights;
        shell->rights.viewTask = c.rights;
        auto *shown = new TaskInfoCard(deps, task(7), QMargins(), {});
        open(shown);
        // Counted after the card itself is open, so that only a route added by the tap makes a
        // difference.
        const size_t routes = navigator->routes().size();
        if (QLatin1String(c.tap) == QLatin1String("status"))
            shown->tapStatus();
        else
            shown->tapCard();
        // A route may be pushed only once the event loop runs. The case without rights needs this
        // wait too, or it would pass before a wrong sheet had time to open.
        spin(60);
        if (!c.screen) {
            EXPECT_EQ(navigator->routes().size(), routes);
            continue;
        }
        ASSERT_EQ(navigator->routes().size(), routes + 1);
        EXPECT_NE(topScreen(c.screen), nullptr);
        // Closes the sheet, so the next case does not start with it still on top.
        navigator->pop();
        spin(60);
    }
}

} // namespace
