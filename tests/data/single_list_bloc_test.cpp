// The single-list state machine template over a machine of the test's own whose requests the
// test answers one by one, in any order: the states of a fetch, overlapping answers, a reset
// under way, and what is stored and restored.
#include "data/envelopes/single_list_bloc.h"
#include "platform/state_storage.h"
#include "support/async.h"
#include "support/state_recorder.h"

#include <coroutine>
#include <gtest/gtest.h>
#include <stdexcept>

using namespace zara;
using namespace zara::test;
using nlohmann::json;

namespace {

// Runs each table case from an optional stored entry through a list of steps to the states and
// entry expected at the end. Building a GatedList restores what the storage holds, so the entry
// has to be written first. Every fetch then waits on a Gate of its own, which the steps open by
// index, so the table decides the order of the answers. ListShape tells the template which state
// types to use and how a loaded list becomes JSON and back. States are compared by value,
// ListFields base included.
struct ListFields
{
    QStringList items;
    friend bool operator==(const ListFields &, const ListFields &) = default;
};
struct ListInitial : ListFields
{
    friend bool operator==(const ListInitial &, const ListInitial &) = default;
};
struct ListLoading : ListFields
{
    friend bool operator==(const ListLoading &, const ListLoading &) = default;
};
struct ListLoaded : ListFields
{
    friend bool operator==(const ListLoaded &, const ListLoaded &) = default;
};
struct ListError : ListFields
{
    QString message;
    friend bool operator==(const ListError &, const ListError &) = default;
};
using ListState = std::variant<ListInitial, ListLoading, ListLoaded, ListError>;

struct FetchList
{
};
struct ResetList
{
};
using ListEvent = std::variant<FetchList, ResetList>;

// A request the test ends: with items, or with a failure when `failure` is set.
struct Gate
{
    // What co_await takes (it may be copied on the way).
    struct Wait
    {
        Gate *gate;
        // A gate ended before anyone waits lets co_await run straight on, so an early end is not
        // lost.
        bool await_ready() const { return gate->open; }
        // There is room for one handle only, so a second waiter would replace the first. ask()
        // makes a new gate for each call, which keeps it to one.
        void await_suspend(std::coroutine_handle<> handle) { gate->waiting = handle; }
        void await_resume() const {}
    };

    // The answer is set before the handle is resumed, because ask() continues inside that call and
    // reads `failure` and `items` at once.
    void end(QStringList answer, std::optional<QString> failed)
    {
        items = std::move(answer);
        failure = std::move(failed);
        open = true;
        // Clearing the handle before resuming means a second end() cannot resume the same
        // coroutine again.
        if (auto handle = std::exchange(waiting, {}))
            handle.resume();
    }

    bool open = false;
    std::coroutine_handle<> waiting;
    QStringList items;
    std::optional<QString> failure;
};

struct ListShape : CarriedFields<ListFields, ListLoading, ListError>
{
    using Event = ListEvent;
    using State = ListState;
    using Initial = ListInitial;
    using Loading = ListLoading;
    using Loaded = ListLoaded;
    using Error = ListError;
    using Reset = ResetList;
    using Answer = QStringList;
    static constexpr bool stored = true;

    static Loaded loaded(QStringList answer)
    {
        Loaded loaded;
        loaded.items = std::move(answer);
        return loaded;
    }
    // Only a loaded state has a JSON form here. The failure cases therefore expect the entry of
    // the last loaded list to remain.
    static std::optional<json> store(const Loaded &loaded)
    {
        // Starting from an array keeps an empty list as [] instead of null.
        json items = json::array();
        for (const QString &item : loaded.items)
            items.push_back(item.toStdString());
        return json{{"items", items}};
    }
    // Signals an unreadable entry by throwing, not by an empty result. For {"items": 5} the loop
    // visits the number itself once, and get<std::string>() throws on it; a missing key already
    // throws in at().
    static std::optional<Loaded> restore(const json &stored)
    {
        Loaded loaded;
        for (const auto &item : stored.at("items"))
            loaded.items.append(QString::fromStdString(item.get<std::string>()));
        return loaded;
    }
};

class GatedList final : public SingleListBloc<ListShape>
{
public:
    explicit GatedList(std::shared_ptr<StateStorage> storage)
        : SingleListBloc(std::move(storage), QStringLiteral("GatedList"))
    {
        on<FetchList>([this](FetchList) { return fetch([this] { return ask(); }); });
    }

    // In the order the requests started, which is the index that Step::request uses. A reset does
    // not start the count again.
    std::vector<std::shared_ptr<Gate>> gates;

private:
    QCoro::Task<QStringList> ask()
    {
        auto gate = std::make_shared<Gate>();
        // Published before the coroutine suspends, since the test takes a longer vector as the
        // sign that the request is under way.
        gates.push_back(gate);
        // The awaiter holds a plain pointer; the `gate` local in the coroutine frame keeps its
        // target alive until the wait is over.
        Gate::Wait waiting{gate.get()};
        co_await waiting;
        // The exception text is what the cases expect as the message of the error state, such as
        // "offline".
        if (gate->failure)
            throw std::runtime_error(gate->failure->toStdString());
        co_return gate->items;
    }
};

// One step of a case: send an event, or end the n-th request (counted from 0).
struct Step
{
    enum Kind { Fetch, Reset, Answer, Fail } kind;
    // Read for Answer and Fail only.
    int request = 0;
    QStringList items;
    QString failure;
};

ListState loading(QStringList items)
{
    ListLoading state;
    state.items = std::move(items);
    return state;
}
ListState loaded(QStringList items)
{
    return ListShape::loaded(std::move(items));
}
ListState failed(QStringList items, QString message)
{
    ListError state;
    state.items = std::move(items);
    state.message = std::move(message);
    return state;
}

} // namespace

TEST(SingleListBloc, FetchesOverlapResetsAndStoresAsTheTableSays)
{
    const QStringList a{"a"}, b{"b", "c"};
    struct Case
    {
        const char *name;
        std::optional<json> storedBefore;
        std::vector<Step> steps;
        std::vector<ListState> states; // every state emitted, in order
        std::optional<json> storedAfter;
    };
    // Two fetches in a row expect a single loading state. In the reset case, list b of request 0
    // must appear nowhere, and the next fetch starts from an empty list, not from the restored a.
    const std::vector<Case> cases = {
        {"an answer loads and is stored",
         std::nullopt,
         {{Step::Fetch}, {Step::Answer, 0, a}},
         {loading({}), loaded(a)},
         json{{"items", {"a"}}}},
        {"a failure keeps the list it had and the stored entry",
         json{{"items", {"a"}}},
         {{Step::Fetch}, {Step::Fail, 0, {}, "offline"}},
         {loading(a), failed(a, "offline")},
         json{{"items", {"a"}}}},
        {"overlapping fetches: the answer that arrives last stays",
         std::nullopt,
         {{Step::Fetch}, {Step::Fetch}, {Step::Answer, 1, b}, {Step::Answer, 0, a}},
         {loading({}), loaded(b), loaded(a)},
         json{{"items", {"a"}}}},
        {"a failure after an answer keeps that answer's list",
         std::nullopt,
         {{Step::Fetch}, {Step::Fetch}, {Step::Answer, 0, b}, {Step::Fail, 1, {}, "late"}},
         {loading({}), loaded(b), failed(b, "late")},
         json{{"items", {"b", "c"}}}},
        {"a reset returns to the start and drops the answer under way",
         json{{"items", {"a"}}},
         {{Step::Fetch}, {Step::Reset}, {Step::Answer, 0, b}, {Step::Fetch}, {Step::Answer, 1, a}},
         {loading(a), ListInitial{}, loading({}), loaded(a)},
         json{{"items", {"a"}}}},
        {"an unreadable stored entry leaves the start state",
         json{{"items", 5}},
         {{Step::Fetch}, {Step::Answer, 0, a}},
         {loading({}), loaded(a)},
         json{{"items", {"a"}}}},
    };

    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A new storage for each case, so no entry reaches the next one.
        auto storage = std::make_shared<MemoryStateStorage>();
        if (c.storedBefore)
            storage->write("GatedList", *c.storedBefore);
        auto list = std::make_shared<GatedList>(storage);
        if (c.storedBefore && c.storedBefore->at("items").is_array())
            EXPECT_TRUE(std::holds_alternative<ListLoaded>(list->state())) << "restored as loaded";
        else
            EXPECT_TRUE(std::holds_alternative<ListInitial>(list->state()));
        // Attached after the restore has been checked; the expected states start with the first
        // one a step causes.
        StateRecorder<GatedList> recorder(*list);

        for (const Step &step : c.steps) {
            switch (step.kind) {
            case Step::Fetch: {
                // Counted before the event is sent, so the wait ends only when a further gate
                // exists. Without the wait, a following Answer could name a request that has not
                // started.
                const std::size_t asked = list->gates.size();
                list->add(FetchList{});
                ASSERT_TRUE(waitUntil([&] { return list->gates.size() > asked; }));
                break;
            }
            case Step::Reset:
                list->add(ResetList{});
                // The next step may be the late answer, which must arrive after the reset has
                // taken effect. The size test keeps back() off an empty vector.
                ASSERT_TRUE(waitUntil([&] {
                    return recorder.states.size() > 0 &&
                           std::holds_alternative<ListInitial>(recorder.states.back());
                }));
                break;
            case Step::Answer:
            case Step::Fail:
                ASSERT_LT(step.request, int(list->gates.size()));
                list->gates[step.request]->end(
                    step.items,
                    step.kind == Step::Fail ? std::optional<QString>(step.failure) : std::nullopt);
                break;
            }
        }
        // This waits for the expected number of states; the exact size check below also fails on a
        // surplus one.
        recorder.waitFor(c.states.size());
        spin();

        // Has to stop the test on a mismatch, as the loop below indexes the recorded states by the
        // expected count.
        ASSERT_EQ(recorder.states.size(), c.states.size());
        for (std::size_t i = 0; i < c.states.size(); ++i)
            EXPECT_TRUE(recorder.states[i] == c.states[i]) << "state " << i;
        EXPECT_EQ(storage->read("GatedList"), c.storedAfter);
    }
}
