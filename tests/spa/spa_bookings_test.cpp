// The bookings by store and the slot booking list over their real repository and the fake
// backend: the order of the store requests, a failure of one store, every emission delivered,
// and what the slot list stores and restores.
#include "platform/http/http_client.h"
#include "platform/state_storage.h"
#include "spa/bookings/list_booking_spa_bloc.h"
#include "spa/bookings/show_booking_bloc.h"
#include "spa/bookings/show_booking_repository.h"
#include "support/async.h"
#include "support/fake_backend.h"
#include "support/state_recorder.h"

#include <QUrlQuery>
#include <gtest/gtest.h>

using namespace zara;
using namespace zara::spa;
using namespace zara::test;
using nlohmann::json;

namespace {

// Runs the two booking blocs over the real repository and HTTP client against a fake backend. An
// event added to a bloc becomes requests, the backend's handler answers them, and a StateRecorder
// attached before the event collects the states. Each load gives two states, and waitFor counts
// from the moment the recorder was attached, so the awaited numbers grow by two per event. The
// slot list also writes to a storage that later blocs are built on, which shows what it restores.
const QString kBookingPath = QStringLiteral("/apiv2/v3/booking");

// Answers with one booking whose id is the id of the requested store, so id_store=3 gives
// id_booking_log 3 and a test can tell which request a booking came from.
json bookingsOf(const QByteArray &query)
{
    const QString store = QUrlQuery(QString::fromLatin1(query)).queryItemValue("id_store");
    return {{"meta", {{"page", 1}}},
            {"data", {{{"id_booking_log", store.toInt()}, {"customer_name", "Khách"}}}}};
}

class SpaBookingsTest : public ::testing::Test
{
protected:
    SpaBookingsTest()
    {
        HttpClientOptions options;
        // Lets the client accept the certificate that the fake backend presents.
        options.caCertificates = backend.caCertificates();
        options.receiveTimeout = std::chrono::seconds(10);
        http = std::make_shared<HttpClient>(options);
        // The address is asked for through a callback that captures the fixture, so the repository
        // is usable only while the fixture lives.
        repository = std::make_shared<ShowBookingRepositoryImp>(
            http, ApiBaseUrl([this]() -> std::optional<QString> { return backend.address(); }));
    }

    // Declared first, so it exists when the constructor reads its certificates and is destroyed
    // after the client and the repository.
    FakeBackend backend;
    std::shared_ptr<HttpClient> http;
    std::shared_ptr<ShowBookingRepository> repository;
    // Shared by the blocs of a test, so that one built later can read what an earlier one stored.
    std::shared_ptr<MemoryStateStorage> storage = std::make_shared<MemoryStateStorage>();
};

} // namespace

TEST_F(SpaBookingsTest, StoresAreAskedOneAtATimeInTheGivenOrder)
{
    int inFlight = 0;
    int mostInFlight = 0;
    backend.on("GET", kBookingPath, [&](const CapturedRequest &request) {
        mostInFlight = std::max(mostInFlight, ++inFlight);
        --inFlight;
        return FakeResponse::json(bookingsOf(request.rawQuery)).after(30);
    });
    auto bloc = std::make_shared<ShowBookingBloc>(repository);
    StateRecorder<ShowBookingBloc> states(*bloc);
    bloc->add(FetchMultiStoreBookings{{5, 3, 5}, "2026-12-17", "2026-12-18"});
    ASSERT_TRUE(states.waitFor(2));

    // Store 5 is given twice and is asked twice, so three requests go out; the result still has
    // one entry per store.
    ASSERT_EQ(backend.requests().size(), 3);
    EXPECT_EQ(backend.requests()[0].rawQuery, "id_store=5&from_date=2026-12-17&to_date=2026-12-18");
    EXPECT_EQ(backend.requests()[1].rawQuery, "id_store=3&from_date=2026-12-17&to_date=2026-12-18");
    EXPECT_TRUE(std::holds_alternative<ShowBookingLoading>(states.states[0]));
    const auto *loaded = std::get_if<ShowMultiStoreBookingLoaded>(&states.states[1]);
    ASSERT_TRUE(loaded);
    ASSERT_EQ(loaded->bookingsByStore.size(), 2) << "a repeated store keeps its first place";
    EXPECT_EQ(loaded->bookingsByStore[0].first, 5);
    EXPECT_EQ(loaded->bookingsByStore[1].first, 3);
    // The booking id equals the store id, so 3 shows that the answer was filed under the store it
    // was asked for.
    EXPECT_EQ((*loaded->bookingsByStore[1].second.data)[0].idBookingLog, 3);

    // The same answers again: the listeners hear both states once more.
    bloc->add(FetchMultiStoreBookings{{5, 3, 5}, "2026-12-17", "2026-12-18"});
    // Two more states since the first load. The loaded one equals its predecessor and is delivered
    // all the same, so listeners must not take a state for a change.
    ASSERT_TRUE(states.waitFor(4));
    EXPECT_EQ(states.states[3], states.states[1]);

    // No store: loaded with nothing, without a request.
    backend.clearRequests();
    bloc->add(FetchMultiStoreBookings{{}, "2026-12-17", "2026-12-17"});
    // Even without a request the load gives its two states, at index 4 and 5.
    ASSERT_TRUE(states.waitFor(6));
    EXPECT_TRUE(std::get<ShowMultiStoreBookingLoaded>(states.states[5]).bookingsByStore.isEmpty());
    EXPECT_TRUE(backend.requests().isEmpty());
}

TEST_F(SpaBookingsTest, OneFailingStoreFailsTheWholeLoad)
{
    struct Case
    {
        const char *name;
        FakeResponse second;
    };
    // Only the first row fails by its HTTP status. The other two have bodies that cannot be read
    // as bookings, and they must end in the same error state.
    const Case cases[] = {
        {"server error", FakeResponse::json({{"message", "boom"}}, 500)},
        {"store without id", FakeResponse::json({{"data", {{{"store", {{"name", "x"}}}}}}})},
        {"data not a list", FakeResponse::json({{"data", 3}})},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        backend.clearRequests();
        backend.on("GET", kBookingPath, [&](const CapturedRequest &request) {
            // Store 8 is the middle one of 1, 8, 9: the load has one good answer behind it and one
            // store still ahead when it fails.
            if (request.rawQuery.startsWith("id_store=8"))
                return c.second;
            return FakeResponse::json(bookingsOf(request.rawQuery));
        });
        auto bloc = std::make_shared<ShowBookingBloc>(repository);
        StateRecorder<ShowBookingBloc> states(*bloc);
        bloc->add(FetchMultiStoreBookings{{1, 8, 9}, "2026-12-17", "2026-12-17"});
        ASSERT_TRUE(states.waitFor(2));
        // Leaves time for a third state or a late request to store 9 to turn up before the counts
        // are compared.
        spin(50);
        ASSERT_EQ(states.states.size(), 2u);
        const auto *error = std::get_if<ShowBookingError>(&states.states[1]);
        ASSERT_TRUE(error);
        EXPECT_FALSE(error->message.isEmpty());
        EXPECT_EQ(backend.requests().size(), 2) << "the stores after the failing one are not asked";
    }
}

TEST_F(SpaBookingsTest, TheSlotListStoresOnlyItsLoadedStateAndRestoresIt)
{
    backend.on(
        "GET", kBookingPath,
        FakeResponse::json({{"meta", {{"next", "p2"}}}, {"data", {{{"id_booking_log", 1}}}}}));
    auto bloc = std::make_shared<ListBookingSpaBloc>(repository, storage);
    EXPECT_FALSE(storage->read("ListBookingSpaBloc")) << "the initial state writes nothing";
    StateRecorder<ListBookingSpaBloc> states(*bloc);
    bloc->add(FetchListBookingSpa{4, "2026-12-17", "2026-12-17"});
    ASSERT_TRUE(states.waitFor(2));
    EXPECT_EQ(backend.lastRequest().rawQuery, "id_store=4&from_date=2026-12-17&to_date=2026-12-17");
    ASSERT_TRUE(std::holds_alternative<ListBookingSpaLoaded>(bloc->state()));
    EXPECT_FALSE(listBookingSpaFieldsOf(bloc->state()).hasReachedMax) << "the meta names a next";
    EXPECT_EQ(backend.requests().size(), 1) << "no further page is asked for";
    // A copy, kept to compare with the entry after the failed load.
    const json stored = *storage->read("ListBookingSpaBloc");
    EXPECT_EQ(stored.at("has_reached_max"), false);
    EXPECT_EQ(stored.at("list_booking_spa").at("data")[0].at("id_booking_log"), 1);

    // A failure keeps the bookings and leaves the stored entry as it was.
    backend.on("GET", kBookingPath, FakeResponse::json({{"message", "down"}}, 503));
    bloc->add(FetchListBookingSpa{4, "2026-12-18", "2026-12-18"});
    ASSERT_TRUE(states.waitFor(4));
    const auto *error = std::get_if<ListBookingSpaError>(&bloc->state());
    ASSERT_TRUE(error);
    // The error state carries the bookings of the load before it, so a screen can go on showing
    // them.
    EXPECT_EQ(error->bookings, listBookingSpaFieldsOf(states.states[1]).bookings);
    EXPECT_EQ(*storage->read("ListBookingSpaBloc"), stored);

    // Restores: the stored list, one without the flag, and what does not restore.
    auto restored = std::make_shared<ListBookingSpaBloc>(repository, storage);
    // The bloc reads the storage while it is built: the state is there without an event or a
    // request.
    EXPECT_EQ(restored->state(), states.states[1]);
    struct Case
    {
        const char *name;
        json stored;
        bool loaded;
    };
    // Only the missing flag is tolerated, and it counts as false. A null list, a list of the wrong
    // type and an entry that is no object all lead to the initial state, without an exception
    // reaching the caller.
    const Case cases[] = {
        {"no flag", {{"list_booking_spa", {{"data", json::array()}}}}, true},
        {"null list", {{"list_booking_spa", nullptr}}, false},
        {"corrupt list", {{"list_booking_spa", {{"data", 5}}}}, false},
        {"not an object", json::array({1}), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Has to come before the bloc is made, because restoring happens during construction.
        storage->write("ListBookingSpaBloc", c.stored);
        auto fresh = std::make_shared<ListBookingSpaBloc>(repository, storage);
        EXPECT_EQ(std::holds_alternative<ListBookingSpaLoaded>(fresh->state()), c.loaded);
        if (!c.loaded)
            EXPECT_EQ(fresh->state(), ListBookingSpaState(ListBookingSpaInitial{}));
        else
            EXPECT_FALSE(listBookingSpaFieldsOf(fresh->state()).hasReachedMax);
    }
}
