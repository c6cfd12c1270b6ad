/*
 * Exercises the current-call state machine together with its call timers, then a timer alone. Time
 * is a number set by hand and read through a callback, so elapsed times are exact and no test
 * waits for real seconds. Events go to the bloc with add, and the event loop is spun before the
 * state, its list of stop-watches or the timers are checked.
 */
#include "calling/session/current_call_bloc.h"
#include "calling/session/stop_watch_timer.h"
#include "support/async.h"
#include "support/state_recorder.h"

#include <gtest/gtest.h>

using namespace zara;
using namespace zara::calling;
using namespace zara::test;

namespace {

struct ManualClock
{
    qint64 now = 1000;
    StopWatchClock clock()
    {
        // The callback captures this and reads now at each call, so a later change of now is seen
        // at once. The clock must therefore outlive the timers built on it and must not be moved.
        return [this] { return now; };
    }
};

class CurrentCallBlocTest : public ::testing::Test
{
protected:
    std::shared_ptr<StopWatchTimer> watch()
    {
        return std::make_shared<StopWatchTimer>(time.clock());
    }
    void settle() { spin(5); }

    // Declared before bloc, so it is destroyed after it and the timers the bloc holds never
    // outlive their clock.
    ManualClock time;
    CurrentCallBloc bloc;
};

TEST_F(CurrentCallBlocTest, loadStartsANewStopWatchOnceAndResetDisposesEveryOne)
{
    const auto first = watch();
    bloc.add(CurrentCallLoad{nullptr, std::nullopt, first});
    settle();
    ASSERT_TRUE(bloc.hasCall());
    EXPECT_TRUE(first->isRunning());
    time.now += 65000;
    EXPECT_EQ(first->elapsedMs(), 65000);

    // The same timer again: the count goes on with one stop-watch.
    bloc.add(CurrentCallLoad{nullptr, std::nullopt, first});
    settle();
    // A restart would have moved the starting point to 66000 and shown 0 here.
    EXPECT_EQ(first->elapsedMs(), 65000);
    EXPECT_EQ(bloc.stopWatches().size(), 1);

    // Answered twice (accepted, then confirmed): two stop-watches until the reset.
    const auto second = watch();
    bloc.add(CurrentCallLoad{nullptr, std::nullopt, second});
    settle();
    EXPECT_EQ(bloc.stopWatches().size(), 2);
    EXPECT_EQ(std::get<CallLoaded>(bloc.state()).timer, second);

    bloc.add(CurrentCallReset{});
    settle();
    EXPECT_FALSE(bloc.hasCall());
    EXPECT_TRUE(bloc.stopWatches().isEmpty());
    EXPECT_TRUE(first->isDisposed());
    EXPECT_TRUE(second->isDisposed());

    // The next call's stop-watch starts from zero.
    const auto next = watch();
    bloc.add(CurrentCallLoad{nullptr, std::nullopt, next});
    settle();
    // The clock still stands at 66000, so 0 shows that counting begins at the moment of the load.
    EXPECT_EQ(next->elapsedMs(), 0);
}

TEST_F(CurrentCallBlocTest, loadsWithoutTimerAndResetsWhileInitialStartNothing)
{
    StateRecorder<CurrentCallBloc> recorder(bloc);
    const std::vector<CurrentCallState> &seen = recorder.states;
    bloc.add(CurrentCallReset{});
    settle();
    EXPECT_EQ(bloc.state(), CurrentCallState(CurrentCallInitial{}));

    const SipCall ringing{QStringLiteral("0912"), QStringLiteral("Lan"), CallSipState::progress};
    bloc.add(CurrentCallLoad{nullptr, ringing, nullptr});
    bloc.add(CurrentCallLoad{nullptr, ringing, nullptr}); // equal: not emitted again
    bloc.add(CurrentCallReset{});
    settle();
    EXPECT_TRUE(bloc.stopWatches().isEmpty());
    // Initial, one loaded, initial again: the second, equal load adds no state.
    ASSERT_EQ(seen.size(), 3);
    EXPECT_EQ(std::get<CallLoaded>(seen[1]).sipCall, ringing);
    EXPECT_EQ(toText(seen.back()), QStringLiteral("CurrentCallState.initial()"));
    EXPECT_TRUE(
        toText(seen[1]).startsWith(QStringLiteral("CurrentCallState.callLoaded(webRtcCall: ")));
    EXPECT_EQ(toText(CurrentCallEvent(CurrentCallReset{})),
              QStringLiteral("CurrentCallEvent.reset()"));
}

TEST(StopWatchTimerTest, publishesTheElapsedTimeWhileRunningAndFreezesWhenDisposed)
{
    qint64 now = 0;
    StopWatchTimer watch([&] { return now; });
    QList<qint64> published;
    QObject::connect(&watch, &StopWatchTimer::elapsedChanged,
                     [&](qint64 ms) { published.append(ms); });
    watch.tick(); // not started: nothing
    watch.start();
    now = 1500;
    watch.tick();
    watch.dispose();
    now = 9000;
    watch.tick();
    watch.start(); // a disposed stop-watch stays disposed
    // The 0 comes from start and the 1500 from the tick while running; the tick at 9000 adds
    // nothing.
    EXPECT_EQ(published, (QList<qint64>{0, 1500}));
    EXPECT_EQ(watch.elapsedMs(), 1500);
    EXPECT_FALSE(watch.isRunning());
}

} // namespace
