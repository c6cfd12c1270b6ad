// The call history: its entry records, the requests and states of its state machine against the
// fake backend, stale answers, and the copy it keeps between runs.
#include "calling/customer/calling_repository_imp.h"
#include "calling/my_calls/my_calls_bloc.h"
#include "data/record/record_read_error.h"
#include "platform/http/http_client.h"
#include "platform/state_storage.h"
#include "support/fake_backend.h"
#include "support/state_recorder.h"

#include <algorithm>
#include <gtest/gtest.h>

using namespace zara;
using namespace zara::calling;
using namespace zara::test;
using nlohmann::json;

namespace {

const char *const kMyCallPath = "/apiv2/user/sip-account/my-call";

// Entries with the same date and src come out equal in every field, which the tests on repeated
// entries and unchanged first pages rely on. Different dates make them distinct.
json callEntry(qint64 date, const char *src = "0901")
{
    return {{"call_date", date}, {"caller_info", {{"src", src}}}};
}

// entries: the page's entries (a list; a single braced entry stays a list).
json callPage(std::initializer_list<json> entries, int totalPage)
{
    json list = json::array();
    for (const json &entry : entries)
        list.push_back(entry);
    return {{"meta", {{"totalPage", totalPage}}}, {"data", list}};
}

QList<qint64> datesOf(const QList<MyCall> &calls)
{
    QList<qint64> out;
    for (const MyCall &call : calls)
        out << call.callDate;
    return out;
}

class MyCallsBlocTest : public ::testing::Test
{
protected:
    // Builds the bloc on its own HTTP client and repository, but on the fixture's shared backend
    // and storage. A second bloc made on the same storage therefore starts from what the first one
    // kept. The client is given the fake backend's certificates, and the address is looked up
    // through a callback.
    std::shared_ptr<MyCallsBloc> makeBloc()
    {
        HttpClientOptions options;
        options.caCertificates = backend.caCertificates();
        auto repository =
            std::make_shared<CallingRepositoryImp>(std::make_shared<HttpClient>(options), [this] {
                return std::optional<QString>(backend.address());
            });
        auto bloc = std::make_shared<MyCallsBloc>(repository, storage);
        states.follow(*bloc);
        return bloc;
    }

    // Sends event and waits until the machine settles in a kind that is no loading.
    template <typename E> void settle(MyCallsBloc &bloc, E event)
    {
        // Counted before the event is added, so a settled state left by an earlier event does not
        // end the wait. Without it, a second get starting from MyCallsLoaded would return at once.
        // An event that emits no state makes the wait fail, so such events need add and a spin
        // instead. A failed ASSERT here leaves only this helper, not the calling test.
        const std::size_t before = states.states.size();
        bloc.add(std::move(event));
        ASSERT_TRUE(waitUntil([&] {
            if (states.states.size() <= before)
                return false;
            // Errors and the initial kind count as settled too. A new loading kind has to be added
            // to this list, or settle would return while its request is still under way.
            const MyCallsKind kind = bloc.state().kind;
            return kind != MyCallsKind::MyCallsLoading && kind != MyCallsKind::MyCallsRefreshing &&
                   kind != MyCallsKind::MyMissedCallsLoading &&
                   kind != MyCallsKind::MyMissedCallsRefreshing &&
                   kind != MyCallsKind::SearchMyCallsLoading &&
                   kind != MyCallsKind::SearchMyMissedCallsLoading;
        }));
    }

    FakeBackend backend;
    // Held by the fixture so that it outlives a single bloc. Tests that loop over cases replace it
    // before makeBloc to begin without history.
    std::shared_ptr<MemoryStateStorage> storage = std::make_shared<MemoryStateStorage>();
    StateRecorder<MyCallsBloc> states;
};

} // namespace

TEST(MyCallRecord, ReadsDefaultsTruncatesAndRoundTrips)
{
    const MyCall empty = fromJson<MyCall>(json::object());
    EXPECT_EQ(empty, MyCall{});
    // An absent user id reads as -1, not 0, so it cannot be mistaken for an id of 0.
    EXPECT_EQ(empty.idUserSrc, -1);
    EXPECT_EQ(empty.idUserDst, -1);
    // Null is treated like an absent key, for a nested part as well as for an id, which still
    // becomes -1.
    EXPECT_EQ(fromJson<MyCall>(json{{"caller_info", nullptr}, {"id_user_dst", nullptr}}), empty);

    const json sent = {{"call_date", 1700000000.9},
                       {"did", {{"did_number", "1900"}, {"brandname", "B"}, {"context", "sales"}}},
                       {"time", {{"call_time", 3}, {"duration", 65.5}}},
                       {"status_info", {{"status", "ANSWERED"}, {"hangup_by", "src"}}},
                       {"type_info", {{"call_type", "LOCAL_IN"}}},
                       {"record", "https://h/r.mp3"},
                       {"id_user_src", 12}};
    const MyCall call = fromJson<MyCall>(sent);
    // The fraction is cut off, not rounded: 1700000000.9 would otherwise end in 1. The duration of
    // 65.5 becomes 65 in the same way.
    EXPECT_EQ(call.callDate, 1700000000);
    EXPECT_EQ(call.did.brandName, QStringLiteral("B"));
    EXPECT_EQ(call.time.duration, 65);
    EXPECT_EQ(call.statusInfo.hangupBy, QStringLiteral("src"));
    EXPECT_TRUE(call.isIncoming());
    // Holds because the fractions were already dropped at the first read; the written form carries
    // the whole numbers.
    EXPECT_EQ(fromJson<MyCall>(toJson(call)), call);

    // The writer emits all thirteen keys in order, each part as its own object.
    const json written = toJson(call);
    std::vector<std::string> keys;
    for (const auto &[key, value] : written.items())
        keys.push_back(key);
    // Only seven of these keys were in the input, so the writer also puts out the parts that were
    // never sent.
    EXPECT_EQ(keys.size(), 13u);
    EXPECT_EQ(written["did"]["did_number"], "1900");

    // Text in place of an object, a number in place of text, and digits sent as text for a number
    // all fail. The last one matters: "1" is not converted to 1.
    for (const json &wrong : {json{{"caller_info", "x"}}, json{{"record", 5}},
                              json{{"call_date", "1"}}, json{{"time", {{"duration", "9"}}}}})
        EXPECT_THROW(fromJson<MyCall>(wrong), RecordReadError) << wrong.dump();
}

TEST_F(MyCallsBlocTest, PagesSendTheirQueryAndEndAtTheLastPage)
{
    // The answer depends on the page asked for: date 10 on page 1 and date 20 on page 2, with two
    // pages in total. The prefix test works because page is the first query parameter.
    backend.on("GET", kMyCallPath, [](const CapturedRequest &request) {
        const bool second = request.rawQuery.startsWith("page=2");
        return FakeResponse::json(callPage({callEntry(second ? 20 : 10)}, 2));
    });
    auto bloc = makeBloc();
    settle(*bloc, GetMyCallsEvent{});
    settle(*bloc, GetMyCallsEvent{});
    ASSERT_EQ(backend.requests().size(), 2);
    EXPECT_EQ(backend.requests()[0].rawQuery, QByteArray("page=1&missed=false"));
    EXPECT_EQ(backend.requests()[1].rawQuery, QByteArray("page=2&missed=false"));
    // The second page is appended behind the first. Page 2 of 2 is then the end, which sets
    // hasReachedMax.
    EXPECT_EQ(datesOf(bloc->state().myCalls), (QList<qint64>{10, 20}));
    EXPECT_EQ(bloc->state().page, 2);
    EXPECT_TRUE(bloc->state().hasReachedMax);
    // At the last page a further get asks nothing.
    bloc->add(GetMyCallsEvent{});
    spin(50);
    EXPECT_EQ(backend.requests().size(), 2);

    settle(*bloc, SearchMyCallsEvent{QStringLiteral("Lan 09"), true});
    // The keyword comes last in the query, and its space is encoded as a plus sign.
    EXPECT_EQ(backend.lastRequest().rawQuery, QByteArray("page=1&missed=false&keyword=Lan+09"));
    settle(*bloc, SearchMyMissedCallsEvent{QStringLiteral("09"), true});
    EXPECT_EQ(backend.lastRequest().rawQuery, QByteArray("page=1&missed=true&keyword=09"));
    EXPECT_EQ(bloc->state().kind, MyCallsKind::SearchMyMissedCallsLoaded);
    // The two searches keep separate lists, so the missed-call search leaves the result of the
    // plain one in place.
    EXPECT_EQ(bloc->state().searchMyCalls.size(), 1);
    EXPECT_EQ(bloc->state().searchMyMissedCalls.size(), 1);

    // An empty keyword clears that search without a request and ends loaded.
    const auto sent = backend.requests().size();
    // settle still works without a request because clearing the search emits a state of its own.
    settle(*bloc, SearchMyCallsEvent{QString(), true});
    EXPECT_EQ(backend.requests().size(), sent);
    EXPECT_EQ(bloc->state().kind, MyCallsKind::MyCallsLoaded);
    EXPECT_TRUE(bloc->state().searchMyCalls.isEmpty());
    EXPECT_EQ(bloc->state().searchPage, 0);
    // Only the plain search was cleared; the missed-call result stays.
    EXPECT_EQ(bloc->state().searchMyMissedCalls.size(), 1);
}

TEST_F(MyCallsBlocTest, EmptyPagesAndFailuresGiveThePageBack)
{
    struct Case
    {
        const char *name;
        FakeResponse answer;
        MyCallsKind kind;
    };
    // An empty page and an answer without a data list both end as loaded, while entries without
    // meta, a server error and an unreadable entry end as errors. In all five the page must be
    // back at 0, so that the next get asks for page 1 again.
    const Case cases[] = {
        {"empty", FakeResponse::json(callPage({}, 0)), MyCallsKind::MyCallsLoaded},
        {"no data", FakeResponse::json({{"meta", {{"totalPage", 1}}}}), MyCallsKind::MyCallsLoaded},
        {"entries without meta", FakeResponse::json({{"data", {callEntry(1)}}}),
         MyCallsKind::MyCallsError},
        {"server error", FakeResponse::json({{"code", "E"}}, 500), MyCallsKind::MyCallsError},
        {"bad entry", FakeResponse::json(callPage({{{"call_date", "x"}}}, 1)),
         MyCallsKind::MyCallsError},
    };
    for (const Case &c : cases) {
        backend.on("GET", kMyCallPath, c.answer);
        // Fresh storage for each case, so none begins with history kept by the one before.
        storage = std::make_shared<MemoryStateStorage>();
        auto bloc = makeBloc();
        settle(*bloc, GetMyCallsEvent{});
        EXPECT_EQ(bloc->state().kind, c.kind) << c.name;
        EXPECT_EQ(bloc->state().page, 0) << c.name;
        // The empty answer reports 0 total pages, and page 0 of 0 must still not count as the end,
        // or the history could not be loaded later.
        EXPECT_FALSE(bloc->state().hasReachedMax) << c.name;
        EXPECT_EQ(bool(bloc->state().error), c.kind == MyCallsKind::MyCallsError) << c.name;
    }
}

TEST_F(MyCallsBlocTest, RefreshKeepsOrReplacesTheFirstPage)
{
    struct Case
    {
        const char *name;
        json freshPage;
        QList<qint64> expected;
        int page;
    };
    // Stored: two pages, dates 30, 20 | 10.
    const Case cases[] = {
        {"same first two", json::array({callEntry(30), callEntry(20)}), {30, 20, 10}, 2},
        {"new call on top", json::array({callEntry(40), callEntry(30)}), {40, 30}, 1},
        {"second differs", json::array({callEntry(30), callEntry(25)}), {30, 25}, 1},
        {"single same", json::array({callEntry(30)}), {30, 20, 10}, 2},
        {"empty keeps", json::array(), {30, 20, 10}, 2},
    };
    // Each case loads two pages and then refreshes. The first two fresh entries decide the result.
    // With 30, 20 nothing has changed, so all three stored calls and page 2 stay. With 40, 30 the
    // top differs, so the fresh page replaces the list, date 10 is dropped and the page falls to
    // 1. A single fresh 30 is compared on its own and matches, and an empty page changes nothing.
    for (const Case &c : cases) {
        backend.on("GET", kMyCallPath, [](const CapturedRequest &request) {
            const bool second = request.rawQuery.startsWith("page=2");
            return FakeResponse::json(second ? callPage({callEntry(10)}, 2)
                                             : callPage({callEntry(30), callEntry(20)}, 2));
        });
        // Without new storage the bloc would restore the previous case's calls and its two gets
        // would ask for later pages.
        storage = std::make_shared<MemoryStateStorage>();
        auto bloc = makeBloc();
        settle(*bloc, GetMyCallsEvent{});
        settle(*bloc, GetMyCallsEvent{});
        // Replaces the paged answers only after both pages are stored, so the refresh alone sees
        // the case's page.
        backend.on("GET", kMyCallPath,
                   FakeResponse::json(json{{"meta", {{"totalPage", 3}}}, {"data", c.freshPage}}));
        settle(*bloc, RefreshMyCallsEvent{});
        // A refresh asks for page 1 even though the history already stands at page 2.
        EXPECT_EQ(backend.lastRequest().rawQuery, QByteArray("page=1&missed=false")) << c.name;
        EXPECT_EQ(bloc->state().kind, MyCallsKind::MyCallsLoaded) << c.name;
        EXPECT_EQ(datesOf(bloc->state().myCalls), c.expected) << c.name;
        EXPECT_EQ(bloc->state().page, c.page) << c.name;
    }

    // A stored list of one entry and a fresh page of two: the missing second entry is a change.
    EXPECT_FALSE(MyCallsBloc::sameFirstPage(QList<MyCall>{MyCall{.callDate = 5}, MyCall{}},
                                            QList<MyCall>{MyCall{.callDate = 5}}));
}

// A refresh that overtakes the next page and then fails or finds nothing leaves the history at
// the last page it holds, so the next scroll asks for the abandoned page again.
TEST_F(MyCallsBlocTest, ARefreshThatOvertakesANextPageGivesThatPageBack)
{
    struct Case
    {
        const char *name;
        FakeResponse refresh;
        MyCallsKind kind;
    };
    const Case cases[] = {
        {"refresh fails", FakeResponse::json({{"code", "E"}}, 500), MyCallsKind::MyCallsError},
        {"refresh empty", FakeResponse::json(callPage({}, 3)), MyCallsKind::MyCallsLoaded},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Three pages in total keep hasReachedMax false after page 1, so the next get really sends
        // a request.
        backend.on("GET", kMyCallPath, FakeResponse::json(callPage({callEntry(30)}, 3)));
        storage = std::make_shared<MemoryStateStorage>();
        auto bloc = makeBloc();
        settle(*bloc, GetMyCallsEvent{});
        // Page 2 is held back by 300 ms while the refresh is answered at once, so the refresh
        // finishes first although it was sent second.
        backend.on("GET", kMyCallPath, [&c](const CapturedRequest &request) {
            if (request.rawQuery.startsWith("page=2"))
                return FakeResponse::json(callPage({callEntry(20)}, 3)).after(300);
            return c.refresh;
        });
        const int before = backend.requests().size();
        bloc->add(GetMyCallsEvent{});
        // The page 2 request must have reached the backend before the refresh is added; otherwise
        // there would be nothing to overtake.
        ASSERT_TRUE(backend.waitForRequests(before + 1));
        bloc->add(RefreshMyCallsEvent{});
        ASSERT_TRUE(backend.waitForRequests(before + 2));
        // Waits for the delayed page 2 answer as well, and the spin after it gives the client time
        // to receive it. Checking earlier would pass even if the late answer were wrongly applied.
        ASSERT_TRUE(backend.waitUntilAnswered());
        spin(100);
        EXPECT_EQ(bloc->state().kind, c.kind);
        // If the page stayed at 2, the next get would ask for page 3 and the call dated 20 would
        // be missing from the history.
        EXPECT_EQ(bloc->state().page, 1);
        EXPECT_EQ(datesOf(bloc->state().myCalls), (QList<qint64>{30}))
            << "the abandoned page's answer is dropped";

        backend.on("GET", kMyCallPath, FakeResponse::json(callPage({callEntry(20)}, 3)));
        settle(*bloc, GetMyCallsEvent{});
        EXPECT_EQ(backend.lastRequest().rawQuery, QByteArray("page=2&missed=false"));
        EXPECT_EQ(datesOf(bloc->state().myCalls), (QList<qint64>{30, 20}));
    }
}

TEST_F(MyCallsBlocTest, EmptyHistoryAndRefreshOfAnEmptyListLoadPageOne)
{
    backend.on("GET", kMyCallPath, FakeResponse::json(callPage({}, 0)));
    auto bloc = makeBloc();
    // With no missed calls stored, the refresh asks for page 1 and ends in the ordinary loaded
    // kind, just as a first load would.
    settle(*bloc, RefreshMyMissedCallsEvent{});
    ASSERT_EQ(backend.requests().size(), 1);
    EXPECT_EQ(backend.lastRequest().rawQuery, QByteArray("page=1&missed=true"));
    EXPECT_EQ(bloc->state().kind, MyCallsKind::MyMissedCallsLoaded);

    settle(*bloc, RefreshMyCallsEvent{});
    EXPECT_EQ(backend.lastRequest().rawQuery, QByteArray("page=1&missed=false"));
    EXPECT_EQ(bloc->state().kind, MyCallsKind::MyCallsLoaded);
    // An empty answer leaves the page at 0 for the plain list too, so a later get starts from page
    // 1.
    EXPECT_EQ(bloc->state().page, 0);
    EXPECT_FALSE(bloc->state().hasReachedMax);
}

TEST_F(MyCallsBlocTest, TheLatestKeywordWinsOverAnOlderAnswer)
{
    // Each answer holds the same entry twice, dated 1 for the old keyword and 2 for the new one,
    // so the date tells which answer was used. The old one is delayed by 400 ms and arrives last.
    backend.on("GET", kMyCallPath, [](const CapturedRequest &request) {
        const bool old = request.rawQuery.contains("keyword=old");
        FakeResponse answer =
            FakeResponse::json(callPage({callEntry(old ? 1 : 2), callEntry(old ? 1 : 2)}, 1));
        answer.delayMs = old ? 400 : 0;
        return answer;
    });
    auto bloc = makeBloc();
    bloc->add(SearchMyCallsEvent{QStringLiteral("old"), true});
    // Gives the old search time to be sent before the new keyword replaces it.
    spin(50);
    // Returns once the new keyword's answer is in, while the old one may still be pending; the
    // wait below covers that.
    settle(*bloc, SearchMyCallsEvent{QStringLiteral("new"), true});
    ASSERT_TRUE(backend.waitUntilAnswered());
    spin(100); // the old answer has come and gone
    EXPECT_EQ(bloc->state().kind, MyCallsKind::SearchMyCallsLoaded);
    // The new answer, its repeated entry held once.
    EXPECT_EQ(datesOf(bloc->state().searchMyCalls), (QList<qint64>{2}));
    EXPECT_EQ(bloc->state().searchPage, 1);
}

TEST_F(MyCallsBlocTest, KeepsThePlainListsAndForgetsThemAtReset)
{
    backend.on("GET", kMyCallPath, FakeResponse::json(callPage({callEntry(7)}, 3)));
    {
        auto bloc = makeBloc();
        settle(*bloc, GetMyCallsEvent{});
        settle(*bloc, SearchMyCallsEvent{QStringLiteral("x"), true});
    }
    // The first bloc is gone by now, so the copy can only come from the storage it shared with the
    // fixture.
    const auto kept = storage->read(QStringLiteral("MyCallsBloc"));
    ASSERT_TRUE(kept);
    std::vector<std::string> keys;
    for (const auto &[key, value] : kept->items())
        keys.push_back(key);
    std::sort(keys.begin(), keys.end());
    // The search made above leaves no trace: neither its list, its page nor the state's kind is
    // kept.
    EXPECT_EQ(keys,
              (std::vector<std::string>{"hasReachedMax", "missedCallHasReachedMax",
                                        "missedCallPage", "myCalls", "myMissedCalls", "page"}));

    auto restored = makeBloc();
    // The kind starts over as initial although the calls are back, since it is not among the
    // stored keys.
    EXPECT_EQ(restored->state().kind, MyCallsKind::MyCallsInitial);
    EXPECT_EQ(datesOf(restored->state().myCalls), (QList<qint64>{7}));
    // The page is restored with the list, so the next get goes on with page 2 instead of loading
    // page 1 twice.
    EXPECT_EQ(restored->state().page, 1);
    EXPECT_TRUE(restored->state().searchMyCalls.isEmpty());

    // A slow answer that arrives after the reset does not bring the list back.
    FakeResponse slow = FakeResponse::json(callPage({callEntry(8)}, 3));
    slow.delayMs = 300;
    backend.on("GET", kMyCallPath, slow);
    restored->add(GetMyCallsEvent{});
    // Lets the request start before the reset, so that its answer is pending when the lists are
    // cleared.
    spin(50);
    settle(*restored, ResetMyCallsEvent{});
    ASSERT_TRUE(backend.waitUntilAnswered());
    spin(100);
    // Compares the whole state, so the late call dated 8, the page counters and the kind are all
    // covered.
    EXPECT_EQ(restored->state(), MyCallsState{});
    // The reset removes the stored entry as well, so the next bloc has nothing to restore.
    EXPECT_FALSE(storage->read(QStringLiteral("MyCallsBloc")));

    // A stored entry with a key of the wrong kind is discarded.
    for (const json &bad : {json{{"myCalls", json::array()}},
                            json{{"myCalls", json::array()},
                                 {"page", "1"},
                                 {"hasReachedMax", false},
                                 {"myMissedCalls", json::array()},
                                 {"missedCallPage", 0},
                                 {"missedCallHasReachedMax", false}},
                            json{{"myCalls", {{{"call_date", "x"}}}},
                                 {"page", 1},
                                 {"hasReachedMax", false},
                                 {"myMissedCalls", json::array()},
                                 {"missedCallPage", 0},
                                 {"missedCallHasReachedMax", false}}}) {
        // The first entry lacks five of the six keys, the second has its page as text, and the
        // third holds a call whose date is text. Each one is dropped as a whole: even the valid
        // page 1 of the third is not restored.
        storage->write(QStringLiteral("MyCallsBloc"), bad);
        auto bloc = makeBloc();
        EXPECT_EQ(bloc->state(), MyCallsState{}) << bad.dump();
    }
}
