// The reservation list and the form's pick lists over the real repository and the fake backend:
// the list's stored entry and what a creation does to it; the pick lists' keeping and clearing
// rules; the package's logout reset.
#include "bookings/booking/booking_bloc.h"
#include "bookings/booking/booking_items_bloc.h"
#include "bookings/bookings_backend_test.h"
#include "bookings/bookings_logout.h"
#include "bookings/bookings_module.h"
#include "platform/provider_scope.h"

using namespace zara;
using namespace zara::bookings;
using namespace zara::test;
using nlohmann::json;

namespace {

using BookingBlocTest = BookingsBackendTest;

// The ids run from `from` to from + count - 1, so bookingRange(1, 40) gives 1 to 40. That keeps id
// 900 free for the created booking, which can then be told from the loaded ones.
json bookingRange(int from, int count)
{
    json items = json::array();
    for (int id = from; id < from + count; ++id)
        items.push_back(bookingJson(id));
    return items;
}

// Keeps the order of the list, so first() on the result is the id of the booking shown on top.
QList<int> bookingIds(const QList<Booking> &bookings)
{
    QList<int> ids;
    for (const Booking &booking : bookings)
        ids << booking.id;
    return ids;
}

// The pick lists' sizes, in their order: restaurants, halls, tables, statuses.
std::array<qsizetype, 4> itemSizes(const BookingItemsState &state)
{
    const BookingItemsFields &f = bookingItemsOf(state);
    return {f.restaurants.size(), f.halls.size(), f.tables.size(), f.statuses.size()};
}

// Numbers the ids from 1 and wraps the items under "data", as the backend answers. It serves
// statuses, halls and tables; restaurants are written out by hand because their ids must be
// strings. With withHall set, each item gets the same hall, id 11.
json listOf(int count, bool withHall = false)
{
    // Starting from an explicit array matters for listOf(0): a default json value is null, which
    // would answer "data": null instead of an empty list.
    json items = json::array();
    for (int i = 1; i <= count; ++i) {
        json item = {{"id", i}, {"name", "x" + std::to_string(i)}};
        if (withHall)
            item["hall"] = {{"id", 11}};
        items.push_back(item);
    }
    return {{"data", items}};
}

} // namespace

// Runs the creation twice on fresh blocs over one storage, first without a list and then on a
// loaded page, and afterwards builds further blocs only to look at the state they start in.
TEST_F(BookingBlocTest, TheListIsStoredUnderItsNameAndACreationGoesFirst)
{
    // Forty bookings on page 1 of 2, so more remain to be loaded and the end flag has to stay
    // false later on.
    backend.on("GET", "/apiv2/v2/booking", FakeResponse::json(bookingPage(bookingRange(1, 40), 2)));
    backend.on("POST", "/apiv2/v2/booking/create",
               FakeResponse::json({{"data", bookingJson(900)}}));
    BookingCreatingEntity entity;
    entity.customer.phone = {QStringLiteral("0903456789")};

    {
        // Created before the list was ever opened: no list on screen, the initial state carries
        // the new booking alone.
        BookingBloc bloc(repository, storage);
        // The recorder is attached before the event is added, so it sees the states the event
        // causes. The creation is expected to give two of them, and the last one carries the
        // result.
        StateRecorder<BookingBloc> recorder(bloc);
        bloc.add(AddNewBooking{entity});
        ASSERT_TRUE(recorder.waitFor(2));
        // get_if gives null when the state is another alternative, so the pointer is asserted
        // before it is read.
        const auto *initial = std::get_if<BookingInitial>(&recorder.states.back());
        ASSERT_NE(initial, nullptr);
        ASSERT_TRUE(initial->created.has_value());
        EXPECT_EQ(initial->created->id, 900);
        EXPECT_TRUE(initial->items.isEmpty());
    }
    {
        BookingBloc bloc(repository, storage);
        StateRecorder<BookingBloc> recorder(bloc);
        bloc.add(RefreshBookingsEvent{});
        // Waits for the loaded kind and for all 40 items together, so the count after the creation
        // starts from a known list.
        ASSERT_TRUE(waitUntil([&] {
            return std::holds_alternative<BookingLoaded>(bloc.state()) &&
                   pagedFieldsOf<Booking>(bloc.state()).items.size() == 40;
        }));
        // Has to be read before the creation is sent, because lastRequest() would then be the
        // POST.
        EXPECT_EQ(backend.lastRequest().rawQuery, "page=1&keyword&store_code&from_date&to_date");
        bloc.add(AddNewBooking{entity});
        ASSERT_TRUE(
            waitUntil([&] { return pagedFieldsOf<Booking>(bloc.state()).created.has_value(); }));
        // The new booking is put in front of the loaded ones, 40 + 1 = 41, while the page number
        // and the end flag stay as the load left them. A later load can therefore go on from page
        // 1.
        const BookingFields &fields = pagedFieldsOf<Booking>(bloc.state());
        EXPECT_TRUE(std::holds_alternative<BookingLoaded>(bloc.state()));
        EXPECT_EQ(fields.items.size(), 41);
        EXPECT_EQ(fields.items.first().id, 900);
        EXPECT_EQ(fields.page, 1);
        EXPECT_FALSE(fields.hasReachedMax);

        // The entry holds the grown list, 41 bookings, with its page and end flag. The created
        // booking is stored only as a list item; the separate "created" mark is left out, so a
        // restart does not announce it again.
        const auto stored = storage->read(QStringLiteral("BookingBloc"));
        ASSERT_TRUE(stored.has_value());
        EXPECT_EQ(stored->at("bookings").size(), 41u);
        EXPECT_EQ(stored->at("page"), 1);
        EXPECT_EQ(stored->at("hasReachedMax"), false);
        EXPECT_FALSE(stored->contains("created"));
    }
    // The next start shows the stored list at once; one without its end flag is not restored.
    EXPECT_EQ(
        bookingIds(pagedFieldsOf<Booking>(BookingBloc(repository, storage).state()).items).first(),
        900);
    // Overwrites the entry of 41 bookings with one that has a list and a page but no
    // hasReachedMax. The next bloc must then start in its initial state.
    storage->write(QStringLiteral("BookingBloc"), json{{"bookings", json::array()}, {"page", 1}});
    EXPECT_TRUE(std::holds_alternative<BookingInitial>(BookingBloc(repository, storage).state()));
}

// One bloc goes through all the steps, so every step starts from the lists the step before left
// behind. Changing their order changes the expected sizes.
TEST_F(BookingBlocTest, PickListsKeepAndClearAsEachLoadSays)
{
    backend.on("GET", "/apiv2/v2/booking/get-statuses", FakeResponse::json(listOf(3)));
    backend.on("GET", "/apiv2/v2/booking/get-restaurants",
               FakeResponse::json({{"data", {{{"id", "R1"}}, {{"id", "R2"}}}}}));
    backend.on("GET", "/apiv2/v2/booking/get-halls", FakeResponse::json(listOf(2)));
    backend.on("GET", "/apiv2/v2/booking/get-available-tables",
               FakeResponse::json(listOf(4, true)));
    BookingItemsBloc bloc(repository);
    // Only useful once the loading state has been seen. Called straight after add(), it could
    // return at once on the settled state of the step before.
    auto settle = [&] {
        return waitUntil(
            [&] { return !std::holds_alternative<BookingItemsLoading>(bloc.state()); });
    };
    using Sizes = std::array<qsizetype, 4>;
    const QDateTime at(QDate(2026, 12, 20), QTime(19, 30));
    struct Step
    {
        const char *name;
        std::function<void()> before; // the backend's answers for this step
        BookingItemsEvent event;
        // Both size arrays follow the order of itemSizes: restaurants, halls, tables, statuses.
        // {2, 2, 0, 3} means two restaurants, two halls, no tables and three statuses.
        Sizes whileLoading;
        Sizes after;
        // The index of the alternative in the state variant: 2 where the load succeeds, 3 where
        // the backend answers with an error.
        std::size_t kind; // of the settled state
    };
    // Loading halls clears halls and tables at once, and loading tables clears only the tables.
    // After the first tables step, {2, 2, 4, 3} becomes {2, 2, 0, 3} while the next request runs,
    // and stays so when that request fails.
    const Step steps[] = {
        {"options", [] {}, GetBookingItemsEvent{}, {0, 0, 0, 0}, {2, 0, 0, 3}, 2},
        {"halls", [] {}, GetHallEvent{QStringLiteral("R1")}, {2, 0, 0, 3}, {2, 2, 0, 3}, 2},
        {"tables",
         [] {},
         GetTableEvent{QStringLiteral("R1"), 1, at},
         {2, 2, 0, 3},
         {2, 2, 4, 3},
         2},
        {"failed tables keep the halls",
         [&] {
             // Replaces the answer just before the event, so the earlier tables step still got its
             // four tables.
             backend.on("GET", "/apiv2/v2/booking/get-available-tables", FakeResponse::empty(500));
         },
         GetTableEvent{QStringLiteral("R1"), 2, at},
         {2, 2, 0, 3},
         {2, 2, 0, 3},
         3},
        {"tables again",
         [&] {
             // One table instead of four, so the new answer cannot be mistaken for the earlier
             // one.
             backend.on("GET", "/apiv2/v2/booking/get-available-tables",
                        FakeResponse::json(listOf(1, true)));
         },
         GetTableEvent{QStringLiteral("R1"), 2, at},
         {2, 2, 0, 3},
         {2, 2, 1, 3},
         2},
        {"another restaurant empties halls and tables",
         [&] { backend.on("GET", "/apiv2/v2/booking/get-halls", FakeResponse::json(listOf(0))); },
         GetHallEvent{QStringLiteral("R2")},
         {2, 0, 0, 3},
         {2, 0, 0, 3},
         2},
        {"failed restaurants keep the lists from before",
         [&] {
             // The statuses answer with five items while the restaurants fail. The count must stay
             // 3: the two lists are taken over together or not at all.
             backend.on("GET", "/apiv2/v2/booking/get-statuses", FakeResponse::json(listOf(5)));
             backend.on("GET", "/apiv2/v2/booking/get-restaurants", FakeResponse::empty(500));
         },
         GetBookingItemsEvent{},
         {2, 0, 0, 3},
         {2, 0, 0, 3},
         3},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.name);
        step.before();
        // A new recorder for each step makes front() the first state of that step and not of an
        // earlier one.
        StateRecorder<BookingItemsBloc> recorder(bloc);
        bloc.add(step.event);
        ASSERT_TRUE(recorder.waitFor(1));
        EXPECT_TRUE(std::holds_alternative<BookingItemsLoading>(recorder.states.front()));
        EXPECT_EQ(itemSizes(recorder.states.front()), step.whileLoading);
        ASSERT_TRUE(settle());
        EXPECT_EQ(itemSizes(bloc.state()), step.after);
        EXPECT_EQ(bloc.state().index(), step.kind);
    }

    // Closing the form drops halls and tables and keeps the rest; logout empties everything.
    backend.on("GET", "/apiv2/v2/booking/get-halls", FakeResponse::json(listOf(2)));
    // The halls have to be back before the form is closed, or there would be nothing to drop.
    // While they load the sizes are {2, 0, 0, 3}, so {2, 2, 0, 3} shows that the answer has
    // arrived.
    bloc.add(GetHallEvent{QStringLiteral("R1")});
    ASSERT_TRUE(waitUntil([&] { return itemSizes(bloc.state()) == Sizes{2, 2, 0, 3}; }));
    bloc.add(RefreshBookingItemsEvent{});
    ASSERT_TRUE(waitUntil([&] { return itemSizes(bloc.state()) == Sizes{2, 0, 0, 3}; }));
    EXPECT_TRUE(std::holds_alternative<BookingItemsLoaded>(bloc.state()));
}

// Builds the blocs through the module's providers rather than by hand, so the reset meets them in
// a scope.
TEST_F(BookingBlocTest, LogoutResetsBothMachinesAndForgetsTheStoredList)
{
    backend.on("GET", "/apiv2/v2/booking", FakeResponse::json(bookingPage(bookingRange(1, 3), 1)));
    backend.on("GET", "/apiv2/v2/booking/get-statuses", FakeResponse::json(listOf(3)));
    backend.on("GET", "/apiv2/v2/booking/get-restaurants",
               FakeResponse::json({{"data", {{{"id", "R1"}}}}}));
    // The dependencies are functions that read the fixture's members when called, so they must not
    // outlive the test object.
    FeatureDependencies deps;
    deps.serverAddress = [this] { return serverAddress; };
    deps.http = [this] { return http; };
    deps.storage = [this] { return std::shared_ptr<StateStorage>(storage); };
    ProviderScope repositories;
    repositories.add(bookingRepositoryProviders(deps));
    // The bloc scope points to the repository scope as its parent. Declared second, it is
    // destroyed first, so the parent outlives it.
    ProviderScope blocs(&repositories);
    blocs.add(bookingBlocProviders(deps));

    auto list = blocs.read<BookingBloc>();
    auto items = blocs.read<BookingItemsBloc>();
    list->add(RefreshBookingsEvent{});
    items->add(GetBookingItemsEvent{});
    // Both machines must be loaded and the list stored before the logout, otherwise the initial
    // states afterwards would prove nothing.
    ASSERT_TRUE(waitUntil([&] {
        return std::holds_alternative<BookingLoaded>(list->state()) &&
               std::holds_alternative<BookingItemsLoaded>(items->state());
    }));
    ASSERT_TRUE(storage->read(QStringLiteral("BookingBloc")).has_value());

    await(BookingsLogout::resetAtLogout(blocs, storage.get()));
    // The states are waited for even after the reset has finished, so the check does not depend on
    // both having changed by then.
    ASSERT_TRUE(waitUntil([&] {
        return std::holds_alternative<BookingInitial>(list->state()) &&
               std::holds_alternative<BookingItemsInitial>(items->state());
    }));
    EXPECT_EQ(BookingsLogout::persistedKeys(), QStringList{QStringLiteral("BookingBloc")});
}
