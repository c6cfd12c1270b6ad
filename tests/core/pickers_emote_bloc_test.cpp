// The emote state machine over the real emote repository and the fake backend: the online and
// offline branches, the two copies it keeps (preference and persisted state) and failures.
#include "core/pickers/emote_bloc.h"
#include "core/pickers_test_support.h"
#include "data/common/my_emote_repository_imp.h"

using namespace zara;
using namespace zara::test;
using nlohmann::json;

namespace {

const QString kReacts = QStringLiteral("/apiv2/internal-chat/get-reacts");

// The success flag is set because comparisons and stored copies cover the whole object, not just
// the entries. Texts are decoded as UTF-8, which the emoji values need.
MyEmote emoteWith(std::initializer_list<std::pair<const char *, const char *>> entries)
{
    MyEmote emote;
    emote.success = true;
    for (const auto &[key, text] : entries)
        emote.data.insert(QString::fromUtf8(key), QString::fromUtf8(text));
    return emote;
}

class EmoteBlocTest : public ReferenceDataTest
{
protected:
    // Connectivity, preferences and storage belong to the fixture and outlive the bloc, so making
    // another one in the same test behaves like a restart with the stored copies in place.
    std::unique_ptr<EmoteBloc> makeBloc()
    {
        return std::make_unique<EmoteBloc>(
            std::make_shared<MyEmoteRepositoryImp>(http, serverAddress()), connectivity,
            *preferences, storage);
    }

    // Sends FetchEmote and answers the states it emitted (the fetch emits exactly two).
    std::vector<EmoteState> fetch(EmoteBloc &bloc)
    {
        StateRecorder recorder(bloc);
        bloc.add(FetchEmote{});
        // A timeout is recorded as a failure but the function still returns, possibly with fewer
        // than two states. The spin afterwards lets an unexpected third state arrive, so that
        // callers comparing the list or its size notice it.
        EXPECT_TRUE(recorder.waitFor(2));
        spin();
        return recorder.states;
    }
};

} // namespace

TEST_F(EmoteBlocTest, OnlineFetchKeepsBothCopiesAndAnOfflineRestartUsesThePreference)
{
    const MyEmote list = emoteWith({{"like", "👍"}, {"love", "❤️"}});
    backend.on("GET", kReacts, FakeResponse::json(zara::toJson(list)));
    {
        auto bloc = makeBloc();
        EXPECT_EQ(bloc->state(), EmoteState(EmoteInitial{}));
        const auto states = fetch(*bloc);
        EXPECT_EQ(states, (std::vector<EmoteState>{EmoteLoading{}, EmoteLoaded{list}}));
        EXPECT_EQ(connectivity->checks, 1);
        EXPECT_EQ(backend.requests().size(), 1);

        // The preference is awaited by polling, while the persisted state below is read directly:
        // it is expected to be there once the loaded state has been emitted.
        ASSERT_TRUE(waitUntil([&] { return preferences->getString("emote").has_value(); }));
        EXPECT_EQ(json::parse(preferences->getString("emote")->toStdString()), zara::toJson(list));
        EXPECT_EQ(storage->read("EmoteBloc"), (json{{"emote", zara::toJson(list)}}));
    }

    // A restart starts with the stored list before any fetch; offline, the fetch takes the
    // preference copy and asks the backend nothing.
    storage->write("EmoteBloc", json{{"emote", zara::toJson(emoteWith({{"old", "x"}}))}});
    connectivity->connected = false;
    auto bloc = makeBloc();
    // The two copies now differ on purpose: the persisted state holds "old" and the preference
    // holds "like" and "love". The start and loading states must show the first, the loaded state
    // the second, which tells the two sources apart.
    EXPECT_EQ(bloc->state(), EmoteState(EmoteLoaded{emoteWith({{"old", "x"}})}));
    const auto states = fetch(*bloc);
    EXPECT_EQ(states, (std::vector<EmoteState>{EmoteLoading{emoteWith({{"old", "x"}})},
                                               EmoteLoaded{list}}));
    // The answer is still registered, so only the unchanged count shows that the offline fetch
    // sent no request.
    EXPECT_EQ(backend.requests().size(), 1);
}

TEST_F(EmoteBlocTest, AFailedFetchKeepsTheListOnScreenAndTheStoredCopies)
{
    const MyEmote list = emoteWith({{"like", "👍"}});
    backend.on("GET", kReacts, FakeResponse::json(zara::toJson(list)));
    auto bloc = makeBloc();
    fetch(*bloc);
    ASSERT_TRUE(waitUntil([&] { return preferences->getString("emote").has_value(); }));
    const auto preferenceBefore = preferences->getString("emote");

    struct Case
    {
        const char *name;
        FakeResponse answer;
    };
    const Case cases[] = {
        {"rejected", FakeResponse::json({{"code", "X"}, {"message", "down"}}, 500)},
        {"emote value of the wrong kind", FakeResponse::json({{"data", {{"like", 1}}}})},
        {"answer that is not an object", FakeResponse::text("<html>")},
    };
    // The bloc is kept across the rows. From the second row on, the fetch starts in an error
    // state, so the loading state can carry the list only if the error state kept it.
    for (const auto &c : cases) {
        backend.on("GET", kReacts, c.answer);
        const auto states = fetch(*bloc);
        ASSERT_EQ(states.size(), 2u) << c.name;
        EXPECT_EQ(states[0], EmoteState(EmoteLoading{list})) << c.name;
        const auto *error = std::get_if<EmoteError>(&states[1]);
        ASSERT_TRUE(error) << c.name;
        EXPECT_EQ(error->emote, list) << c.name;
        EXPECT_FALSE(error->message.isEmpty()) << c.name;
        EXPECT_EQ(storage->read("EmoteBloc"), (json{{"emote", zara::toJson(list)}})) << c.name;
        EXPECT_EQ(preferences->getString("emote"), preferenceBefore) << c.name;
    }
}

TEST_F(EmoteBlocTest, OfflineWithoutAUsableCopyIsAnErrorThatKeepsTheList)
{
    connectivity->connected = false;
    struct Case
    {
        const char *name;
        std::optional<json> preference; // none: nothing stored
        const char *message;            // empty: any non-empty text
    };
    // The preference values are JSON values, not raw file contents. "{broken" is therefore a
    // stored string that fails to parse later, while the last row stores an object where a string
    // is expected.
    const Case cases[] = {
        {"no copy", std::nullopt, "No internet and no cached emote"},
        {"not JSON", json("{broken"), ""},
        {"JSON of the wrong shape", json(R"({"data": {"like": 1}})"), ""},
        {"JSON that is not an object", json("[1, 2]"), ""},
        {"not a text", json{{"data", json::object()}}, ""},
    };
    const MyEmote held = emoteWith({{"held", "x"}});
    for (const auto &c : cases) {
        // The held list is written again for each row and before the bloc is made, because the
        // bloc takes its start state from storage.
        storage->write("EmoteBloc", json{{"emote", zara::toJson(held)}});
        // Removing the preference in the other branch makes a row independent of what the row
        // before it stored.
        if (c.preference)
            ASSERT_TRUE(await(preferences->setValue("emote", *c.preference)));
        else
            ASSERT_TRUE(await(preferences->remove("emote")));
        auto bloc = makeBloc();
        const auto states = fetch(*bloc);
        ASSERT_EQ(states.size(), 2u) << c.name;
        const auto *error = std::get_if<EmoteError>(&states[1]);
        ASSERT_TRUE(error) << c.name;
        EXPECT_EQ(error->emote, held) << c.name;
        // This tests the first character, which is the terminating zero for an empty message. Only
        // the row without a copy has a fixed text; for the others it is enough that there is one.
        if (*c.message)
            EXPECT_EQ(error->message, QString::fromUtf8(c.message)) << c.name;
        else
            EXPECT_FALSE(error->message.isEmpty()) << c.name;
    }
    EXPECT_TRUE(backend.requests().isEmpty());
}

TEST_F(EmoteBlocTest, AStoredStateThatCannotBeReadStartsInitial)
{
    // The rows cover a missing key, an emote value that is a number, an emote that is a string,
    // and an entry that is not an object. None of them may throw out of the constructor.
    const json stored[] = {
        json::object(),          json{{"other", 1}}, json{{"emote", {{"data", {{"like", 1}}}}}},
        json{{"emote", "text"}}, json::array(),
    };
    for (const auto &entry : stored) {
        storage->write("EmoteBloc", entry);
        auto bloc = makeBloc();
        EXPECT_EQ(bloc->state(), EmoteState(EmoteInitial{})) << entry.dump();
        // An unreadable entry is left as it was found, so merely starting the bloc does not
        // destroy it.
        EXPECT_EQ(storage->read("EmoteBloc"), entry) << "nothing is written for the initial state";
    }
}
