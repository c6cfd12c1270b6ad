// The chat detail cache: entry order, whole-list replacement, persistence across restarts and
// unreadable stored copies.
#include "core/chat_cache/save_chat_detail_bloc.h"
#include "core/console_capture.h"
#include "platform/state_storage.h"
#include "support/async.h"

#include <gtest/gtest.h>

using namespace zara;
using nlohmann::json;
using zara::test::waitUntil;

namespace {

// Must equal the key the bloc stores under, or stored() would find nothing and the copies written
// by the tests would never be restored.
const QString kChatCacheKey = QStringLiteral("SaveChatDetailBloc");

ChatDetail message(qint64 id, const char *content)
{
    return ChatDetail{.id = id, .content = QString::fromUtf8(content)};
}

// The storage belongs to the fixture and not to a bloc, so a second bloc built on it acts as a
// restart of the program. GoogleTest makes a new fixture for each test, so each starts with empty
// storage.
class ChatCacheTest : public ::testing::Test
{
protected:
    // Reads the storage directly, bypassing the bloc, so the tests see what was persisted and not
    // what is held in memory.
    std::optional<json> stored() const { return m_storage->read(kChatCacheKey); }

    // Sends the event and waits until the bloc has handled it.
    static void send(SaveChatDetailBloc &bloc, SaveChatEvent event)
    {
        // The listener captures this local by reference, so ctx, the context it is registered
        // with, is declared after it and destroyed first.
        bool changed = false;
        QObject ctx;
        // Listens before adding, so the state change cannot be missed. An event that produced no
        // state would run into the timeout.
        bloc.listen(&ctx, [&](const SaveChatState &) { changed = true; });
        bloc.add(std::move(event));
        // A failed ASSERT returns only from send; the calling test carries on.
        ASSERT_TRUE(waitUntil([&] { return changed; }));
    }

    std::shared_ptr<MemoryStateStorage> m_storage = std::make_shared<MemoryStateStorage>();
};

QList<qint64> idsOf(const SaveChatState &state)
{
    QList<qint64> ids;
    for (const auto &entry : cacheData(state))
        ids << entry.id;
    return ids;
}

} // namespace

TEST_F(ChatCacheTest, EntriesKeepFirstPositionAndTakeTheNewListWhole)
{
    SaveChatDetailBloc bloc(m_storage);
    EXPECT_TRUE(std::holds_alternative<SaveChatInitial>(bloc.state()));
    // Construction alone already writes an empty list, before any event.
    EXPECT_EQ(stored(), json({{"data", json::array()}}));

    const QList<ChatDetail> first{message(1, "a"), message(2, "b")};
    const QList<ChatDetail> second{message(3, "c")};
    send(bloc, AddSaveChat{5, first});
    send(bloc, AddSaveChat{9, {}});
    // Chat 5 comes a second time with a different list: its messages become just "c", not "a",
    // "b", "c", and the order stays 5, 9 instead of becoming 9, 5. Chat 9 keeps its entry although
    // its list is empty.
    send(bloc, AddSaveChat{5, second});

    ASSERT_TRUE(std::holds_alternative<SaveChatLoaded>(bloc.state()));
    EXPECT_EQ(idsOf(bloc.state()), (QList<qint64>{5, 9}));
    EXPECT_EQ(cacheData(bloc.state()).at(0).messages, second);

    const json data = stored()->at("data");
    // Stops the test here if the size is wrong, because the lines below index into the array.
    ASSERT_EQ(data.size(), 2u);
    EXPECT_EQ(data[0]["id"], 5);
    ASSERT_EQ(data[0]["messages"].size(), 1u);
    EXPECT_EQ(data[0]["messages"][0]["content"], "c");
    EXPECT_EQ(data[1], json({{"id", 9}, {"messages", json::array()}}));
}

TEST_F(ChatCacheTest, SurvivesARestartAndClearingEmptiesIt)
{
    ChatDetail withThumb = message(1, "xin chào");
    withThumb.thumbVideo = QByteArray("png");
    withThumb.quoted = message(0, "trước");
    {
        SaveChatDetailBloc bloc(m_storage);
        send(bloc, AddSaveChat{7, {withThumb, message(2, "b")}});
        send(bloc, AddSaveChat{3, {message(4, "d")}});
    }
    // The expected message drops its thumbnail so that it equals the restored one; the quoted
    // message must survive.
    withThumb.thumbVideo.reset(); // never stored
    {
        SaveChatDetailBloc restarted(m_storage);
        ASSERT_TRUE(std::holds_alternative<SaveChatLoaded>(restarted.state()));
        EXPECT_EQ(idsOf(restarted.state()), (QList<qint64>{7, 3}));
        EXPECT_EQ(cacheData(restarted.state()).at(0).messages,
                  (QList<ChatDetail>{withThumb, message(2, "b")}));

        send(restarted, ClearAllChatCache{});
        EXPECT_TRUE(cacheData(restarted.state()).isEmpty());
    }
    SaveChatDetailBloc afterClear(m_storage);
    EXPECT_TRUE(cacheData(afterClear.state()).isEmpty());
    EXPECT_EQ(stored(), json({{"data", json::array()}}));
}

TEST_F(ChatCacheTest, UnreadableStoredCopyStartsEmptyAndIsReplaced)
{
    // Each copy breaks one level: an id of the wrong type, messages as an object, a bad field
    // inside a message, a missing id, data as an object, no data, and an array at the top.
    const std::vector<json> unreadable = {
        json::parse(R"({"data":[{"id":"5","messages":[]}]})"),
        json::parse(R"({"data":[{"id":5,"messages":{}}]})"),
        json::parse(R"({"data":[{"id":5,"messages":[{"type":"1"}]}]})"),
        json::parse(R"({"data":[{"messages":[]}]})"),
        json::parse(R"({"data":{}})"),
        json::parse(R"({})"),
        json::parse(R"([])"),
    };
    for (const auto &copy : unreadable) {
        m_storage->write(kChatCacheKey, copy);
        // Must exist before the bloc, which reports the error while it is being constructed. A new
        // capture each round also empties the list, so a line from the previous copy cannot
        // satisfy the check.
        zara::test::ConsoleCapture console;
        SaveChatDetailBloc bloc(m_storage);
        EXPECT_TRUE(std::holds_alternative<SaveChatInitial>(bloc.state())) << copy.dump();
        EXPECT_TRUE(cacheData(bloc.state()).isEmpty());
        EXPECT_EQ(stored(), json({{"data", json::array()}})) << copy.dump();
        EXPECT_TRUE(console.has(QStringLiteral("❌ fromJson error: "))) << copy.dump();
    }
}
