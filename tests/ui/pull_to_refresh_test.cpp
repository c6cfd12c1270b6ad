// Pull-to-refresh over a scroll area: the overlay covers the list wherever it is made, and an
// owner that waits keeps the indicator turning until it ends the refresh.
#include "manual_ui_clock.h"
#include "ui/motion/motion_style.h"
#include "ui/motion/pull_to_refresh.h"
#include "ui_test_support.h"

#include <QLabel>
#include <QScrollArea>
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
        scroll->setWidget(new QLabel(QStringLiteral("Rows")));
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

} // namespace
