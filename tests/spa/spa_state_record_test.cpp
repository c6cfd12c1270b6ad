// The booking state record's machine and the spa package's logout: what the record machine
// restores and never writes, and that a logout resets the persisting machines and leaves none of
// their entries in the box file.
#include "data/local/persisted_state_storage.h"
#include "platform/http/http_client.h"
#include "platform/provider_scope.h"
#include "platform/secure/secret_protector.h"
#include "platform/store/box.h"
#include "spa/booking_spa/booking_spa_bloc.h"
#include "spa/booking_spa/booking_spa_repository.h"
#include "spa/bookings/list_booking_spa_bloc.h"
#include "spa/spa_logout.h"
#include "spa/spa_module.h"
#include "spa/staff/spa_staff_blocs.h"
#include "spa/statuses/booking_status_bloc.h"
#include "support/async.h"
#include "support/fake_backend.h"
#include "support/state_recorder.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace zara;
using namespace zara::spa;
using namespace zara::test;
using nlohmann::json;

// Covers both ends of the machine's life: what it takes from storage when it is built, and that a
// create changes neither the record it holds nor the stored entry.
TEST(SpaStateRecord, RestoresOnlyAStoredRecordAndItsCreateAlwaysFails)
{
    auto storage = std::make_shared<MemoryStateStorage>();
    // Built without a client or an address, so the failing create below needs no backend.
    const auto repository = std::make_shared<BookingSpaRepositoryImp>();
    struct Case
    {
        const char *name;
        json stored;
        bool loaded;
    };
    // A null record is not a record, while an empty object is one: the first leaves the machine
    // unloaded, the second loads a record of defaults. The other two hold a value of the wrong
    // type, and one such value makes the whole entry count as unreadable.
    const Case cases[] = {
        {"null record", {{"booking_spa", nullptr}}, false},
        {"empty record", {{"booking_spa", json::object()}}, true},
        {"an error that is no object", {{"booking_spa", {{"errors", {1}}}}}, false},
        {"a text for success", {{"booking_spa", {{"success", "yes"}}}}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Written before the machine is built, because the state is restored during construction;
        // hence a new machine for each case.
        storage->write("BookingSpaBloc", c.stored);
        auto bloc = std::make_shared<BookingSpaBloc>(repository, storage);
        EXPECT_EQ(std::holds_alternative<BookingSpaLoaded>(bloc->state()), c.loaded);
        // bookingSpaOf gives a default record for the unloaded states too, so this holds in all
        // four cases and only the line above tells them apart.
        EXPECT_EQ(bookingSpaOf(bloc->state()), booking_spa::BookingSpa{});
        // An entry that could not be restored is neither removed nor overwritten.
        if (!c.loaded)
            EXPECT_EQ(*storage->read("BookingSpaBloc"), c.stored) << "left in place";
    }

    const json record = {{"success", true},
                         {"data", {{"booking_code", "BK1"}, {"customer_phone", "0912345678"}}}};
    storage->write("BookingSpaBloc", {{"booking_spa", record}});
    auto bloc = std::make_shared<BookingSpaBloc>(repository, storage);
    ASSERT_TRUE(std::holds_alternative<BookingSpaLoaded>(bloc->state()));
    // Kept from before the event, to compare with the record the error state carries.
    const auto restored = bookingSpaOf(bloc->state());
    EXPECT_EQ(restored.data->bookingCode, "BK1");

    // Attached after the restore, so the first state it records is the loading one and not the
    // loaded record.
    StateRecorder<BookingSpaBloc> states(*bloc);
    bloc->add(CreateBookingSpa{});
    ASSERT_TRUE(states.waitFor(2));
    EXPECT_TRUE(std::holds_alternative<BookingSpaLoading>(states.states[0]));
    const auto *error = std::get_if<BookingSpaError>(&states.states[1]);
    ASSERT_TRUE(error);
    // The failure keeps the restored record, so whoever shows the state does not lose it.
    EXPECT_EQ(error->bookingSpa, restored);
    EXPECT_FALSE(error->message.isEmpty());
    EXPECT_EQ(storage->read("BookingSpaBloc")->at("booking_spa").at("data").at("booking_code"),
              "BK1");
}

// Uses a real box file and real machines: each is brought to a loaded state, the entries are seen
// in the file, and then the logout has to take both away.
TEST(SpaLogout, ResetsTheMachinesAndLeavesNoEntryInTheBoxFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    SecretProtector protector(dir.path() + "/state.key");
    auto storage = await(PersistedStateStorage::open(dir.path(), protector));
    // An entry outside the spa package. It shows at the end that the logout removes its own keys
    // and does not empty the whole box.
    storage->write("Unrelated", {{"keep", true}});

    FakeBackend backend;
    HttpClientOptions options;
    options.caCertificates = backend.caCertificates();
    options.receiveTimeout = std::chrono::seconds(10);
    FeatureDependencies deps;
    // Copies the options, so the client can be made at any later time; the address lambda below
    // holds the backend by reference and needs it to stay alive.
    deps.http = [options] { return std::make_shared<HttpClient>(options); };
    deps.serverAddress = [&backend]() -> std::optional<QString> { return backend.address(); };
    deps.storage = [storage]() -> std::shared_ptr<StateStorage> { return storage; };
    // Two scopes, the second with a pointer to the first, so that the blocs can find their
    // repositories. The repositories must be declared first: locals are destroyed in reverse, and
    // the parent then outlives its child.
    ProviderScope repositories;
    repositories.add(spaRepositoryProviders(deps));
    ProviderScope blocs(&repositories);
    blocs.add(spaBlocProviders(deps));

    backend.on("GET", "/apiv2/v2/booking/get-statuses",
               FakeResponse::json({{"success", true}, {"data", {{{"id", 1}}}}}));
    backend.on("GET", "/apiv2/booking/get-user-by-store",
               FakeResponse::json({{"data", {{{"id", 4}}}}}));
    backend.on("GET", "/apiv2/v3/booking-service", FakeResponse::json({{"data", {{{"id", 2}}}}}));
    // An empty list is still a loaded answer, so this machine reaches its loaded state with no
    // bookings.
    backend.on("GET", "/apiv2/v3/booking", FakeResponse::json({{"data", json::array()}}));
    auto statuses = blocs.read<BookingStatusBloc>();
    auto staff = blocs.read<UserSpaBloc>();
    auto services = blocs.read<ServicesBloc>();
    auto slots = blocs.read<ListBookingSpaBloc>();
    statuses->add(GetBookingStatusesEvent{});
    staff->add(FetchUserSpa{1});
    services->add(FetchServices{});
    slots->add(FetchListBookingSpa{1, "2026-12-17", "2026-12-17"});
    // Put into storage by hand before the machine is taken from the scope, because this machine
    // restores its entry but does not write one.
    storage->write("BookingSpaBloc", {{"booking_spa", {{"success", true}}}});
    auto record = blocs.read<BookingSpaBloc>();
    // The four machines work on their own requests, so the test waits for all of them together;
    // the record machine has no request to wait for.
    ASSERT_TRUE(waitUntil([&] {
        return std::holds_alternative<BookingStatusLoaded>(statuses->state()) &&
               std::holds_alternative<UserSpaLoaded>(staff->state()) &&
               std::holds_alternative<ServicesLoaded>(services->state()) &&
               std::holds_alternative<ListBookingSpaLoaded>(slots->state());
    }));
    // Flushes first, so that the file holds what was written so far. A file that cannot be opened
    // gives empty bytes, which would fail the presence checks before and after the logout.
    const auto boxBytes = [&] {
        await(storage->flush());
        QFile file(storage->box().dataPath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    const QStringList keys = SpaLogout::persistedKeys();
    // Each key has to be in the file before the logout, otherwise its absence afterwards would
    // prove nothing.
    for (const QString &key : keys)
        ASSERT_TRUE(boxBytes().contains(key.toLatin1())) << key.toStdString();

    await(SpaLogout::resetAtLogout(blocs, storage.get()));
    // These pointers were taken before the logout, so the reset has to happen in the machines
    // already in use; replacing them with new ones would not pass.
    EXPECT_TRUE(std::holds_alternative<BookingStatusInitial>(statuses->state()));
    EXPECT_TRUE(std::holds_alternative<UserSpaInitial>(staff->state()));
    EXPECT_TRUE(std::holds_alternative<ServicesInitial>(services->state()));
    EXPECT_TRUE(std::holds_alternative<ListBookingSpaInitial>(slots->state()));
    EXPECT_TRUE(std::holds_alternative<BookingSpaInitial>(record->state()));
    // Looks at the raw bytes and not through the storage, so an entry that reads as gone but still
    // lies in the file is found.
    const QByteArray bytes = boxBytes();
    for (const QString &key : keys)
        EXPECT_FALSE(bytes.contains(key.toLatin1())) << key.toStdString();
    // Also guards the loop above, which an empty or unreadable file would pass.
    EXPECT_TRUE(bytes.contains("Unrelated"));
}
