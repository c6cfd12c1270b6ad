// The spa option lists over their real repositories and the fake backend: stores and rooms,
// statuses, staff and services; their requests, their states after an answer and a failure, and
// what the persisting ones store and restore.
#include "platform/http/http_client.h"
#include "platform/state_storage.h"
#include "spa/staff/spa_staff_blocs.h"
#include "spa/staff/spa_staff_repositories.h"
#include "spa/statuses/booking_status_bloc.h"
#include "spa/statuses/booking_status_repository.h"
#include "spa/stores/list_spa_store_blocs.h"
#include "spa/stores/list_spa_stores_repository.h"
#include "support/async.h"
#include "support/fake_backend.h"
#include "support/state_recorder.h"

#include <gtest/gtest.h>

using namespace zara;
using namespace zara::spa;
using namespace zara::test;
using nlohmann::json;

namespace {

// Runs the blocs for stores, rooms, statuses, services and staff over their real repositories, an
// HTTP client and a fake backend. Each test sets an answer for a path, adds an event and waits for
// the recorded states, two per load and counted from when the recorder was attached. A failing
// answer is then set for the same path, and the error state must still carry the earlier data. The
// blocs for statuses, services and staff also get the shared storage; new blocs built on it show
// what is restored and which entries fall back to the initial state. The backend is declared
// before the client because the constructor reads its certificates, and it is destroyed after it.
class SpaOptionsTest : public ::testing::Test
{
protected:
    SpaOptionsTest()
    {
        HttpClientOptions options;
        options.caCertificates = backend.caCertificates();
        options.receiveTimeout = std::chrono::seconds(10);
        http = std::make_shared<HttpClient>(options);
    }

    // Hands over a way to ask for the address, not the address itself. The callback captures the
    // fixture, so the result must not be used after the fixture is gone.
    ApiBaseUrl baseUrl()
    {
        return ApiBaseUrl([this]() -> std::optional<QString> { return backend.address(); });
    }

    FakeBackend backend;
    std::shared_ptr<HttpClient> http;
    std::shared_ptr<MemoryStateStorage> storage = std::make_shared<MemoryStateStorage>();
};

} // namespace

TEST_F(SpaOptionsTest, StoresAndTheTwoRoomListsLoadApartAndKeepTheirDataOnFailure)
{
    auto repository = std::make_shared<ListSpaStoreRepositoryImp>(http, baseUrl());
    backend.on("GET", "/apiv2/booking/get-booking-store",
               FakeResponse::json(
                   {{"success", false},
                    {"data", {{{"id_store", 12}, {"name", "Spa"}, {"open_time_hour", 8}}}}}));
    auto stores = std::make_shared<ListSpaStoreBloc>(repository);
    StateRecorder<ListSpaStoreBloc> storeStates(*stores);
    stores->add(FetchListSpa{});
    ASSERT_TRUE(storeStates.waitFor(2));
    const auto *loaded = std::get_if<ListSpaStoresLoaded>(&stores->state());
    ASSERT_TRUE(loaded) << "the answer's success flag is not looked at";
    // The answer holds the number 8, while the map holds text.
    EXPECT_EQ(loaded->storeMaps[0].value("open_time_hour"), "8");
    EXPECT_EQ(backend.lastRequest().rawQuery, "");

    // A body with errors and no data ends in the error state.
    backend.on("GET", "/apiv2/booking/get-booking-store",
               FakeResponse::json({{"errors", {"a list"}}}));
    stores->add(FetchListSpa{});
    ASSERT_TRUE(storeStates.waitFor(4));
    const auto *error = std::get_if<ListSpaStoresError>(&stores->state());
    ASSERT_TRUE(error);
    EXPECT_EQ(error->storeMaps, loaded->storeMaps);
    EXPECT_FALSE(error->message.isEmpty());

    backend.on("GET", "/apiv2/v3/booking/get-halls",
               FakeResponse::json({{"data", {{{"id", 1}, {"tables", {{{"id", 2}}}}}}}}));
    auto rooms = std::make_shared<ListRoomsBloc>(repository);
    // Both room blocs use the same repository but hold states of their own, so a load in one must
    // not show in the other.
    auto formRooms = std::make_shared<ListroomschangeBloc>(repository);
    StateRecorder<ListroomschangeBloc> formStates(*formRooms);
    formRooms->add(FetchListroomschange{12});
    ASSERT_TRUE(formStates.waitFor(2));
    // The store goes out under the key id here, unlike the id_store of the staff request.
    EXPECT_EQ(backend.lastRequest().rawQuery, "id=12");
    ASSERT_TRUE(std::holds_alternative<ListroomschangeLoaded>(formRooms->state()));
    EXPECT_TRUE(std::holds_alternative<ListRoomsInitial>(rooms->state()))
        << "the form's store change leaves the screen's rooms alone";

    StateRecorder<ListRoomsBloc> roomStates(*rooms);
    rooms->add(FetchListRooms{12});
    ASSERT_TRUE(roomStates.waitFor(2));
    // The two blocs have different state types; roomsOf takes the rooms out of either, which makes
    // them comparable.
    EXPECT_EQ(roomsOf(rooms->state()), roomsOf(formRooms->state()));

    backend.on("GET", "/apiv2/v3/booking/get-halls", FakeResponse::empty(502));
    rooms->add(FetchListRooms{12});
    ASSERT_TRUE(roomStates.waitFor(4));
    ASSERT_TRUE(std::holds_alternative<ListRoomsError>(rooms->state()));
    // The form's bloc got no further event, so its rooms still stand for the list that the failed
    // load had to keep.
    EXPECT_EQ(roomsOf(rooms->state()), roomsOf(formRooms->state()));
}

TEST_F(SpaOptionsTest, StatusesFailWithTheirErrorsOrNoStatusesFoundAndKeepTheList)
{
    auto repository = std::make_shared<BookingStatusRepositoryImp>(http, baseUrl());
    const QString path = QStringLiteral("/apiv2/v2/booking/get-statuses");
    // The id comes as a floating-point 3.0 and the name as null; they are read as the integer 3
    // and an empty text and do not fail the load.
    backend.on(
        "GET", path,
        FakeResponse::json({{"success", true}, {"data", {{{"id", 3.0}, {"name", nullptr}}}}}));
    auto bloc = std::make_shared<BookingStatusBloc>(repository, storage);
    // Written while the bloc is built, before an event is added. Code that reads this entry must
    // therefore expect an empty list.
    EXPECT_EQ(*storage->read("BookingStatusBloc"), json({{"statuses", json::array()}}))
        << "every state is stored, the initial one too";
    StateRecorder<BookingStatusBloc> states(*bloc);
    bloc->add(GetBookingStatusesEvent{});
    ASSERT_TRUE(states.waitFor(2));
    ASSERT_TRUE(std::holds_alternative<BookingStatusLoaded>(bloc->state()));
    // Taken by value, so it can still be compared after the bloc has gone on to its error states.
    const auto loaded = statusesOf(bloc->state());
    ASSERT_EQ(loaded.size(), 1);
    EXPECT_EQ(loaded[0].id, 3);
    EXPECT_EQ(loaded[0].name, "");

    struct Case
    {
        const char *name;
        FakeResponse answer;
        QString message; // empty: any
    };
    // An empty list counts as a failure even when success is true, with the same message as a
    // refusal without errors. A plain text under errors becomes the message itself. For the server
    // error just the error state and the kept statuses are checked.
    const Case cases[] = {
        {"empty data", FakeResponse::json({{"success", true}, {"data", json::array()}}),
         "No statuses found"},
        {"refused without errors", FakeResponse::json({{"success", false}}), "No statuses found"},
        {"refused with a text", FakeResponse::json({{"success", false}, {"errors", "closed"}}),
         "closed"},
        {"server error", FakeResponse::json({{"message", "x"}}, 500), {}},
    };
    // From the second row on the bloc is already in an error state when the row starts. Asking for
    // more states than were seen before keeps the wait from ending on the previous row's error.
    std::size_t seen = states.states.size();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        backend.on("GET", path, c.answer);
        bloc->add(GetBookingStatusesEvent{});
        ASSERT_TRUE(waitUntil([&] {
            return states.states.size() > seen &&
                   std::holds_alternative<BookingStatusError>(bloc->state());
        }));
        seen = states.states.size();
        const auto &error = std::get<BookingStatusError>(bloc->state());
        if (!c.message.isEmpty())
            EXPECT_EQ(error.message, c.message);
        EXPECT_EQ(error.statuses, loaded) << "the previous statuses survive";
        // Error states are stored as well, and since they carry the earlier statuses the entry
        // still has id 3.
        EXPECT_EQ(storage->read("BookingStatusBloc")->at("statuses")[0].at("id"), 3);
    }

    // Restores as loaded; what does not read leaves the initial state.
    storage->write("BookingStatusBloc", {{"statuses", {{{"id", 5}, {"name", "Done"}}}}});
    auto restored = std::make_shared<BookingStatusBloc>(repository, storage);
    ASSERT_TRUE(std::holds_alternative<BookingStatusLoaded>(restored->state()));
    EXPECT_EQ(statusesOf(restored->state())[0].name, "Done");
    // The four shapes are a number in place of the list, a number in place of a status, a text as
    // the id, and no statuses key at all.
    for (const json &corrupt : {json{{"statuses", 3}}, json{{"statuses", {1}}},
                                json{{"statuses", {{{"id", "x"}}}}}, json::object()}) {
        storage->write("BookingStatusBloc", corrupt);
        auto fresh = std::make_shared<BookingStatusBloc>(repository, storage);
        EXPECT_EQ(fresh->state(), BookingStatusState(BookingStatusInitial{})) << corrupt.dump();
    }
}

TEST_F(SpaOptionsTest, ServicesFollowEveryPageIntoOneList)
{
    auto repository = std::make_shared<ServicesRepositoryImp>(http, baseUrl());
    // The first page names its successor without the /apiv2 prefix, yet the second request reaches
    // this same handler, so the link is resolved against the API root. The second page names no
    // successor, and that ends the loading.
    backend.on("GET", "/apiv2/v3/booking-service", [](const CapturedRequest &request) {
        if (request.rawQuery == "page=1")
            return FakeResponse::json({{"meta", {{"next", "/v3/booking-service?page=2"}}},
                                       {"data", {{{"id", 1}, {"service_name", "Gội"}}}}});
        return FakeResponse::json(
            {{"meta", {{"page", 2}}}, {"data", {{{"id", 2}, {"service_name", "Massage"}}}}});
    });
    auto bloc = std::make_shared<ServicesBloc>(repository, storage);
    // Unlike the statuses, the services write nothing for their initial state.
    EXPECT_FALSE(storage->read("ServicesBloc"));
    StateRecorder<ServicesBloc> states(*bloc);
    bloc->add(FetchServices{});
    // Two requests but still two states: the pages are gathered first, and listeners do not see a
    // half-filled list.
    ASSERT_TRUE(states.waitFor(2));
    ASSERT_EQ(backend.requests().size(), 2);
    EXPECT_EQ(backend.requests()[0].rawQuery, "page=1");
    EXPECT_EQ(backend.requests()[1].rawQuery, "page=2");
    const auto *loaded = std::get_if<ServicesLoaded>(&bloc->state());
    ASSERT_TRUE(loaded);
    ASSERT_EQ(loaded->services.size(), 2);
    EXPECT_EQ(loaded->services[1].serviceName, "Massage");
    EXPECT_FALSE(loaded->next);
    EXPECT_EQ(storage->read("ServicesBloc")->at("services").size(), 2u);
    // The last page has no next, so the key is stored as null and not left out.
    EXPECT_TRUE(storage->read("ServicesBloc")->at("next").is_null());

    // A failure keeps the list and the stored entry; a later start restores the list.
    backend.on("GET", "/apiv2/v3/booking-service", FakeResponse::empty(500));
    bloc->add(FetchServices{});
    // The first load gave two states and the failed one adds two more.
    ASSERT_TRUE(states.waitFor(4));
    ASSERT_TRUE(std::holds_alternative<ServicesError>(bloc->state()));
    EXPECT_EQ(servicesOf(bloc->state()), loaded->services);
    auto restored = std::make_shared<ServicesBloc>(repository, storage);
    // Index 1 is the loaded state of the first load. The failure did not overwrite the entry, so a
    // new bloc starts from that list.
    EXPECT_EQ(restored->state(), states.states[1]);
    // A number where the list belongs cannot be restored, and the bloc starts in its initial
    // state.
    storage->write("ServicesBloc", {{"services", 7}});
    EXPECT_EQ(std::make_shared<ServicesBloc>(repository, storage)->state(),
              ServicesState(ServicesInitial{}));
}

TEST_F(SpaOptionsTest, StaffIsAskedByStoreAndStoredOnlyWhenLoaded)
{
    auto repository = std::make_shared<UserSpaRepositoryImp>(http, baseUrl());
    // The errors entry beside the data does not fail the load; the staff in data are used.
    backend.on("GET", "/apiv2/booking/get-user-by-store",
               FakeResponse::json(
                   {{"errors", {{"k", "v"}}}, {"data", {{{"id", 4}, {"full_name", "Lan"}}}}}));
    auto bloc = std::make_shared<UserSpaBloc>(repository, storage);
    StateRecorder<UserSpaBloc> states(*bloc);
    bloc->add(FetchUserSpa{9});
    ASSERT_TRUE(states.waitFor(2));
    EXPECT_EQ(backend.lastRequest().rawQuery, "id_store=9");
    ASSERT_TRUE(std::holds_alternative<UserSpaLoaded>(bloc->state()));
    EXPECT_EQ(staffOf(bloc->state()).data[0].fullName, "Lan");
    // A copy for the comparison after the failure below.
    const json stored = *storage->read("UserSpaBloc");
    EXPECT_EQ(stored.at("user_spa").at("data")[0].at("full_name"), "Lan");

    // The answer has data, but a phone given as a bare number cannot be read, so the whole load
    // fails and no part of the answer is taken.
    backend.on("GET", "/apiv2/booking/get-user-by-store",
               FakeResponse::json({{"data", {{{"phones", {1}}}}}}));
    bloc->add(FetchUserSpa{9});
    ASSERT_TRUE(states.waitFor(4));
    ASSERT_TRUE(std::holds_alternative<UserSpaError>(bloc->state()));
    // The error state carries the staff of the loaded state at index 1.
    EXPECT_EQ(staffOf(bloc->state()), staffOf(states.states[1]));
    EXPECT_EQ(*storage->read("UserSpaBloc"), stored);

    auto restored = std::make_shared<UserSpaBloc>(repository, storage);
    EXPECT_EQ(restored->state(), states.states[1]);
    // A null entry and a number in place of the data list are both refused on restoring.
    for (const json &corrupt : {json{{"user_spa", nullptr}}, json{{"user_spa", {{"data", 1}}}}}) {
        storage->write("UserSpaBloc", corrupt);
        EXPECT_EQ(std::make_shared<UserSpaBloc>(repository, storage)->state(),
                  UserSpaState(UserSpaInitial{}))
            << corrupt.dump();
    }
}
