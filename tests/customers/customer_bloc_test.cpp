// The customer list state machine over the real repository and the fake backend: paging of the
// plain list and of the search, answers that a later request superseded, the created customer,
// the phone lookup and the persisted list.
#include "customers/customer_backend_test.h"
#include "customers/customer_bloc.h"

#include <QElapsedTimer>
#include <QUrlQuery>

using namespace zara;
using namespace zara::customers;
using namespace zara::test;
using nlohmann::json;

namespace {

// The index picks the name, so the table must list the names in the order of the alternatives of
// CustomerState. An alternative added in the middle would shift every later name, and one past the
// tenth would read beyond the table.
QString kindOf(const CustomerState &state)
{
    static const char *names[] = {"Initial",    "Loading",       "Loaded",       "Refreshing",
                                  "Error",      "SearchLoading", "SearchLoaded", "SearchError",
                                  "AddLoading", "AddError"};
    return QString::fromLatin1(names[state.index()]);
}

// Keeps the order of the list, so a comparison with range() checks the order and any duplicates as
// well as the members.
QList<int> idsOf(const QList<Customer> &customers)
{
    QList<int> ids;
    for (const Customer &customer : customers)
        ids << customer.id;
    return ids;
}

// The ids from..from+count-1, the same numbering customerPage uses: range(1010, 5) is 1010 to
// 1014. A count of 0 gives an empty list.
QList<int> range(int from, int count)
{
    QList<int> ids;
    for (int id = from; id < from + count; ++id)
        ids << id;
    return ids;
}

// The bloc is no member: a test makes one or more over the same storage, and a second one plays
// the restart of the app.
class CustomerBlocTest : public CustomerBackendTest
{
protected:
    // Reads back whatever the storage holds at this moment, so a test that wants a stored list
    // must write it before this call.
    std::shared_ptr<CustomerBloc> makeBloc()
    {
        auto bloc = std::make_shared<CustomerBloc>(repository, storage);
        // Following starts once the constructor is done, so the initial or restored state is not
        // among the recorded ones; tests read it from state().
        recorder.follow(*bloc);
        return bloc;
    }

    // Sends the event and waits until the machine has emitted `count` more states and the
    // backend has answered what was asked.
    void send(CustomerBloc &bloc, CustomerEvent event, std::size_t count)
    {
        // Taken before the event is added, so the count is relative to this event and also covers
        // a state emitted during add().
        const std::size_t before = recorder.states.size();
        bloc.add(std::move(event));
        // A failed assertion here leaves only send(), not the test that called it, so later
        // expectations of that test may fail as well.
        ASSERT_TRUE(recorder.waitFor(before + count)) << recorder.states.size() - before;
        ASSERT_TRUE(backend.waitUntilAnswered());
        // The backend having answered does not mean the client has handled the answer; this gives
        // late states time to arrive before the caller looks.
        spin(30);
    }

    // Answers the plain list by page number (pages of 20, three pages) and a search by keyword.
    void serveList()
    {
        // Page 2 of the plain list is 21 to 40, while page 2 of a search is 1020 to 1024. The two
        // id ranges never meet, so a customer that lands in the wrong list shows up at once.
        backend.on("GET", "/apiv2/customer", [](const CapturedRequest &request) {
            const QUrlQuery query(QString::fromUtf8(request.rawQuery));
            const int page = query.queryItemValue("page").toInt();
            if (query.hasQueryItem("keyword"))
                return FakeResponse::json(customerPage(1000 + page * 10, 5, 2));
            return FakeResponse::json(customerPage((page - 1) * 20 + 1, 20, 3));
        });
    }

    StateRecorder<CustomerBloc> recorder;
};

} // namespace

TEST_F(CustomerBlocTest, PagesTheListToItsLastPageAndPersistsTheSettledPage)
{
    serveList();
    auto bloc = makeBloc();
    EXPECT_EQ(storage->read("CustomerBloc"),
              json({{"customers", json::array()}, {"page", 0}, {"hasReachedMax", false}}))
        << "the initial state is stored at once";
    // Added directly rather than through send(), because the checks below look at the loading
    // state while its answer is still on the way.
    bloc->add(GetCustomersEvent{});
    ASSERT_TRUE(recorder.waitFor(1));
    EXPECT_EQ(kindOf(recorder.states[0]), "Loading");
    EXPECT_EQ(customerFieldsOf(recorder.states[0]).page, 1);
    // The state already counts page 1 while the storage still says 0, so a restart during the
    // request would not take page 1 for a page it holds.
    EXPECT_EQ(storage->read("CustomerBloc")->at("page"), 0) << "a page still asked for";
    ASSERT_TRUE(recorder.waitFor(2));
    EXPECT_EQ(backend.lastRequest().method, "GET");
    EXPECT_EQ(backend.lastRequest().path, "/apiv2/customer");
    EXPECT_EQ(backend.lastRequest().rawQuery, "page=1");
    const CustomerFields first = customerFieldsOf(recorder.states[1]);
    EXPECT_EQ(kindOf(recorder.states[1]), "Loaded");
    EXPECT_EQ(first.customers.size(), 20);
    EXPECT_EQ(first.page, 1);
    EXPECT_FALSE(first.hasReachedMax);
    EXPECT_EQ(storage->read("CustomerBloc")->at("page"), 1);

    // Each event gives two states, the loading one and the loaded one. After pages 2 and 3 the
    // list holds 3 * 20 = 60 customers, and page 3 equals totalPage, which sets hasReachedMax.
    send(*bloc, GetCustomersEvent{}, 2);
    send(*bloc, GetCustomersEvent{}, 2);
    const CustomerFields last = customerFieldsOf(bloc->state());
    EXPECT_EQ(idsOf(last.customers), range(1, 60));
    EXPECT_EQ(last.page, 3);
    EXPECT_TRUE(last.hasReachedMax);
    const json stored = *storage->read("CustomerBloc");
    EXPECT_EQ(stored["customers"].size(), 60u);
    EXPECT_EQ(stored["hasReachedMax"], true);

    const int requests = backend.requests().size();
    // No request is expected, so there is nothing to wait for but a fixed time in which a wrong
    // one would show up.
    bloc->add(GetCustomersEvent{});
    spin(100);
    EXPECT_EQ(backend.requests().size(), requests) << "the last page was reached";

    // A restart shows the stored list at once, without its search.
    recorder.states.clear();
    // The first bloc is still alive here; the second gets its list from the shared storage alone.
    auto restarted = makeBloc();
    EXPECT_EQ(kindOf(restarted->state()), "Loaded");
    EXPECT_EQ(customerFieldsOf(restarted->state()).customers, last.customers);
    EXPECT_EQ(customerFieldsOf(restarted->state()).page, 3);
    EXPECT_TRUE(customerFieldsOf(restarted->state()).hasReachedMax);
}

TEST_F(CustomerBlocTest, ALongListIsWrittenAtMostOncePerIntervalAndAResetReplacesThePendingWrite)
{
    // Pages of 600: every list past the first page is long.
    const int size = CustomerBloc::longListCustomers + 100;
    // With 600 a page, page 2 is 601 to 1200, and the fourth and last page brings the list to
    // 2400.
    backend.on("GET", "/apiv2/customer", [size](const CapturedRequest &request) {
        const int page =
            QUrlQuery(QString::fromUtf8(request.rawQuery)).queryItemValue("page").toInt();
        return FakeResponse::json(customerPage((page - 1) * size + 1, size, 4));
    });
    // Can read without a check because each bloc stores its state when it is made, so the record
    // exists before the first call.
    const auto storedPage = [this] { return storage->read("CustomerBloc")->at("page").get<int>(); };
    {
        // The bloc lives only in this block: its end is what triggers the last write checked after
        // it.
        auto bloc = makeBloc();
        send(*bloc, GetCustomersEvent{}, 2);
        // Its text is made on a worker, then stored.
        ASSERT_TRUE(waitUntil([&] { return storedPage() == 1; }, 2000))
            << "the first long list is written without waiting for the interval";
        // Started when the write is seen, which is a little after it was made; the margin of 100
        // ms in the checks below covers that gap.
        QElapsedTimer sinceWrite;
        sinceWrite.start();
        send(*bloc, GetCustomersEvent{}, 2);
        send(*bloc, GetCustomersEvent{}, 2);
        // On a slow machine the two pages may take longer than the interval and be written
        // rightly, so the check is made only well within it.
        if (sinceWrite.elapsed() < CustomerBloc::longListWriteIntervalMs - 100)
            EXPECT_EQ(storedPage(), 1) << "pages 2 and 3 wait for the interval";
        // The delayed write carries the latest state, so the wait is for page 3; page 2 need not
        // ever be stored by itself.
        ASSERT_TRUE(waitUntil([&] { return storedPage() == 3; }, 3000));
        sinceWrite.restart();
        const json stored = *storage->read("CustomerBloc");
        const QList<Customer> &held = customerFieldsOf(bloc->state()).customers;
        ASSERT_EQ(stored["customers"].size(), std::size_t(3 * size));
        // Samples the list instead of comparing all of it. With 600 a page the step is 599, so the
        // indexes are 0, 599, 1198 and 1797, which touches each of the three pages.
        for (int i = 0; i < held.size(); i += size - 1)
            EXPECT_EQ(stored["customers"][std::size_t(i)], zara::toJson(held[i]));

        // A page that lands within the interval is written when the machine goes away.
        send(*bloc, GetCustomersEvent{}, 2);
        if (sinceWrite.elapsed() < CustomerBloc::longListWriteIntervalMs - 100)
            EXPECT_EQ(storedPage(), 3);
    }
    // Read straight after the block without waiting, so the pending write must be finished by the
    // time the bloc is gone.
    EXPECT_EQ(storedPage(), 4);
    EXPECT_EQ(storage->read("CustomerBloc")->at("hasReachedMax"), true);

    // A reset over a pending long write stores the empty list, and nothing comes after it.
    recorder.states.clear();
    // Starts from the 2400 stored customers. The refresh cuts them to the 600 of page 1, which is
    // still a long list and so may leave a write pending for the reset to replace.
    auto bloc = makeBloc();
    send(*bloc, RefreshCustomersEvent{}, 2);
    send(*bloc, ResetCustomersEvent{}, 1);
    const json empty{{"customers", json::array()}, {"page", 0}, {"hasReachedMax", false}};
    EXPECT_EQ(storage->read("CustomerBloc"), empty);
    // Longer than the interval, so a write that had survived the reset would have come by now and
    // put the old list back.
    spin(CustomerBloc::longListWriteIntervalMs + 200);
    EXPECT_EQ(storage->read("CustomerBloc"), empty);
}

TEST_F(CustomerBlocTest, EmptyAndFailedPagesStepBackAndARefreshKeepsOnlyPageOne)
{
    serveList();
    auto bloc = makeBloc();
    send(*bloc, GetCustomersEvent{}, 2);
    send(*bloc, GetCustomersEvent{}, 2);

    // Answers registered later for the same route take the place of the earlier ones; the tests
    // change the backend's behaviour this way between steps.
    backend.on("GET", "/apiv2/customer",
               FakeResponse::json({{"meta", {{"totalPage", 3}}}, {"data", json::array()}}));
    // The event asks for page 3. The empty answer is no error, but the page goes back to 2 so that
    // the next event asks for page 3 again.
    send(*bloc, GetCustomersEvent{}, 2);
    EXPECT_EQ(kindOf(bloc->state()), "Loaded");
    EXPECT_EQ(customerFieldsOf(bloc->state()).page, 2);
    EXPECT_EQ(customerFieldsOf(bloc->state()).customers.size(), 40);

    backend.on("GET", "/apiv2/customer", FakeResponse::json({{"code", "ERR"}}, 500));
    // A failure steps back in the same way and keeps the 40 customers, but ends in the error
    // state.
    send(*bloc, GetCustomersEvent{}, 2);
    EXPECT_EQ(kindOf(bloc->state()), "Error");
    EXPECT_EQ(customerFieldsOf(bloc->state()).page, 2);
    EXPECT_EQ(customerFieldsOf(bloc->state()).customers.size(), 40);

    // A page without meta is a failure; a page repeating customers adds only the new ones.
    backend.on("GET", "/apiv2/customer", FakeResponse::json({{"data", {customerJson(99)}}}));
    send(*bloc, GetCustomersEvent{}, 2);
    EXPECT_EQ(kindOf(bloc->state()), "Error");
    // Ids 35 to 44 arrive over a list of 1 to 40: 35 to 40 are already held and only 41 to 44 are
    // added, which makes 1 to 44.
    backend.on("GET", "/apiv2/customer", FakeResponse::json(customerPage(35, 10, 3)));
    send(*bloc, GetCustomersEvent{}, 2);
    EXPECT_EQ(idsOf(customerFieldsOf(bloc->state()).customers), range(1, 44));
    EXPECT_EQ(customerFieldsOf(bloc->state()).page, 3);

    serveList();
    // The refreshed page replaces the list rather than joining it, so 21 to 44 are gone and paging
    // starts over from page 1.
    send(*bloc, RefreshCustomersEvent{}, 2);
    EXPECT_EQ(backend.lastRequest().rawQuery, "page=1");
    EXPECT_EQ(kindOf(recorder.states[recorder.states.size() - 2]), "Refreshing");
    EXPECT_EQ(idsOf(customerFieldsOf(bloc->state()).customers), range(1, 20));
    EXPECT_EQ(customerFieldsOf(bloc->state()).page, 1);
}

// A refresh that overtakes the next page and then fails or finds nothing leaves the list at the
// last page it holds, so the next scroll asks for the abandoned page again.
TEST_F(CustomerBlocTest, ARefreshThatOvertakesANextPageGivesThatPageBack)
{
    struct Case
    {
        const char *name;
        FakeResponse refresh;
        const char *kind;
    };
    const Case cases[] = {
        {"refresh fails", FakeResponse::json({{"code", "ERR"}}, 500), "Error"},
        {"refresh empty",
         FakeResponse::json({{"meta", {{"totalPage", 3}}}, {"data", json::array()}}), "Loaded"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh storage for each case; otherwise the new bloc would start from the list the
        // previous case stored.
        storage = std::make_shared<MemoryStateStorage>();
        serveList();
        auto bloc = makeBloc();
        send(*bloc, GetCustomersEvent{}, 2);
        // Page 2 is held back for 300 ms while the refresh, which asks for page 1, is answered at
        // once, so the answers arrive in the reverse order of the requests.
        backend.on("GET", "/apiv2/customer", [&c](const CapturedRequest &request) {
            const QUrlQuery query(QString::fromUtf8(request.rawQuery));
            if (query.queryItemValue("page") == "2")
                return FakeResponse::json(customerPage(21, 20, 3)).after(300);
            return c.refresh;
        });
        const int before = backend.requests().size();
        bloc->add(GetCustomersEvent{});
        // The page request must have reached the backend before the refresh is added, or there
        // would be nothing to overtake.
        ASSERT_TRUE(backend.waitForRequests(before + 1));
        bloc->add(RefreshCustomersEvent{});
        ASSERT_TRUE(backend.waitForRequests(before + 2));
        ASSERT_TRUE(backend.waitUntilAnswered());
        spin(100);
        EXPECT_EQ(kindOf(bloc->state()), c.kind);
        // The request for page 2 had moved the page on; without the step back the next event would
        // ask for page 3 and leave 21 to 40 out.
        EXPECT_EQ(customerFieldsOf(bloc->state()).page, 1);
        EXPECT_EQ(idsOf(customerFieldsOf(bloc->state()).customers), range(1, 20))
            << "the abandoned page's answer is dropped";
        EXPECT_EQ(storage->read("CustomerBloc")->at("page"), 1);

        serveList();
        send(*bloc, GetCustomersEvent{}, 2);
        EXPECT_EQ(backend.lastRequest().rawQuery, "page=2");
        EXPECT_EQ(idsOf(customerFieldsOf(bloc->state()).customers), range(1, 40));
    }
}

TEST_F(CustomerBlocTest, SearchPagesBesideTheListAndTheLatestKeywordWins)
{
    serveList();
    auto bloc = makeBloc();
    send(*bloc, GetCustomersEvent{}, 2);
    // With true the search starts at page 1; with false, as below, it goes on to the next page of
    // the same keyword.
    send(*bloc, SearchCustomersEvent{"lan", true}, 2);
    EXPECT_EQ(backend.lastRequest().rawQuery, "page=1&keyword=lan");
    send(*bloc, SearchCustomersEvent{"lan", false}, 2);
    EXPECT_EQ(backend.lastRequest().rawQuery, "page=2&keyword=lan");
    CustomerFields fields = customerFieldsOf(bloc->state());
    EXPECT_EQ(kindOf(bloc->state()), "SearchLoaded");
    EXPECT_EQ(idsOf(fields.searchCustomers), range(1010, 5) + range(1020, 5));
    EXPECT_EQ(fields.searchPage, 2);
    EXPECT_TRUE(fields.searchReachedMax);
    EXPECT_EQ(fields.customers.size(), 20) << "the plain list is untouched";
    EXPECT_FALSE(storage->read("CustomerBloc")->contains("searchCustomers"));

    // An empty keyword ends the search in two states, still SearchLoaded first and then Loaded,
    // with the search fields cleared and the plain list kept.
    send(*bloc, SearchCustomersEvent{"", false}, 2);
    EXPECT_EQ(kindOf(recorder.states[recorder.states.size() - 2]), "SearchLoaded");
    EXPECT_EQ(kindOf(bloc->state()), "Loaded");
    fields = customerFieldsOf(bloc->state());
    EXPECT_TRUE(fields.searchCustomers.isEmpty());
    EXPECT_EQ(fields.searchPage, 0);
    EXPECT_EQ(fields.customers.size(), 20);

    // The answer to "old" comes last; the search for "new" was sent after it and stands.
    backend.on("GET", "/apiv2/customer", [](const CapturedRequest &request) {
        const QUrlQuery query(QString::fromUtf8(request.rawQuery));
        if (query.queryItemValue("keyword") == "old")
            return FakeResponse::json(customerPage(500, 3, 1)).after(400);
        return FakeResponse::json(customerPage(600, 2, 1));
    });
    bloc->add(SearchCustomersEvent{"old", true});
    ASSERT_TRUE(backend.waitForRequests(backend.requests().size() + 1));
    bloc->add(SearchCustomersEvent{"new", true});
    // Waits for the result itself, as the number of states that two overlapping searches emit is
    // not what is tested here.
    ASSERT_TRUE(waitUntil(
        [&] { return idsOf(customerFieldsOf(bloc->state()).searchCustomers) == range(600, 2); }));
    ASSERT_TRUE(backend.waitUntilAnswered());
    spin(100);
    // Checked again after the slow answer has arrived: 500 to 502 must neither replace nor join
    // the newer result.
    EXPECT_EQ(idsOf(customerFieldsOf(bloc->state()).searchCustomers), range(600, 2));
    EXPECT_EQ(kindOf(bloc->state()), "SearchLoaded");
}

TEST_F(CustomerBlocTest, PhoneLookupAndCreationFollowTheStateTheyFind)
{
    backend.on("GET", "/apiv2/customer/info", FakeResponse::json(customerJson(77)));
    backend.on("POST", "/apiv2/v2/customer/create",
               FakeResponse::json({{"success", true}, {"data", customerJson(88)}}));
    auto bloc = makeBloc();
    bloc->add(SearchCustomerByPhone{""});
    spin(50);
    EXPECT_TRUE(recorder.states.empty()) << "an empty phone does nothing";
    // The one customer found takes the place of a search result that is complete at page 1, so no
    // further page is asked for.
    send(*bloc, SearchCustomerByPhone{"0901"}, 2);
    EXPECT_EQ(backend.lastRequest().rawQuery, "phone=0901");
    CustomerFields fields = customerFieldsOf(bloc->state());
    EXPECT_EQ(idsOf(fields.searchCustomers), QList<int>{77});
    EXPECT_EQ(fields.searchPage, 1);
    EXPECT_TRUE(fields.searchReachedMax);

    // Never loaded: the created customer comes in an initial state, in no list.
    send(*bloc, ResetCustomersEvent{}, 1);
    send(*bloc, AddNewCustomer{}, 2);
    EXPECT_EQ(kindOf(recorder.states[recorder.states.size() - 2]), "AddLoading");
    EXPECT_EQ(kindOf(bloc->state()), "Initial");
    ASSERT_TRUE(customerFieldsOf(bloc->state()).customerCreated);
    EXPECT_EQ(customerFieldsOf(bloc->state()).customerCreated->id, 88);
    EXPECT_TRUE(customerFieldsOf(bloc->state()).customers.isEmpty());

    // On a loaded list it comes first; the state after it no longer carries it.
    serveList();
    send(*bloc, GetCustomersEvent{}, 2);
    // The 20 loaded customers and the created one make 21, with 88 in front although its id is the
    // highest.
    send(*bloc, AddNewCustomer{}, 2);
    fields = customerFieldsOf(bloc->state());
    EXPECT_EQ(kindOf(bloc->state()), "Loaded");
    EXPECT_EQ(fields.customers.first().id, 88);
    EXPECT_EQ(fields.customers.size(), 21);
    ASSERT_TRUE(fields.customerCreated);
    send(*bloc, SearchCustomersEvent{"x", true}, 2);
    EXPECT_FALSE(customerFieldsOf(bloc->state()).customerCreated);

    backend.on("POST", "/apiv2/v2/customer/create", FakeResponse::json({{"code", "E"}}, 500));
    // A failed creation leaves the list as it was, with the 21 customers of the earlier success.
    send(*bloc, AddNewCustomer{}, 2);
    EXPECT_EQ(kindOf(bloc->state()), "AddError");
    EXPECT_EQ(customerFieldsOf(bloc->state()).customers.size(), 21);
}

TEST_F(CustomerBlocTest, AResetDropsWhatIsStillOnTheWayAndStoresTheEmptyList)
{
    // The delay leaves time for the reset to be handled while the page is still on its way.
    backend.on("GET", "/apiv2/customer", [](const CapturedRequest &) {
        return FakeResponse::json(customerPage(1, 20, 3)).after(300);
    });
    auto bloc = makeBloc();
    bloc->add(GetCustomersEvent{});
    ASSERT_TRUE(backend.waitForRequests(1));
    bloc->add(ResetCustomersEvent{});
    // The late answer must really arrive, and have time to be handled, before the state can show
    // that it was dropped.
    ASSERT_TRUE(backend.waitUntilAnswered());
    spin(150);
    EXPECT_EQ(kindOf(bloc->state()), "Initial");
    EXPECT_EQ(storage->read("CustomerBloc"),
              json({{"customers", json::array()}, {"page", 0}, {"hasReachedMax", false}}));

    // A creation on its way over a loaded list, overtaken by a logout's reset.
    serveList();
    backend.on("POST", "/apiv2/v2/customer/create", [](const CapturedRequest &) {
        return FakeResponse::json({{"success", true}, {"data", customerJson(88)}}).after(300);
    });
    send(*bloc, GetCustomersEvent{}, 2);
    const int before = backend.requests().size();
    bloc->add(AddNewCustomer{});
    ASSERT_TRUE(backend.waitForRequests(before + 1));
    bloc->add(ResetCustomersEvent{});
    ASSERT_TRUE(backend.waitUntilAnswered());
    spin(150);
    EXPECT_EQ(kindOf(bloc->state()), "Initial");
    // The late creation must appear neither in the list nor as customerCreated, or a customer of
    // the old session would show after the logout.
    EXPECT_TRUE(customerFieldsOf(bloc->state()).customers.isEmpty());
    EXPECT_FALSE(customerFieldsOf(bloc->state()).customerCreated);
    EXPECT_EQ(storage->read("CustomerBloc"),
              json({{"customers", json::array()}, {"page", 0}, {"hasReachedMax", false}}));
}

TEST_F(CustomerBlocTest, AStoredListThatCannotBeReadIsIgnored)
{
    // Each value breaks one rule: the page is text, the page is a fraction, a customer's id is
    // text, hasReachedMax is absent, hasReachedMax is a number, and the whole is not an object.
    const json unreadable[] = {
        {{"customers", json::array()}, {"page", "1"}, {"hasReachedMax", false}},
        {{"customers", json::array()}, {"page", 1.5}, {"hasReachedMax", false}},
        {{"customers", {{{"id", "x"}}}}, {"page", 1}, {"hasReachedMax", false}},
        {{"customers", json::array()}, {"page", 1}},
        {{"customers", json::array()}, {"page", 1}, {"hasReachedMax", 0}},
        json::array(),
    };
    for (const json &value : unreadable) {
        SCOPED_TRACE(value.dump());
        storage->write("CustomerBloc", value);
        auto bloc = makeBloc();
        EXPECT_EQ(kindOf(bloc->state()), "Initial");
        // The unreadable value does not stay behind: the new bloc writes its empty initial state
        // over it.
        EXPECT_EQ(storage->read("CustomerBloc"),
                  json({{"customers", json::array()}, {"page", 0}, {"hasReachedMax", false}}));
    }
    // The counterpart of the values above: a record of the right types is restored, even though a
    // single customer is fewer than two pages would normally hold.
    storage->write("CustomerBloc",
                   {{"customers", {customerJson(4)}}, {"page", 2}, {"hasReachedMax", true}});
    auto bloc = makeBloc();
    EXPECT_EQ(kindOf(bloc->state()), "Loaded");
    EXPECT_EQ(idsOf(customerFieldsOf(bloc->state()).customers), QList<int>{4});
}
