// The ticket presets and the new-ticket stub over the real repository and the fake backend.
#include "platform/state_storage.h"
#include "tickets/ticket_backend_test.h"
#include "tickets/ticket_new_bloc.h"
#include "tickets/ticket_new_repository_imp.h"
#include "tickets/ticket_presets_bloc.h"

using namespace zara;
using namespace zara::tickets;
using namespace zara::test;
using nlohmann::json;

namespace {

using TicketPresetsBlocTest = TicketBackendTest;

const QString kPresets = QStringLiteral("/apiv2/feedback/get-presets");

QString presetKind(const TicketPresetsState &state)
{
    // Indexed by the variant's position, so the names must follow the order of the state's
    // alternatives, and a new alternative needs a name here.
    static const char *names[] = {"Initial", "Loading", "Loaded", "Error"};
    return QString::fromLatin1(names[state.index()]);
}

} // namespace

// Every load adds two states, Loading and then its outcome, and the recorder's count is
// cumulative. The four loads therefore wait for 2, 4, 6 and 8 states, with the outcomes at indexes
// 1, 3, 5 and 7.
TEST_F(TicketPresetsBlocTest, AFailedLoadKeepsThePresetsItHad)
{
    auto bloc = std::make_shared<TicketPresetsBloc>(repository);
    StateRecorder<TicketPresetsBloc> recorder(*bloc);
    backend.on("GET", kPresets, FakeResponse::json({{"code", "E"}}, 500));
    bloc->add(GetPresetsEvent{});
    ASSERT_TRUE(recorder.waitFor(2));
    EXPECT_EQ(presetKind(recorder.states[0]), "Loading");
    EXPECT_EQ(presetKind(recorder.states[1]), "Error");
    // Nothing was loaded before this failure, so there is no list to keep.
    EXPECT_TRUE(presetsOf(recorder.states[1]).isEmpty());

    backend.on("GET", kPresets,
               FakeResponse::json({{"data", {{{"id", 104}, {"name", "Tôi tạo"}, {"count", 3}}}}}));
    bloc->add(GetPresetsEvent{});
    ASSERT_TRUE(recorder.waitFor(4));
    EXPECT_EQ(presetKind(recorder.states[3]), "Loaded");
    const QList<Preset> loaded = presetsOf(recorder.states[3]);
    EXPECT_EQ(loaded, (QList<Preset>{{104, "Tôi tạo", 3}}));

    backend.on("GET", kPresets, FakeResponse::json({{"code", "E"}}, 500));
    bloc->add(GetPresetsEvent{});
    ASSERT_TRUE(recorder.waitFor(6));
    EXPECT_EQ(presetsOf(recorder.states[4]), loaded) << "loading shows the list it has";
    EXPECT_EQ(presetKind(recorder.states[5]), "Error");
    EXPECT_EQ(presetsOf(recorder.states[5]), loaded);

    // A successful answer with null data counts as an empty list and replaces the presets, whereas
    // the 500 before it left them alone.
    backend.on("GET", kPresets, FakeResponse::json({{"success", true}, {"data", nullptr}}));
    bloc->add(GetPresetsEvent{});
    ASSERT_TRUE(recorder.waitFor(8));
    EXPECT_EQ(presetKind(recorder.states[7]), "Loaded");
    EXPECT_TRUE(presetsOf(recorder.states[7]).isEmpty());
}

TEST_F(TicketPresetsBlocTest, AnAnswerThatArrivesAfterAResetIsDropped)
{
    auto bloc = std::make_shared<TicketPresetsBloc>(repository);
    StateRecorder<TicketPresetsBloc> recorder(*bloc);
    // The 300 ms delay holds the answer back long enough for the reset to be handled first.
    backend.on("GET", kPresets, [](const CapturedRequest &) {
        return FakeResponse::json({{"data", {{{"id", 104}, {"name", "Tôi tạo"}, {"count", 3}}}}})
            .after(300);
    });
    bloc->add(GetPresetsEvent{});
    // The reset must come after the request has gone out; otherwise the test would not cover an
    // answer already under way.
    ASSERT_TRUE(backend.waitForRequests(1));
    bloc->add(ResetPresetsEvent{});
    ASSERT_TRUE(backend.waitUntilAnswered());
    // Gives the answer time to reach the bloc, so that Initial is not seen merely because nothing
    // had arrived yet.
    spin(150);
    EXPECT_EQ(presetKind(bloc->state()), "Initial");
    EXPECT_TRUE(presetsOf(bloc->state()).isEmpty());
}

TEST(TicketNewBloc, StoresNothingAndEmitsNothing)
{
    auto storage = std::make_shared<MemoryStateStorage>();
    // Seeded under the bloc's own name, so a restore would have something to read and a save
    // something to overwrite. The bloc still starts at Initial.
    storage->write("TicketNewBloc", {{"page", 3}});
    auto bloc =
        std::make_shared<TicketNewBloc>(std::make_shared<TicketNewRepositoryImp>(), storage);
    EXPECT_EQ(bloc->state(), TicketNewState(TicketNewInitial{}));
    StateRecorder<TicketNewBloc> recorder(*bloc);
    bloc->add(FetchTicketNew{});
    spin(50);
    EXPECT_TRUE(recorder.states.empty());
    EXPECT_EQ(storage->read("TicketNewBloc"), json({{"page", 3}})) << "left as it was";
    // Unset fields are written as null, not left out.
    EXPECT_EQ(zara::toJson(TicketNewModal{}), json({{"meta", nullptr}, {"data", nullptr}}));
}
