// The opt-in write limit of persisted state machines: what reaches the storage while a list is
// paged in, and what a reset, clear() and the destruction do to a write that waits.
#include "platform/hydrated_bloc.h"
#include "support/async.h"

#include <QCoreApplication>
#include <QSemaphore>
#include <QThread>
#include <QThreadPool>
#include <atomic>
#include <gtest/gtest.h>
#include <variant>

using namespace zara;
using zara::test::spin;
using zara::test::waitUntil;

namespace {

struct Rows
{
    QList<int> items;
    bool loading = false;
    friend bool operator==(const Rows &, const Rows &) = default;
};
// count rows more; a loading page writes nothing.
struct Grow
{
    int count = 0;
    bool loading = false;
};
struct Drop
{
};
using RowsEvent = std::variant<Grow, Drop>;

// Counts the writes that reach a memory storage.
class CountingStorage final : public StateStorage
{
public:
    std::optional<nlohmann::json> read(const QString &key) const override
    {
        return m_entries.read(key);
    }
    void write(const QString &key, const nlohmann::json &value) override
    {
        ++writes;
        m_entries.write(key, value);
    }
    void remove(const QString &key) override { m_entries.remove(key); }
    void clear() override { m_entries.clear(); }

    // The number of rows stored, -1 for none.
    int storedRows() const
    {
        const auto stored = read(QStringLiteral("RowsBloc"));
        return stored ? int(stored->at("items").size()) : -1;
    }

    int writes = 0;

private:
    MemoryStateStorage m_entries;
};

// Holds the making of a long text off the UI thread until the test lets it go.
struct TextGate
{
    QSemaphore open;
    std::atomic<int> made{0};
    std::atomic<bool> offUiThread{true};
};

nlohmann::json rowsJson(const QList<int> &rows)
{
    nlohmann::json items = nlohmann::json::array();
    for (int item : rows)
        items.push_back(item);
    return nlohmann::json{{"items", items}};
}

// Lists of more than 5 rows are long; with a gate their text is made off the UI thread.
class RowsBloc final : public HydratedBloc<RowsEvent, Rows>
{
public:
    RowsBloc(std::shared_ptr<StateStorage> storage, int intervalMs,
             std::shared_ptr<TextGate> gate = {})
        : HydratedBloc(std::move(storage), Rows{})
        , m_gate(std::move(gate))
    {
        on<Grow>([this](Grow e) -> QCoro::Task<> {
            Rows next = state();
            for (int i = 0; i < e.count; ++i)
                next.items.append(next.items.size());
            next.loading = e.loading;
            emit(std::move(next));
            co_return;
        });
        on<Drop>([this](Drop) -> QCoro::Task<> {
            emit(Rows{});
            co_return;
        });
        limitLongWrites(5, intervalMs);
        hydrate();
    }
    ~RowsBloc() override { writePending(); }

    QString typeName() const override { return QStringLiteral("RowsBloc"); }

    void send(RowsEvent event)
    {
        add(std::move(event));
        spin(5);
    }

protected:
    std::optional<nlohmann::json> toJson(const Rows &rows) const override
    {
        return rowsJson(rows.items);
    }
    std::function<std::string()> longStateText(const Rows &rows) const override
    {
        if (!m_gate)
            return {};
        return [items = rows.items, gate = m_gate] {
            gate->offUiThread = gate->offUiThread && QThread::currentThread() != qApp->thread();
            gate->open.acquire();
            ++gate->made;
            return rowsJson(items).dump();
        };
    }
    std::optional<Rows> fromJson(const nlohmann::json &json) const override
    {
        Rows rows;
        for (const auto &item : json.at("items"))
            rows.items.append(item.get<int>());
        return rows;
    }
    bool writesOnChange(const Rows &rows) const override { return !rows.loading; }
    qsizetype storedLength(const Rows &rows) const override { return rows.items.size(); }

private:
    std::shared_ptr<TextGate> m_gate;
};

} // namespace

// Within one long interval: each row an event, then the writes so far (the first is the
// hydration's) and the rows stored.
TEST(HydratedWriteLimit, PagingWritesShortListsAtOnceAndALongOneOncePerInterval)
{
    struct Step
    {
        const char *name;
        RowsEvent event;
        int writes;
        int storedRows;
    };
    const Step steps[] = {
        {"a short page is written", Grow{2}, 2, 2},
        {"a page being asked for is not", Grow{1, true}, 2, 2},
        {"the page that lands is", Grow{0}, 3, 3},
        {"the first long list is written at once", Grow{3}, 4, 6},
        {"the next waits for the interval", Grow{3}, 4, 6},
        {"so does a page being asked for", Grow{3, true}, 4, 6},
        {"and the page that lands", Grow{3}, 4, 6},
        {"a reset is written at once", Drop{}, 5, 0},
        {"the list grows long again within the interval", Grow{6}, 5, 0},
    };
    auto storage = std::make_shared<CountingStorage>();
    {
        RowsBloc bloc(storage, 60'000);
        for (const Step &step : steps) {
            SCOPED_TRACE(step.name);
            bloc.send(step.event);
            EXPECT_EQ(storage->writes, step.writes);
            EXPECT_EQ(storage->storedRows(), step.storedRows);
        }
    }
    EXPECT_EQ(storage->writes, 6) << "the destruction makes the pending write";
    EXPECT_EQ(storage->storedRows(), 6);

    // A reset over a pending write leaves nothing for the destruction to write.
    {
        RowsBloc bloc(storage, 60'000);
        bloc.send(Grow{4});
        bloc.send(Grow{4});
        bloc.send(Drop{});
        EXPECT_EQ(storage->storedRows(), 0);
        storage->writes = 0;
    }
    EXPECT_EQ(storage->writes, 0);
}

TEST(HydratedWriteLimit, AWaitingWriteTakesTheLatestStateAndClearDropsIt)
{
    auto storage = std::make_shared<CountingStorage>();
    RowsBloc bloc(storage, 50);
    bloc.send(Grow{6});
    bloc.send(Grow{6});
    bloc.send(Grow{6});
    EXPECT_EQ(storage->storedRows(), 6);
    ASSERT_TRUE(waitUntil([&] { return storage->storedRows() == 18; }, 5000));
    EXPECT_EQ(storage->writes, 3) << "the hydration, the first long list, the latest";

    bloc.send(Grow{6});
    bloc.send(Grow{6});
    bloc.clear();
    spin(200);
    EXPECT_EQ(storage->storedRows(), -1)
        << "a cleared entry is not written again by a waiting write";
}

// A long text made on a worker is stored when it is back, unless a later write came first; a
// machine destroyed meanwhile writes its latest state itself.
TEST(HydratedWriteLimit, ALongTextMadeOffTheThreadIsStoredUnlessALaterWriteCameFirst)
{
    auto storage = std::make_shared<CountingStorage>();
    auto gate = std::make_shared<TextGate>();
    const auto letTextsGo = [&](int made) {
        gate->open.release();
        return waitUntil([&] { return gate->made == made; }, 5000);
    };
    {
        // Interval 0: every long list is written, each through a worker.
        RowsBloc bloc(storage, 0, gate);
        bloc.send(Grow{6});
        spin(50);
        EXPECT_EQ(storage->storedRows(), 0) << "the text is still being made";
        ASSERT_TRUE(letTextsGo(1));
        ASSERT_TRUE(waitUntil([&] { return storage->storedRows() == 6; }, 5000));
        EXPECT_TRUE(gate->offUiThread);
        EXPECT_EQ(*storage->read(QStringLiteral("RowsBloc")), rowsJson({0, 1, 2, 3, 4, 5}));

        const int writes = storage->writes;
        bloc.send(Grow{1});
        bloc.send(Drop{});
        EXPECT_EQ(storage->writes, writes + 1) << "the reset is written at once";
        ASSERT_TRUE(letTextsGo(2));
        spin(100);
        EXPECT_EQ(storage->storedRows(), 0) << "the text made before the reset is dropped";
        EXPECT_EQ(storage->writes, writes + 1);

        bloc.send(Grow{7});
    }
    EXPECT_EQ(storage->storedRows(), 7) << "the destruction writes what was being made";
    const int writes = storage->writes;
    ASSERT_TRUE(letTextsGo(3));
    backgroundPool()->waitForDone();
    spin(100);
    EXPECT_EQ(storage->writes, writes) << "nothing comes back for a machine that is gone";
}
