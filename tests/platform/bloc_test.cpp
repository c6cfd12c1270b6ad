#include "platform/bloc.h"
#include "platform/hydrated_bloc.h"
#include "support/async.h"

#include <QPointer>
#include <QTimer>
#include <gtest/gtest.h>
#include <qcoro/qcorotimer.h>
#include <variant>
#include <vector>

using namespace zara;
using zara::test::waitUntil;

namespace {

struct Set
{
    int value = 0;
};
struct SlowSet
{
    int value = 0;
    int delayMs = 0;
};
struct Fail
{
};
// A handler that keeps the machine's liveness flag itself, as handlers that wait on a peer do.
struct HeldSet
{
    int value = 0;
    int delayMs = 0;
};
struct HeldQueued
{
    int value = 0;
    int delayMs = 0;
};
using CounterEvent = std::variant<Set, SlowSet, Fail, HeldSet, HeldQueued>;
int heldStarts = 0;

class CounterBloc : public Bloc<CounterEvent, int>
{
public:
    explicit CounterBloc(EventMode slowMode = EventMode::Concurrent, bool oneAtATime = false,
                         bool everyEmission = false)
        : Bloc(0)
    {
        if (oneAtATime)
            handleOneEventAtATime();
        if (everyEmission)
            deliverEveryEmission();
        on<Set>([this](Set e) -> QCoro::Task<> {
            emit(e.value);
            co_return;
        });
        on<SlowSet>(
            [this](SlowSet e) -> QCoro::Task<> {
                emit(e.value * 100);
                QTimer timer;
                timer.start(e.delayMs);
                co_await timer;
                emit(e.value);
            },
            slowMode);
        auto held = [this](int value, int delayMs) -> QCoro::Task<> {
            auto alive = m_alive;
            ++heldStarts;
            emit(value * 100);
            QTimer timer;
            timer.start(delayMs);
            co_await timer;
            if (*alive)
                emit(value);
        };
        on<HeldSet>([held](HeldSet e) { return held(e.value, e.delayMs); }, slowMode);
        on<HeldQueued>([held](HeldQueued e) { return held(e.value, e.delayMs); },
                       EventMode::Sequential);
        on<Fail>([](Fail) -> QCoro::Task<> {
            throw std::runtime_error("handler failed");
            co_return;
        });
    }
    QString typeName() const override { return QStringLiteral("CounterBloc"); }
};

} // namespace

TEST(Bloc, AddReturnsAtOnceAndFirstEmissionIsAlwaysSent)
{
    CounterBloc bloc;
    QObject ctx;
    std::vector<int> seen;
    bloc.listen(&ctx, [&](int s) { seen.push_back(s); });

    bloc.add(Set{0});
    EXPECT_TRUE(seen.empty()) << "add must queue, not run the handler synchronously";
    bloc.add(Set{0}); // equal to the current state after the first emission: skipped
    bloc.add(Set{1});
    bloc.add(Set{1});
    bloc.add(Set{2});
    ASSERT_TRUE(waitUntil([&] { return seen.size() >= 3; }));
    zara::test::spin();
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(bloc.state(), 2);

    // A machine that delivers every emission passes on the equal ones too.
    CounterBloc every(EventMode::Concurrent, false, true);
    std::vector<int> all;
    every.listen(&ctx, [&](int s) { all.push_back(s); });
    for (int value : {0, 0, 1, 1, 2})
        every.add(Set{value});
    ASSERT_TRUE(waitUntil([&] { return all.size() >= 5; }));
    zara::test::spin();
    EXPECT_EQ(all, (std::vector<int>{0, 0, 1, 1, 2}));
}

TEST(Bloc, EventModesDecideHowOverlappingHandlersRun)
{
    struct Case
    {
        EventMode mode;
        std::vector<int> expected;
    };
    // Two slow events: the first waits 60 ms, the second 10 ms.
    const std::vector<Case> cases = {
        {EventMode::Concurrent, {100, 200, 2, 1}},
        {EventMode::Sequential, {100, 1, 200, 2}},
        {EventMode::Droppable, {100, 1}},
    };
    for (const auto &c : cases) {
        CounterBloc bloc(c.mode);
        QObject ctx;
        std::vector<int> seen;
        bloc.listen(&ctx, [&](int s) { seen.push_back(s); });
        bloc.add(SlowSet{1, 60});
        bloc.add(SlowSet{2, 10});
        ASSERT_TRUE(waitUntil([&] { return seen.size() >= c.expected.size(); }));
        zara::test::spin(100);
        EXPECT_EQ(seen, c.expected) << static_cast<int>(c.mode);
    }
}

TEST(Bloc, OneEventAtATimeHoldsBackEventsOfEveryCase)
{
    // Events of different cases wait for the one before, a failing handler included.
    CounterBloc bloc(EventMode::Concurrent, true);
    QObject ctx;
    std::vector<int> seen;
    bloc.listen(&ctx, [&](int s) { seen.push_back(s); });
    bloc.add(SlowSet{1, 60});
    bloc.add(Set{5});
    bloc.add(SlowSet{2, 10});
    bloc.add(Fail{});
    bloc.add(SlowSet{3, 10});
    bloc.add(Set{7});
    const std::vector<int> expected = {100, 1, 5, 200, 2, 300, 3, 7};
    ASSERT_TRUE(waitUntil([&] { return seen.size() >= expected.size(); }));
    zara::test::spin(50);
    EXPECT_EQ(seen, expected);
}

TEST(Bloc, HandlerExceptionReachesTheGuardedZoneAndTheMachineGoesOn)
{
    QString reported;
    GuardedZone::setReporter(
        [&](std::exception_ptr, const QString &error, const QString &) { reported = error; });
    CounterBloc bloc;
    bloc.add(Fail{});
    bloc.add(Set{5});
    ASSERT_TRUE(waitUntil([&] { return bloc.state() == 5; }));
    EXPECT_EQ(reported, QStringLiteral("handler failed"));
    GuardedZone::setReporter({});
}

// The providers own their machines through shared pointers and can let go while a handler
// waits: the machine stays until the handler has ended, then goes.
TEST(Bloc, ASharedMachineOutlivesItsOwnersUntilItsHandlersEnd)
{
    auto bloc = std::make_shared<CounterBloc>();
    QPointer<CounterBloc> watch(bloc.get());
    bloc->add(SlowSet{4, 40});
    ASSERT_TRUE(waitUntil([&] { return watch && watch->state() == 400; }));
    bloc.reset();
    ASSERT_FALSE(watch.isNull()) << "the waiting handler still reads its machine";
    EXPECT_TRUE(waitUntil([&] { return watch.isNull(); }))
        << "the machine goes once the handler has emitted its last state";
}

// A machine owned by value goes while its handlers wait. A handler that holds the liveness flag
// keeps the flag, not the machine: when it ends, nothing may touch the machine any more.
TEST(Bloc, AMachineDestroyedWhileAHandlerHoldsItsFlagIsNotTouchedAfterwards)
{
    // One handler holds the flag for 60 ms; a queued one ends after its machine is gone while
    // the flag is still held, with another event waiting behind it.
    auto bloc = std::make_unique<CounterBloc>();
    bloc->add(HeldSet{1, 60});
    bloc->add(HeldQueued{2, 10});
    bloc->add(HeldQueued{3, 10});
    ASSERT_TRUE(waitUntil([&] { return bloc->state() == 200; }));
    bloc.reset();
    const int started = heldStarts;
    zara::test::spin(100);
    EXPECT_EQ(heldStarts, started) << "no waiting event may start on a destroyed machine";
}

TEST(Bloc, ClosedMachineIgnoresEvents)
{
    CounterBloc bloc;
    bloc.close();
    bloc.add(Set{3});
    zara::test::spin();
    EXPECT_EQ(bloc.state(), 0);
}

namespace {

class StoredCounter : public HydratedBloc<Set, int>
{
public:
    explicit StoredCounter(std::shared_ptr<StateStorage> storage)
        : HydratedBloc(std::move(storage), 0)
    {
        on<Set>([this](Set e) -> QCoro::Task<> {
            emit(e.value);
            co_return;
        });
        hydrate();
    }
    QString typeName() const override { return QStringLiteral("StoredCounter"); }

protected:
    std::optional<nlohmann::json> toJson(const int &s) const override
    {
        if (s < 0)
            return std::nullopt; // negative states are not worth keeping
        return nlohmann::json{{"value", s}};
    }
    std::optional<int> fromJson(const nlohmann::json &j) const override
    {
        return j.at("value").get<int>();
    }
};

} // namespace

TEST(HydratedBloc, RestoresWritesAndSkipsStatesWithoutJson)
{
    auto storage = std::make_shared<MemoryStateStorage>();
    storage->write(QStringLiteral("StoredCounter"), nlohmann::json{{"value", 7}});
    {
        StoredCounter bloc(storage);
        EXPECT_EQ(bloc.state(), 7);
        bloc.add(Set{9});
        ASSERT_TRUE(waitUntil([&] { return bloc.state() == 9; }));
        EXPECT_EQ(storage->read(QStringLiteral("StoredCounter"))->at("value"), 9);
        bloc.add(Set{-1});
        ASSERT_TRUE(waitUntil([&] { return bloc.state() == -1; }));
        EXPECT_EQ(storage->read(QStringLiteral("StoredCounter"))->at("value"), 9);
    }

    storage->write(QStringLiteral("StoredCounter"), nlohmann::json{{"other", "x"}});
    StoredCounter broken(storage);
    EXPECT_EQ(broken.state(), 0) << "an unreadable entry leaves the initial state";
    EXPECT_EQ(storage->read(QStringLiteral("StoredCounter"))->at("value"), 0);
    broken.clear();
    EXPECT_FALSE(storage->read(QStringLiteral("StoredCounter")).has_value());
}
