// The pinned messages and the session reload over the real repository and the fake backend,
// and the chat module's providers and logout reset.
#include "chatting/chatting_module.h"
#include "chatting/internal_chat/internal_chat_bloc.h"
#include "chatting/pin_chat/pin_chat_bloc.h"
#include "chatting/reload_session/reload_session_bloc.h"
#include "data/local/persisted_state_storage.h"
#include "internal_chat_fixture.h"
#include "platform/provider_scope.h"
#include "platform/secure/secret_protector.h"
#include "platform/service_locator.h"
#include "platform/store/box.h"
#include "support/box_frames.h"
#include "support/state_recorder.h"
#include "support/test_files.h"

#include <QTemporaryDir>

using namespace zara;
using namespace zara::chatting;
using namespace zara::test;
using nlohmann::json;
using zara::test::await;
using zara::test::framesOf;
using zara::test::readFile;

namespace {

// Builds a get-pin answer holding one pinned message, detail 77, of the given chat. The same shape
// serves as the stored pinList, which is why the logout tests put pins(3) straight into the
// storage.
json pins(int chatId)
{
    return {{"success", true},
            {"errors", json::array()},
            {"data", {{{"internal_chat_detail_id", 77}, {"internal_chat_id", chatId}}}}};
}

class PinChatBlocTest : public InternalChatFixture
{
protected:
    // The recorder follows the bloc before the test can add an event, so the first recorded state
    // is the first one an event causes. The recorder belongs to the fixture and outlives the bloc
    // held in the test body.
    std::unique_ptr<PinChatBloc> make()
    {
        auto bloc = std::make_unique<PinChatBloc>(repository);
        recorder.follow(*bloc);
        return bloc;
    }
    StateRecorder<PinChatBloc> recorder;
};

TEST_F(PinChatBlocTest, ARefusedPinEndsInTheErrorWithoutReloading)
{
    backend.on("POST", "/apiv2/internal-chat/add-pin",
               FakeResponse::json({{"success", false}, {"errors", {"x"}}}));
    // The list is answerable on purpose: a reload started by mistake would succeed and show up as
    // a second request.
    backend.on("GET", "/apiv2/internal-chat/get-pin", FakeResponse::json(pins(5)));
    auto bloc = make();
    bloc->add(AddPinChatEvent{5, 77});
    ASSERT_TRUE(waitUntil([&] { return bloc->state().kind == PinChatKind::Error; }));
    // The error state alone does not prove that nothing follows it. The extra time lets a stray
    // reload reach the backend before the requests are counted.
    spin(100);
    EXPECT_EQ(bloc->state().errors, json::array({"x"}));
    EXPECT_EQ(backend.requests().size(), 1);
    EXPECT_EQ(backend.lastRequest().json(),
              (json{{"internal_chat_id", 5}, {"internal_chat_detail_id", 77}}));
    EXPECT_FALSE(storage->read("PinChatBloc").has_value()) << "errors are not stored";
}

TEST_F(PinChatBlocTest, PinAndUnpinReloadTheListAndStoreIt)
{
    backend.on("POST", "/apiv2/internal-chat/remove-pin", FakeResponse::json({{"success", true}}));
    backend.on("GET", "/apiv2/internal-chat/get-pin", FakeResponse::json(pins(5)));
    auto bloc = make();
    // One event leads to two requests, the POST and then the GET of the list. That is why the last
    // request checked below carries the query of the reload and not the body of the removal.
    bloc->add(RemovePinChatEvent{5, 77});
    ASSERT_TRUE(waitUntil([&] { return bloc->state().kind == PinChatKind::Loaded; }));
    EXPECT_EQ(recorder.states.front().kind, PinChatKind::Loading);
    EXPECT_EQ(bloc->state().internalChatId, 5);
    ASSERT_EQ(bloc->state().pinList.data.size(), 1);
    EXPECT_EQ(backend.lastRequest().rawQuery, QByteArray("internal_chat_id=5"));
    // The state's chat id 5 comes from the reload after the removal, while pinChatId() keeps its
    // start value of -1 because no GetPinListEvent was added yet.
    EXPECT_EQ(bloc->pinChatId(), -1) << "only a get names the pin list's chat";
    // The entry may be written later than the state is emitted, so the test polls the storage
    // instead of reading it once.
    ASSERT_TRUE(waitUntil([&] {
        const auto written = storage->read("PinChatBloc");
        return written && (*written)["internalChatId"] == 5;
    }));
    const json stored = *storage->read("PinChatBloc");
    EXPECT_EQ(stored["internalChatId"], 5);
    EXPECT_EQ(stored["pinList"]["data"][0]["internal_chat_detail_id"], 77);

    // A get answered with success false is still a loaded list; a failed one keeps the copy.
    backend.on(
        "GET", "/apiv2/internal-chat/get-pin",
        FakeResponse::json({{"success", false}, {"errors", {"x"}}, {"data", json::array()}}));
    // The bloc is already Loaded from the removal, so waiting for that kind would end at once. The
    // chat id changing from 5 to 12 is what shows that the new answer arrived.
    bloc->add(GetPinListEvent{12});
    ASSERT_TRUE(waitUntil([&] { return bloc->state().internalChatId == 12; }));
    EXPECT_EQ(bloc->state().kind, PinChatKind::Loaded);
    EXPECT_EQ(bloc->pinChatId(), 12);
    backend.on("GET", "/apiv2/internal-chat/get-pin", FakeResponse::empty(500));
    // The id of the requested chat is taken even though its list fails: pinChatId() becomes 13
    // while the stored entry stays at chat 12, the last list that loaded.
    bloc->add(GetPinListEvent{13});
    ASSERT_TRUE(waitUntil([&] { return bloc->state().kind == PinChatKind::Error; }));
    EXPECT_EQ(bloc->pinChatId(), 13);
    // Leaves time for a write of the error state, which would replace the stored chat 12.
    spin(50);
    EXPECT_EQ((*storage->read("PinChatBloc"))["internalChatId"], 12);
}

TEST_F(PinChatBlocTest, RestoresTheStoredListOnly)
{
    // Each row is a stored entry with the kind and chat id expected from it. An entry is taken
    // whole or not at all: in the last row the chat id 3 is readable, but the list is a text, so
    // the id falls back to -1 too.
    const struct
    {
        json stored;
        PinChatKind kind;
        int chatId;
    } rows[] = {
        {{{"pinList", {{"success", true}, {"errors", json::array()}, {"data", json::array()}}},
          {"internalChatId", 12}},
         PinChatKind::Loaded,
         12},
        {{{"pinList", nullptr}}, PinChatKind::Initial, -1},
        {json::object(), PinChatKind::Initial, -1},
        {{{"pinList", json::object()}}, PinChatKind::Initial, -1},
        {{{"pinList", "text"}, {"internalChatId", 3}}, PinChatKind::Initial, -1},
    };
    for (const auto &row : rows) {
        // The entry has to be in place before the bloc is made, because the bloc restores itself
        // while it is constructed. The checks below therefore need no waiting.
        storage->write("PinChatBloc", row.stored);
        auto bloc = make();
        EXPECT_EQ(bloc->state().kind, row.kind) << row.stored.dump();
        // A restored list also names its chat, so pinChatId() is 12 for the first row without any
        // get in this run.
        EXPECT_EQ(bloc->pinChatId(), row.chatId) << row.stored.dump();
    }
}

TEST_F(InternalChatFixture, SessionReloadIgnoresTheSuccessFlag)
{
    backend.on("GET", "/apiv2/internal-chat/reload-session",
               FakeResponse::json({{"success", false}}));
    ReloadSessionBloc bloc(repository);
    // The kinds are collected in order because Loading passes too quickly to be caught by looking
    // at the current state.
    std::vector<ReloadSessionKind> kinds;
    bloc.listen(&bloc, [&](const ReloadSessionState &s) { kinds.push_back(s.kind); });
    bloc.add(LoadReloadSession{4});
    // The first load has to finish before the second is added, so the two pairs of states cannot
    // mix.
    ASSERT_TRUE(waitUntil([&] { return kinds.size() == 2; }));
    bloc.add(LoadReloadSession{4});
    ASSERT_TRUE(waitUntil([&] { return kinds.size() == 4; }));
    // Loading the same chat twice with the same answer gives the full pair of states again; a
    // repeated result is not swallowed as a duplicate.
    EXPECT_EQ(kinds, (std::vector<ReloadSessionKind>{
                         ReloadSessionKind::Loading, ReloadSessionKind::Loaded,
                         ReloadSessionKind::Loading, ReloadSessionKind::Loaded}));
    // The refusal is still a Loaded state, and the flag is kept in the answer for whoever wants to
    // look at it.
    EXPECT_EQ(bloc.state().answer.success, std::optional<bool>(false));
    EXPECT_EQ(backend.lastRequest().rawQuery, QByteArray("internal_chat_id=4"));

    backend.on("GET", "/apiv2/internal-chat/reload-session", FakeResponse::empty(502));
    bloc.add(LoadReloadSession{4});
    ASSERT_TRUE(waitUntil([&] { return bloc.state().kind == ReloadSessionKind::Error; }));
    // Neither the two loads nor the error left an entry under the bloc's name.
    EXPECT_FALSE(storage->read("ReloadSessionBloc").has_value());
}

TEST_F(InternalChatFixture, TheModuleMakesItsBlocsLazilyAndResetsThemAtLogout)
{
    // The locator is one instance shared by the whole process, so the client registered here is
    // taken out again at the end of the test.
    ServiceLocator::instance().registerSingleton<HttpClient>(http);
    auto module = ChattingModule::instance();
    ProviderScope repositories;
    repositories.add(module->repositoryProviders());
    // The bloc scope has the repository scope as its parent. Reading a bloc from it can therefore
    // create the repository in the parent, which the check after the reads confirms.
    ProviderScope blocs(&repositories);
    blocs.add(module->blocProviders());
    // Adding the providers must not build anything; the first read does.
    EXPECT_FALSE(blocs.isCreated<InternalChatBloc>());
    EXPECT_FALSE(repositories.isCreated<InternalChatRepository>());
    auto internal = blocs.read<InternalChatBloc>();
    // A second read hands out the same instance, so the states checked after the logout belong to
    // the bloc that received the event.
    EXPECT_EQ(internal, blocs.read<InternalChatBloc>());
    auto pin = blocs.read<PinChatBloc>();
    EXPECT_TRUE(repositories.isCreated<InternalChatRepository>());
    EXPECT_FALSE(blocs.isCreated<ReloadSessionBloc>());

    // Moves the bloc away from Initial, as otherwise the reset could not be told from a bloc that
    // never changed.
    internal->add(UpdateInternalChatDetail{3, {}});
    // Written behind the back of the living pin bloc, whose own state is still Initial. The logout
    // has to remove the entry even though the bloc has nothing to reset.
    storage->write("PinChatBloc", {{"pinList", pins(3)}, {"internalChatId", 3}});
    // The quick replies bloc was not read in this test, so its entry has to go without help from a
    // living bloc.
    storage->write("QuickRepliesBloc", json::object());
    ASSERT_TRUE(
        waitUntil([&] { return internal->state().kind == InternalChatKind::DetailLoaded; }));
    await(ChattingModule::resetAtLogout(blocs));
    EXPECT_EQ(internal->state().kind, InternalChatKind::Initial);
    // A bloc that is reset may still write its state a little later. Waiting makes sure that such
    // a write would bring an entry back before the check and not after it.
    spin(50);
    for (const QString &key : ChattingModule::persistedKeys())
        EXPECT_FALSE(storage->read(key).has_value()) << key.toStdString();
    EXPECT_EQ(pin->state().kind, PinChatKind::Initial);
    ServiceLocator::instance().unregister<HttpClient>();
}

// Pins stored by an earlier run are gone after logout like every other chat entry, also when
// their state machine was never made in this run.
TEST_F(InternalChatFixture, PinnedChatsOfAnEarlierRunAreGoneAfterLogout)
{
    ProviderScope repositories;
    repositories.add(ChattingModule::instance()->repositoryProviders());
    ProviderScope blocs(&repositories);
    blocs.add(ChattingModule::instance()->blocProviders());
    storage->write("PinChatBloc", {{"pinList", pins(3)}, {"internalChatId", 3}});
    await(ChattingModule::resetAtLogout(blocs));
    spin(50);
    // The clean-up works on the storage and must not create the bloc only to empty it.
    EXPECT_FALSE(blocs.isCreated<PinChatBloc>());
    EXPECT_FALSE(storage->read("PinChatBloc").has_value());
}

TEST_F(InternalChatFixture, AfterLogoutTheStateFileHoldsNoChatEntry)
{
    // Declared outside the inner block because the same folder is opened a second time at the end.
    QTemporaryDir folder;
    ServiceLocator::instance().registerSingleton<HttpClient>(http);
    {
        auto persisted =
            await(PersistedStateStorage::open(folder.path(), SecretProtector::instance()));
        // The global storage is swapped before any bloc is read, so that the blocs write to the
        // real file. The fixture's storage is put back before the block ends.
        StateStorage::setGlobal(persisted);
        // An entry that does not belong to the chat, kept as a control: it has to survive the
        // logout.
        persisted->write("LanguageBloc", {{"type", "en"}});
        ProviderScope repositories;
        repositories.add(ChattingModule::instance()->repositoryProviders());
        ProviderScope blocs(&repositories);
        blocs.add(ChattingModule::instance()->blocProviders());
        auto internal = blocs.read<InternalChatBloc>();
        internal->add(UpdateInternalChatDetail{3, {}});
        ASSERT_TRUE(waitUntil([&] { return !internal->state().data.chatDetailCache.isEmpty(); }));
        blocs.read<PinChatBloc>();
        spin(50);
        // This check and the one on the file make sure that the entry really reached the disk.
        // Without them its absence after the logout would prove nothing.
        ASSERT_TRUE(persisted->read("InternalChatBloc").has_value());
        await(persisted->flush());
        ASSERT_TRUE(readFile(persisted->box().dataPath()).contains("InternalChatBloc"));

        await(ChattingModule::resetAtLogout(blocs));
        EXPECT_EQ(internal->state().kind, InternalChatKind::Initial);
        spin(50);
        await(persisted->flush());
        const QByteArray file = readFile(persisted->box().dataPath());
        // The check goes through the frames of the file and not through read(), because a lookup
        // by key would not show an older frame that is still lying in the file.
        for (const auto &frame : framesOf(file)) {
            const QString key = QString::fromStdString(frame.key.text());
            EXPECT_FALSE(ChattingModule::persistedKeys().contains(key)) << frame.key.text();
        }
        StateStorage::setGlobal(storage);
    }
    // Opening the folder again shows what a later start of the program would find, independent of
    // what the first storage object held in memory.
    auto reopened = await(PersistedStateStorage::open(folder.path(), SecretProtector::instance()));
    for (const QString &key : ChattingModule::persistedKeys())
        EXPECT_FALSE(reopened->read(key).has_value()) << key.toStdString();
    EXPECT_TRUE(reopened->read("LanguageBloc").has_value()) << "other entries stay";
    ServiceLocator::instance().unregister<HttpClient>();
}

} // namespace
