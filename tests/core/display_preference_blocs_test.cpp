/*
 * Feeds events to the state machines for font size, language, splash picture and size height, and
 * compares the states they emit with what they leave in storage. The font size goes to a
 * preferences file, the language to the persisted state storage, and the splash index to a box
 * reached through the service locator. A restart is played by building new storage objects over
 * the same directory or file. A recorder is attached before the events are added, and waitFor()
 * takes the total number of states since then.
 */
#include "core/display/font_size_bloc.h"
#include "core/display/language_bloc.h"
#include "core/display/size_height_bloc.h"
#include "core/display/splash_api.h"
#include "core/display/splash_bloc.h"
#include "data/local/core_rozo_service_imp.h"
#include "data/local/global_repository_imp.h"
#include "data/local/persisted_state_storage.h"
#include "platform/secure/secret_protector.h"
#include "platform/service_locator.h"
#include "platform/store/box.h"
#include "platform/store/box_store.h"
#include "platform/store/preferences.h"
#include "support/async.h"
#include "support/state_recorder.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <vector>

using namespace zara;
using nlohmann::json;
using zara::test::await;
using zara::test::StateRecorder;
using zara::test::waitUntil;

namespace {

} // namespace

TEST(FontSizeBloc, SizeIsStoredBeforeItIsEmittedAndSurvivesARestart)
{
    QTemporaryDir dir;
    const QString path = dir.path() + "/preferences.json";
    {
        // The scope ends the first run: bloc and preferences are gone before the second pair opens
        // the same path, so the 17 read later can only come from the file.
        Preferences prefs(path);
        FontSizeBloc bloc(prefs);
        EXPECT_EQ(bloc.state().fontSize, 16);
        StateRecorder rec(bloc);
        bloc.add(LoadFontSize{});
        // Both loads give 16. The second one counts only if an unchanged size is still emitted, so
        // waiting for two states proves it.
        bloc.add(LoadFontSize{});
        ASSERT_TRUE(rec.waitFor(2)) << "equal sizes are emitted again";
        bloc.add(IncreaseFontSize{});
        ASSERT_TRUE(rec.waitFor(3));
        EXPECT_EQ(rec.states.back().fontSize, 17);
        // Read as soon as the new state is seen, with no flush or wait in between, which relies on
        // the size being stored before it is emitted.
        EXPECT_EQ(prefs.getDouble("font_size"), 17.0);
    }
    Preferences restarted(path);
    FontSizeBloc bloc(restarted);
    EXPECT_EQ(bloc.state().fontSize, 16) << "16 until the size is loaded";
    StateRecorder rec(bloc);
    bloc.add(LoadFontSize{});
    ASSERT_TRUE(rec.waitFor(1));
    EXPECT_EQ(rec.states.back().fontSize, 17);

    // No bounds here: the menu keeps the range.
    for (int i = 0; i < 3; ++i) {
        // The load was state 1, so the three steps are states 2, 3 and 4 and take the size from 17
        // to 16, 15 and 14.
        bloc.add(DecreaseFontSize{});
        ASSERT_TRUE(rec.waitFor(std::size_t(2 + i)));
    }
    EXPECT_EQ(rec.states.back().fontSize, 14);
    EXPECT_EQ(restarted.getDouble("font_size"), 14.0);
    bloc.add(ResetFontSize{});
    ASSERT_TRUE(rec.waitFor(5));
    EXPECT_EQ(rec.states.back().fontSize, 16);
    EXPECT_EQ(restarted.getDouble("font_size"), 16.0);
}

TEST(FontSizeBloc, AFailedWriteLeavesTheStateUnchanged)
{
    QTemporaryDir dir;
    // A plain file stands where the preferences path needs a directory, so the write fails
    // whatever rights the user running the test has.
    QFile blocker(dir.path() + "/file");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    Preferences prefs(dir.path() + "/file/preferences.json");
    FontSizeBloc bloc(prefs);
    StateRecorder rec(bloc);
    bloc.add(IncreaseFontSize{});
    // There is no state to wait for, so the event loop runs for 50 ms to give a wrong emission the
    // chance to appear.
    zara::test::spin(50);
    EXPECT_TRUE(rec.states.empty());
    EXPECT_EQ(bloc.state().fontSize, 16);
}

namespace {

class LanguageBlocTest : public ::testing::Test
{
protected:
    void SetUp() override { startRun(); }
    // Starts a run of the program: SetUp() calls it for the first one, and a test calls it again
    // to play a restart. The directory stays the same, so the new storage finds what the old one
    // wrote.
    void startRun()
    {
        m_storage.reset(); // closes the previous run's box
        m_storage = await(PersistedStateStorage::open(m_dir.path(), SecretProtector::instance()));
    }

    // Declared before the storage, so it is destroyed after it and the files are not removed while
    // the storage is still open.
    QTemporaryDir m_dir;
    std::shared_ptr<PersistedStateStorage> m_storage;
};

} // namespace

TEST_F(LanguageBlocTest, TheChosenLanguageSurvivesARestart)
{
    {
        LanguageBloc bloc(m_storage);
        EXPECT_EQ(bloc.state(), LanguageState(LanguageInitial{}));
        EXPECT_EQ(m_storage->read("LanguageBloc"), std::nullopt)
            << "the initial state stores nothing";
        StateRecorder rec(bloc);
        bloc.add(SetLanguageEvent{LanguageType::en});
        ASSERT_TRUE(rec.waitFor(1));
        EXPECT_EQ(m_storage->read("LanguageBloc"), (json{{"type", "en"}}));
        // Waits until the write is done before this run ends, since the next one has only the
        // files to go by.
        await(m_storage->flush());
    }
    startRun();
    LanguageBloc bloc(m_storage);
    // The language is there right after construction, with no load event, unlike the font size
    // above.
    EXPECT_EQ(bloc.state(), LanguageState(LanguageLoaded{Language{LanguageType::en}}));
}

TEST_F(LanguageBlocTest, StoredCopiesAreReadOrIgnored)
{
    struct Case
    {
        const char *what;
        json stored;
        LanguageState start;
    };
    // A missing type still counts as a loaded Vietnamese choice, while an unknown type or a value
    // that is not an object is ignored and leaves the initial state.
    const std::vector<Case> cases = {
        {"vietnamese", {{"type", "vi"}}, LanguageLoaded{Language{LanguageType::vi}}},
        {"no type", json::object(), LanguageLoaded{Language{LanguageType::vi}}},
        {"unknown type", {{"type", "fr"}}, LanguageInitial{}},
        {"not an object", json::array({1}), LanguageInitial{}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        m_storage->write("LanguageBloc", c.stored);
        LanguageBloc bloc(m_storage);
        EXPECT_EQ(bloc.state(), c.start);
        // languageOf() falls back to Vietnamese for the initial state. The copies without a type
        // and with "fr" therefore show the same language although their states differ.
        EXPECT_EQ(languageOf(bloc.state()).type, std::get_if<LanguageLoaded>(&c.start)
                                                     ? languageOf(c.start).type
                                                     : LanguageType::vi);
    }
}

namespace {

class SplashBlocTest : public ::testing::Test
{
protected:
    // The box store and the service locator are shared by the whole process, so both are emptied
    // first and nothing from another test is seen. The repository is registered last, over the
    // initialized store, for the SplashApi that start() builds on the locator.
    void SetUp() override
    {
        BoxStore::global().closeAll();
        ServiceLocator::instance().reset();
        auto store = std::make_shared<CoreRozoServiceImp>(BoxStore::global());
        await(store->initialize());
        // The box of the same global store that the service was given, so a test can plant an
        // index and read back the next one directly.
        m_box = BoxStore::global().box("GlobalCache");
        await(m_box->clear());
        ServiceLocator::instance().registerSingleton<GlobalRepository>(
            std::make_shared<GlobalRepositoryImp>(store));
    }
    void TearDown() override
    {
        ServiceLocator::instance().reset();
        BoxStore::global().closeAll();
    }
    // A start of the splash screen: the read, then the write of the next index.
    std::vector<SplashState> start()
    {
        SplashBloc bloc(std::make_shared<SplashApi>(ServiceLocator::instance()));
        StateRecorder rec(bloc);
        bloc.add(GetSplashIndexEvent{});
        bloc.add(SetSplashIndexEvent{});
        // Loading and its result make two states. The write is expected to add none, so it cannot
        // be waited for this way.
        EXPECT_TRUE(rec.waitFor(2));
        await(m_box->flush());
        // Leaves time for a stray third state to show up, which the caller's check for exactly two
        // states would then catch.
        zara::test::spin(20);
        return rec.states;
    }

    std::shared_ptr<Box> m_box;
};

} // namespace

TEST_F(SplashBlocTest, EachStartShowsTheStoredPictureAndStoresTheNext)
{
    struct Case
    {
        const char *what;
        json stored; // null: nothing stored
        SplashState shown;
        json next;
    };
    // The next index is the stored one plus one, modulo 4, and never negative: 3 gives 0, 9 gives
    // 10 mod 4 = 2, and -6 gives -5, which wraps to 3 where the plain C++ remainder would be -1.
    // The picture index itself is shown as stored. Text is not a number, so it leads to the error
    // state and stays in the box untouched.
    const std::vector<Case> cases = {
        {"nothing stored", nullptr, SplashLoaded{0}, 1},
        {"wraps after the last picture", 3, SplashLoaded{3}, 0},
        {"out-of-range index", 9, SplashLoaded{9}, 2},
        {"negative index", -6, SplashLoaded{-6}, 3},
        {"unreadable index", "three", SplashError{0}, "three"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Null stands for a removed key, not for a stored null value.
        if (c.stored.is_null())
            await(m_box->remove("splashIndex"));
        else
            await(m_box->put("splashIndex", c.stored));
        const auto states = start();
        ASSERT_EQ(states.size(), 2u) << "nothing is emitted for the write";
        EXPECT_EQ(states[0], SplashState(SplashLoading{0}));
        EXPECT_EQ(states[1], c.shown);
        // get() hands back a pointer that is null for an absent key, so this has to hold before
        // the next line dereferences it.
        ASSERT_NE(m_box->get("splashIndex"), nullptr);
        EXPECT_EQ(*m_box->get("splashIndex"), c.next);
    }
}

// Showing twice in a row gives two states although nothing differs between the events, so three
// events have to give three states.
TEST(SizeHeightBloc, EveryEventIsANewState)
{
    SizeHeightBloc bloc;
    StateRecorder rec(bloc);
    bloc.add(ShowSizeHeightEvent{});
    bloc.add(ShowSizeHeightEvent{});
    bloc.add(HideSizeHeightEvent{});
    EXPECT_TRUE(rec.waitFor(3));
}
