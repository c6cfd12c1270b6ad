// The ticket option lists over the real repository and the fake backend: the eight base lists in
// turn, one event at a time whatever its kind, what a failure keeps, and the dependent lists.
#include "tickets/ticket_backend_test.h"
#include "tickets/ticket_items_bloc.h"

using namespace zara;
using namespace zara::tickets;
using namespace zara::test;
using nlohmann::json;

namespace {

// The order matters: tests compare it with the recorded requests, and one takes the first five as
// the paths asked up to get-process-units.
const QStringList kBasePaths = {"/apiv2/feedback/get-types",
                                "/apiv2/feedback/get-users",
                                "/apiv2/feedback/get-service-categories",
                                "/apiv2/feedback/get-stores",
                                "/apiv2/feedback/get-process-units",
                                "/apiv2/feedback/get-priorities",
                                "/apiv2/feedback/get-contact-channels",
                                "/apiv2/feedback/get-statuses"};

// An option list of one entry named after what answered it and the round it came in.
FakeResponse optionList(const QString &name)
{
    // One body serves every list, so the entry carries id, id_type and id_status together.
    return FakeResponse::json(
        {{"data", {{{"id", 1}, {"id_type", 1}, {"id_status", 1}, {"name", name.toStdString()}}}}});
}

class TicketItemsBlocTest : public TicketBackendTest
{
protected:
    void serveBase(const QString &round)
    {
        // A later answer for the same path takes over, so a test can serve all eight and then
        // override one. The round prefix shows which load a name came from: round 1 gives
        // "1/apiv2/feedback/get-types".
        for (const QString &path : kBasePaths)
            backend.on("GET", path, optionList(round + path));
    }

    std::shared_ptr<TicketItemsBloc> makeBloc()
    {
        auto bloc = std::make_shared<TicketItemsBloc>(repository);
        // Followed before any event is added, so the first recorded state is the Loading of the
        // first load.
        recorder.follow(*bloc);
        return bloc;
    }

    void settle()
    {
        // A failed assertion here leaves only this helper, not the calling test. The spin
        // afterwards leaves time for a surplus state to show up.
        ASSERT_TRUE(backend.waitUntilAnswered());
        spin(100);
    }

    StateRecorder<TicketItemsBloc> recorder;
};

} // namespace

TEST_F(TicketItemsBlocTest, LoadsTheEightBaseListsInTurn)
{
    serveBase("1");
    auto bloc = makeBloc();
    bloc->add(GetTicketItemsEvent{});
    ASSERT_TRUE(recorder.waitFor(2));
    settle();
    // Checked after settling: eight answers produce one Loading and one Loaded, with no state per
    // list.
    ASSERT_EQ(recorder.states.size(), 2u);
    EXPECT_TRUE(std::holds_alternative<TicketItemsLoading>(recorder.states[0]));
    EXPECT_EQ(ticketItemsOf(recorder.states[0]), TicketItemsLists{});
    ASSERT_TRUE(std::holds_alternative<TicketItemsLoaded>(recorder.states[1]));
    const TicketItemsLists lists = ticketItemsOf(recorder.states[1]);
    EXPECT_EQ(requestedPaths(), kBasePaths);
    EXPECT_EQ(lists.types.first().name, "1/apiv2/feedback/get-types");
    EXPECT_EQ(lists.stores.first().name, "1/apiv2/feedback/get-stores");
    EXPECT_EQ(lists.statuses.first().name, "1/apiv2/feedback/get-statuses");
    EXPECT_TRUE(lists.relatedServiceCategories.isEmpty());
    EXPECT_TRUE(lists.processUnitOwners.isEmpty());

    // Stores take no part in equality.
    TicketItemsLists otherStores = lists;
    // Equality skips stores, so the state still matches the recorded one with its stores gone. Any
    // check on stores therefore has to compare that list by itself.
    otherStores.stores.clear();
    EXPECT_EQ(TicketItemsState(TicketItemsLoaded{otherStores}), recorder.states[1]);
}

TEST_F(TicketItemsBlocTest, AFailingProcessUnitListStopsTheRestAndKeepsTheEarlierLists)
{
    serveBase("1");
    auto bloc = makeBloc();
    bloc->add(GetTicketItemsEvent{});
    ASSERT_TRUE(recorder.waitFor(2));
    settle();
    const TicketItemsLists first = ticketItemsOf(bloc->state());

    // Round 2 names differ from round 1, so lists replaced by the second load could not pass for
    // the kept ones.
    serveBase("2");
    // Has to follow serveBase, which registers a good answer for this same path.
    backend.on("GET", "/apiv2/feedback/get-process-units",
               FakeResponse::json({{"code", "E"}}, 500));
    // Drops the first load's eight requests, so the path check below sees the second load alone.
    backend.clearRequests();
    bloc->add(GetTicketItemsEvent{});
    // The count runs on from the first load: its two states, then Loading and Error.
    ASSERT_TRUE(recorder.waitFor(4));
    settle();
    // get-process-units is fifth, so the three paths after it are never asked. The four lists that
    // did arrive in round 2 are discarded too, as the state still equals the first load's.
    EXPECT_EQ(requestedPaths(), kBasePaths.mid(0, 5));
    ASSERT_TRUE(std::holds_alternative<TicketItemsError>(bloc->state()));
    EXPECT_EQ(ticketItemsOf(bloc->state()), first);
    // Compared separately because the equality above ignores stores.
    EXPECT_EQ(ticketItemsOf(bloc->state()).stores, first.stores);
    EXPECT_FALSE(std::get<TicketItemsError>(bloc->state()).error.isEmpty());
}

TEST_F(TicketItemsBlocTest, ADependentListAskedRightAfterTheBaseListsEndsWithBoth)
{
    serveBase("1");
    // The 150 ms delay keeps the base load busy on its first request while the second event is
    // already queued.
    backend.on("GET", "/apiv2/feedback/get-types",
               [](const CapturedRequest &) { return optionList("slow types").after(150); });
    backend.on("GET", "/apiv2/feedback/get-process-unit-owners", optionList("owner"));
    auto bloc = makeBloc();
    bloc->add(GetTicketItemsEvent{});
    bloc->add(GetProcessUnitOwnersEvent{5});
    // Eight base requests plus one for the owners.
    ASSERT_TRUE(backend.waitForRequests(9));
    settle();
    // The owners request comes last although its event was added before the types answer arrived,
    // so the events did not overlap.
    EXPECT_EQ(requestedPaths(),
              kBasePaths + QStringList{"/apiv2/feedback/get-process-unit-owners"});
    EXPECT_EQ(backend.lastRequest().rawQuery, "id_process_unit=5");
    ASSERT_TRUE(std::holds_alternative<TicketItemsLoaded>(bloc->state()));
    const TicketItemsLists lists = ticketItemsOf(bloc->state());
    // The base list survives the owners load, which fills in its own list and keeps the rest.
    EXPECT_EQ(lists.types.first().name, "slow types");
    ASSERT_EQ(lists.processUnitOwners.size(), 1);
    EXPECT_EQ(lists.processUnitOwners.first().name, "owner");
}

TEST_F(TicketItemsBlocTest, DependentListsLoadAndEmptyOnTheirOwn)
{
    backend.on("GET", "/apiv2/feedback/get-service-reasons", optionList("reason"));
    backend.on("GET", "/apiv2/feedback/get-related", optionList("related"));
    // For this list, null data means no owners and ends in Loaded. The same body for the service
    // reasons ends in Error further down.
    backend.on("GET", "/apiv2/feedback/get-process-unit-owners",
               FakeResponse::json({{"data", nullptr}}));
    auto bloc = makeBloc();

    bloc->add(GetServiceReasonsEvent{6});
    bloc->add(GetRelatedServiceCategoriesEvent{3});
    ASSERT_TRUE(backend.waitForRequests(2));
    settle();
    TicketItemsLists lists = ticketItemsOf(bloc->state());
    EXPECT_EQ(lists.serviceReasons.size(), 1) << "another category leaves the reasons";
    EXPECT_EQ(lists.relatedServiceCategories.size(), 1);

    bloc->add(GetProcessUnitOwnersEvent{5});
    ASSERT_TRUE(backend.waitForRequests(3));
    settle();
    EXPECT_TRUE(std::holds_alternative<TicketItemsLoaded>(bloc->state()));
    EXPECT_TRUE(ticketItemsOf(bloc->state()).processUnitOwners.isEmpty());

    backend.on("GET", "/apiv2/feedback/get-service-reasons",
               FakeResponse::json({{"data", nullptr}}));
    bloc->add(GetServiceReasonsEvent{6});
    ASSERT_TRUE(backend.waitForRequests(4));
    settle();
    ASSERT_TRUE(std::holds_alternative<TicketItemsError>(bloc->state()));
    // A failed reasons load empties its own list, unlike a failed base load, which keeps what it
    // had. The related categories stay.
    EXPECT_TRUE(ticketItemsOf(bloc->state()).serviceReasons.isEmpty());
    EXPECT_EQ(ticketItemsOf(bloc->state()).relatedServiceCategories.size(), 1);

    // A refresh empties the dependent lists without a request; again, it emits nothing.
    const std::size_t before = recorder.states.size();
    bloc->add(RefreshTicketItemsEvent{});
    ASSERT_TRUE(recorder.waitFor(before + 1));
    EXPECT_TRUE(std::holds_alternative<TicketItemsLoaded>(bloc->state()));
    EXPECT_EQ(ticketItemsOf(bloc->state()), TicketItemsLists{});
    // The lists are already empty, so there is no new state to wait for and only a fixed pause can
    // show that none came.
    bloc->add(RefreshTicketItemsEvent{});
    spin(100);
    EXPECT_EQ(recorder.states.size(), before + 1);
    // The four requests are those made before the refreshes.
    EXPECT_EQ(backend.requests().size(), 4);
}
