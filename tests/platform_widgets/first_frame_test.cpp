#include "platform/widgets/first_frame.h"
#include "support/async.h"

#include <QCoreApplication>
#include <QStringList>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

using namespace zara;
using namespace std::chrono_literals;

// Work waits for the first paint, runs after it in the order handed over (a gone context's
// work is dropped), and work handed over later runs at once.
TEST(FirstFrame, WorkWaitsForTheFirstPaint)
{
    FirstFrame frame(60s);
    QStringList ran;
    QObject context;
    auto gone = std::make_unique<QObject>();
    frame.then(&context, [&] { ran << QStringLiteral("first"); });
    frame.then(gone.get(), [&] { ran << QStringLiteral("gone"); });
    frame.then(nullptr, [&] { ran << QStringLiteral("untied"); });
    gone.reset();

    QCoreApplication::processEvents();
    EXPECT_TRUE(ran.isEmpty());
    EXPECT_FALSE(frame.stands());

    QWidget window;
    window.resize(200, 100);
    window.show();
    ASSERT_TRUE(test::waitUntil([&] { return !ran.isEmpty(); }));
    EXPECT_TRUE(frame.stands());
    EXPECT_EQ(ran, QStringList({QStringLiteral("first"), QStringLiteral("untied")}));

    frame.then(&context, [&] { ran << QStringLiteral("later"); });
    EXPECT_EQ(ran.last(), QStringLiteral("later"));
}

// A program that paints nothing still gets its work done after the fallback interval.
TEST(FirstFrame, NothingPaintedRunsTheWorkAfterTheFallback)
{
    FirstFrame frame(50ms);
    bool ran = false;
    QObject context;
    frame.then(&context, [&] { ran = true; });
    EXPECT_FALSE(ran);
    ASSERT_TRUE(test::waitUntil([&] { return ran; }));
    EXPECT_TRUE(frame.stands());
}
