// Pull-to-refresh over a scroll area: the overlay covers the list wherever it is made, and an
// owner that waits keeps the indicator turning until it ends the refresh.
#include "manual_ui_clock.h"
#include "ui/motion/motion_style.h"
#include "ui/motion/pull_to_refresh.h"
#include "ui_test_support.h"

#include <QLabel>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace zara;

namespace {

// A window with a header above a scroll area, and the overlay on either the scroll area or the
// window.
struct RefreshStage
{
    QWidget window;
    QScrollArea *scroll;
    PullToRefresh *pull;
    int refreshes = 0;

    explicit RefreshStage(bool onScroll)
    {
        auto *column = new QVBoxLayout(&window);
        column->setContentsMargins(10, 20, 30, 40);
        column->addWidget(new QLabel(QStringLiteral("Header")));
        scroll = new QScrollArea;
        auto *rows = new QLabel(QStringLiteral("Rows"));
        rows->setMinimumHeight(3000);
        scroll->setWidget(rows);
        column->addWidget(scroll, 1);
        pull = new PullToRefresh(
            scroll, [this] { ++refreshes; }, onScroll ? static_cast<QWidget *>(scroll) : &window);
        window.resize(400, 600);
        window.show();
        QCoreApplication::processEvents();
    }

    QRect scrollRect() const
    {
        return pull->parentWidget() == scroll
                   ? scroll->rect()
                   : QRect(scroll->mapTo(&window, QPoint(0, 0)), scroll->size());
    }
};

TEST(PullToRefreshTest, TheOverlayCoversTheScrollAreaWhereverItIsMade)
{
    for (bool onScroll : {true, false}) {
        RefreshStage stage(onScroll);
        EXPECT_EQ(stage.pull->geometry(), stage.scrollRect()) << onScroll;
        stage.window.resize(300, 500);
        QCoreApplication::processEvents();
        EXPECT_EQ(stage.pull->geometry(), stage.scrollRect()) << onScroll;
        EXPECT_EQ(stage.pull->size(), stage.scroll->size()) << onScroll;
    }
}

TEST(PullToRefreshTest, AWaitingOwnerKeepsTheIndicatorUntilItFinishes)
{
    zara::test::ManualUiClock clock;
    const double trigger = MotionStyle::refreshTriggerDistance;

    // Not waiting: the indicator retreats as the refresh starts.
    RefreshStage plain(true);
    plain.pull->refresh();
    EXPECT_EQ(plain.refreshes, 1);
    EXPECT_FALSE(plain.pull->isWaiting());
    clock.advance(MotionStyle::refreshRetreatMs + 50);
    EXPECT_EQ(plain.pull->pull(), 0);

    // Waiting: it stays pulled and turning however long the refresh takes, then retreats.
    RefreshStage waiting(true);
    waiting.pull->setWaitsForFinish(true);
    waiting.pull->refresh();
    EXPECT_EQ(waiting.refreshes, 1);
    clock.advance(5 * MotionStyle::refreshTurnMs);
    EXPECT_TRUE(waiting.pull->isWaiting());
    EXPECT_EQ(waiting.pull->pull(), trigger);
    waiting.pull->finishRefresh();
    EXPECT_FALSE(waiting.pull->isWaiting());
    clock.advance(MotionStyle::refreshRetreatMs + 50);
    EXPECT_EQ(waiting.pull->pull(), 0);
}

// Counts the mouse moves that reach the widget it watches (the overlay lets through what it does
// not take).
struct PullMoveCounter : QObject
{
    int moves = 0;
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::MouseMove)
            ++moves;
        return false;
    }
};

void sendPullMouse(QWidget *target, QEvent::Type type, QPoint at, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, QPointF(at), QPointF(target->mapToGlobal(at)), Qt::LeftButton, buttons,
                      Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

// A straight downward drag of `distance` on the list's body in steps of ten; beforeStep runs
// before each move with the distance moved so far.
void pullDragDown(QWidget *body, int distance, const std::function<void(int)> &beforeStep = {})
{
    const QPoint from(100, 50);
    sendPullMouse(body, QEvent::MouseButtonPress, from, Qt::LeftButton);
    for (int moved = 10; moved <= distance; moved += 10) {
        if (beforeStep)
            beforeStep(moved);
        sendPullMouse(body, QEvent::MouseMove, from + QPoint(0, moved), Qt::LeftButton);
    }
    sendPullMouse(body, QEvent::MouseButtonRelease, from + QPoint(0, distance), Qt::NoButton);
}

TEST(PullToRefreshTest, OnlyADownwardDragFromTheTopRefreshesAndOnlyOnceAtATime)
{
    zara::test::ManualUiClock clock;
    const int far = 2 * MotionStyle::refreshTriggerDistance;

    RefreshStage stage(true);
    QWidget *body = stage.scroll->viewport();
    QScrollBar *bar = stage.scroll->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    PullMoveCounter seen;
    body->installEventFilter(&seen);

    // From the top, a drag past the trigger refreshes.
    pullDragDown(body, far);
    EXPECT_EQ(stage.refreshes, 1);
    clock.advance(MotionStyle::refreshRetreatMs + 50);

    // Scrolled away from the top, the drag is the list's, however far it goes, and stays the
    // list's when the list reaches its top under it.
    struct Case
    {
        const char *name;
        int reachesTopAt; // distance moved when the list stands at its top, 0: never
    };
    for (const Case &c : {Case{"scrolled down", 0}, Case{"reaches the top midway", 30}}) {
        SCOPED_TRACE(c.name);
        bar->setValue(200);
        seen.moves = 0;
        pullDragDown(body, far, [&](int moved) {
            if (c.reachesTopAt && moved >= c.reachesTopAt)
                bar->setValue(0);
        });
        EXPECT_EQ(stage.refreshes, 1);
        EXPECT_EQ(stage.pull->pull(), 0);
        EXPECT_EQ(seen.moves, far / 10) << "every move reaches the list";
    }

    // While a refresh runs, a second pull does not start another.
    bar->setValue(0);
    stage.pull->setWaitsForFinish(true);
    pullDragDown(body, far);
    EXPECT_EQ(stage.refreshes, 2);
    EXPECT_TRUE(stage.pull->isWaiting());
    clock.advance(MotionStyle::refreshTurnMs);
    pullDragDown(body, far);
    EXPECT_EQ(stage.refreshes, 2);
    EXPECT_TRUE(stage.pull->isWaiting());
    stage.pull->finishRefresh();
    clock.advance(MotionStyle::refreshRetreatMs + 50);
    pullDragDown(body, far);
    EXPECT_EQ(stage.refreshes, 3) << "once it ends, a pull refreshes again";
}

} // namespace
