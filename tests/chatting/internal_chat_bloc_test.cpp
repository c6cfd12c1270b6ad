// The internal chat list over the real repository and the fake backend: page loads and their
// failures, refresh and search racing a page in flight, persisted form and restore, coalesced
// writes, live changes, the create guard, logout and the tab badge.
#include "chatting/internal_chat/internal_chat_bloc.h"
#include "internal_chat_fixture.h"
#include "support/state_recorder.h"

using namespace zara;
using namespace zara::chatting;
using namespace zara::test;
using nlohmann::json;
using ChatKind = InternalChatKind;

namespace {

json chat(int id, const char *name = "chat", int unread = 0, const char *last = "")
{
    return {
        {"internal_chat_id", id}, {"name", name}, {"unread_count", unread}, {"last_message", last}};
}

// A page answer as the list loading reads it: total is the number of conversations, and totalPage
// decides whether the end was reached, for example page 2 with totalPage 2.
json page(json chats, int total, int totalPage)
{
    return {{"meta", {{"total", total}, {"totalPage", totalPage}}}, {"data", std::move(chats)}};
}

// Order is kept, so comparing the ids also checks the position of the chats.
QList<int> idsOf(const QList<ChatInfo> &list)
{
    QList<int> ids;
    for (const auto &c : list)
        ids.append(c.id);
    return ids;
}

class InternalChatBlocTest : public InternalChatFixture
{
protected:
    // The first page load asks for the colleagues before the list, so every test starts with an
    // answer for them: one user, Lan.
    InternalChatBlocTest()
    {
        backend.on(
            "GET", "/apiv2/internal-chat/get-users",
            FakeResponse::json({{"success", true}, {"data", {{{"id_user", 7}, {"name", "Lan"}}}}}));
    }

    // The bloc restores itself from storage while it is constructed, so storeState has to come
    // before this call. The recorder is attached afterwards and collects the states that follow.
    std::unique_ptr<InternalChatBloc> make()
    {
        auto bloc = std::make_unique<InternalChatBloc>(repository);
        recorder.follow(*bloc);
        return bloc;
    }

    // Answers page n of the list with the given answer (query "page=n" without "name").
    void onPage(int n, FakeResponse response)
    {
        pages[n] = std::move(response);
        // The handler reads both maps when a request arrives, so entries added later count. A
        // query must equal page=n to match a page; one with a keyword falls through to searches,
        // and anything else gets an empty page with total 0.
        backend.on("GET", "/apiv2/internal-chat", [this](const CapturedRequest &request) {
            const QByteArray query = request.rawQuery;
            for (const auto &[number, answer] : pages) {
                if (query == "page=" + QByteArray::number(number))
                    return answer;
            }
            for (const auto &[key, answer] : searches) {
                if (query.contains("name=" + key))
                    return answer;
            }
            return FakeResponse::json(page(json::array(), 0, 0));
        });
    }

    // Writes the stored form under the key the bloc reads, as an earlier session would have left
    // it.
    void storeState(const InternalChatData &data)
    {
        storage->write("InternalChatBloc", InternalChatBloc::dataToJson(data));
    }
    StateRecorder<InternalChatBloc> recorder;
    std::map<int, FakeResponse> pages;
    std::map<QByteArray, FakeResponse> searches;
};

TEST_F(InternalChatBlocTest, APageLoadsAfterTheSuggestedUsers)
{
    onPage(1, FakeResponse::json(page({chat(1), chat(2)}, 5, 3)));
    auto bloc = make();
    EXPECT_EQ(bloc->state().kind, ChatKind::Initial);
    bloc->add(GetInternalChatEvent{});
    bloc->add(GetInternalChatEvent{}); // ignored: the first is loading
    ASSERT_TRUE(waitUntil([&] { return bloc->state().kind == ChatKind::Loaded; }));
    // Leaves time for a second request to show itself if the repeated event were not ignored.
    spin(100);

    ASSERT_EQ(recorder.states.size(), 2u);
    EXPECT_EQ(recorder.states[0].kind, ChatKind::Loading);
    // The page number moves on when loading starts, not when the answer comes; a failed load
    // therefore has to put it back.
    EXPECT_EQ(recorder.states[0].data.page, 1);
    const InternalChatData &data = bloc->state().data;
    EXPECT_EQ(idsOf(data.chatList), (QList<int>{1, 2}));
    EXPECT_EQ(data.page, 1);
    EXPECT_FALSE(data.hasReachedMax);
    EXPECT_EQ(data.total, 5);
    ASSERT_EQ(data.users.size(), 1);
    EXPECT_EQ(data.users[0].name, QStringLiteral("Lan"));
    EXPECT_EQ(requestsTo("/apiv2/internal-chat"), 1);
    EXPECT_EQ(backend.requests()[0].path, QStringLiteral("/apiv2/internal-chat/get-users"));

    // Page 2 repeats chat 2 (the backend's order moved): it is listed once.
    onPage(2, FakeResponse::json(page({chat(2), chat(3)}, 5, 2)));
    bloc->add(GetInternalChatEvent{});
    // The page alone is no sign of completion, since it is already 2 while the load runs.
    ASSERT_TRUE(waitUntil(
        [&] { return bloc->state().data.page == 2 && bloc->state().kind == ChatKind::Loaded; }));
    EXPECT_EQ(idsOf(bloc->state().data.chatList), (QList<int>{1, 2, 3}));
    EXPECT_TRUE(bloc->state().data.hasReachedMax);
    recorder.states.clear();
    bloc->add(GetInternalChatEvent{});
    spin(200);
    EXPECT_TRUE(recorder.states.empty()) << "the end was reached";
}

TEST_F(InternalChatBlocTest, AFailedColleagueListDoesNotDropTheConversations)
{
    // The colleagues kept from an earlier load stay; the page loads all the same.
    const InternalChatData kept{
        .users = {zara::fromJson<ChatUserSuggested>(json{{"id_user", 3}, {"name", "An"}})}};
    onPage(1, FakeResponse::json(page({chat(1), chat(2)}, 2, 1)));
    // Two kinds of failure: a refused request and an answer that cannot be parsed.
    for (const FakeResponse &refusal :
         {FakeResponse::json({{"message", "no such path"}}, 404), FakeResponse::text("not json")}) {
        // The bloc of the previous round has written its own state, so the starting state is laid
        // down again.
        storage->clear();
        storeState(kept);
        backend.on("GET", "/apiv2/internal-chat/get-users", refusal);
        auto bloc = make();
        recorder.states.clear();
        bloc->add(GetInternalChatEvent{});
        // Loading and Loaded, nothing more: the failed colleague request brings no state of its
        // own.
        ASSERT_TRUE(waitUntil([&] { return recorder.states.size() == 2; }));
        EXPECT_EQ(bloc->state().kind, ChatKind::Loaded);
        EXPECT_EQ(idsOf(bloc->state().data.chatList), (QList<int>{1, 2}));
        ASSERT_EQ(bloc->state().data.users.size(), 1);
        EXPECT_EQ(bloc->state().data.users[0].name, QStringLiteral("An"));
    }
}

TEST_F(InternalChatBlocTest, FailedAndEmptyPagesPutThePageBack)
{
    // The total tells the rows apart: a failure keeps the stored 4, while an empty but valid page
    // still delivers its 6. The second row has a chat but no meta, and that chat must not get into
    // the list.
    const struct
    {
        const char *what;
        FakeResponse answer;
        ChatKind kind;
        int total;
    } rows[] = {
        {"server error", FakeResponse::json({{"message", "boom"}}, 500), ChatKind::Error, 4},
        {"chats without paging data", FakeResponse::json({{"data", {chat(9)}}}), ChatKind::Error,
         4},
        {"empty page", FakeResponse::json(page(json::array(), 6, 1)), ChatKind::Loaded, 6},
    };
    for (const auto &row : rows) {
        storage->clear();
        storeState({.chatList = {zara::fromJson<ChatInfo>(chat(1))}, .page = 1, .total = 4});
        onPage(2, row.answer);
        auto bloc = make();
        EXPECT_EQ(bloc->state().kind, ChatKind::Loaded) << "restored";
        recorder.states.clear();
        bloc->add(GetInternalChatEvent{});
        ASSERT_TRUE(waitUntil([&] { return recorder.states.size() == 2; })) << row.what;
        EXPECT_EQ(recorder.states[0].kind, ChatKind::Loading);
        EXPECT_EQ(bloc->state().kind, row.kind) << row.what;
        const InternalChatData &data = bloc->state().data;
        // Loading had counted up to 2; back at 1, the next attempt asks for the same page again.
        EXPECT_EQ(data.page, 1) << row.what;
        EXPECT_EQ(idsOf(data.chatList), QList<int>{1}) << row.what;
        EXPECT_EQ(data.total, row.total) << row.what;
        if (row.kind == ChatKind::Error)
            EXPECT_FALSE(bloc->state().errorText().isEmpty());
    }
}

TEST_F(InternalChatBlocTest, ARefreshDropsThePageInFlight)
{
    storeState({.chatList = {zara::fromJson<ChatInfo>(chat(1)), zara::fromJson<ChatInfo>(chat(2))},
                .page = 1,
                .total = 9});
    // Page 2 is answered late so that the refresh can overtake it.
    onPage(2, FakeResponse::json(page({chat(3), chat(4)}, 9, 3)).after(400));
    onPage(1, FakeResponse::json(page({chat(5)}, 7, 2)));
    auto bloc = make();
    bloc->add(GetInternalChatEvent{});
    // Waits until the page load has begun; otherwise the refresh might be handled with nothing in
    // flight.
    ASSERT_TRUE(waitUntil([&] { return bloc->state().kind == ChatKind::Loading; }));
    bloc->add(RefreshInternalChatEvent{});
    // Both requests must be out before the end state is judged. Loaded alone would not tell
    // whether the late answer has arrived, hence waitUntilAnswered below.
    ASSERT_TRUE(waitUntil([&] { return requestsTo("/apiv2/internal-chat") == 2; }));
    ASSERT_TRUE(waitUntil([&] { return bloc->state().kind == ChatKind::Loaded; }));
    ASSERT_TRUE(backend.waitUntilAnswered());
    spin(50); // the page 2 answer arrived; it is dropped
    const InternalChatData &data = bloc->state().data;
    EXPECT_EQ(bloc->state().kind, ChatKind::Loaded);
    // The refresh replaces 1 and 2 by 5, and neither 3 nor 4 from the dropped page is appended.
    EXPECT_EQ(idsOf(data.chatList), QList<int>{5});
    EXPECT_EQ(data.page, 1);
    EXPECT_EQ(data.total, 7);
}

TEST_F(InternalChatBlocTest, TheLatestKeywordWins)
{
    searches["old"] = FakeResponse::json(page({chat(1, "old")}, 1, 1)).after(400);
    searches["new"] = FakeResponse::json(page({chat(2, "new")}, 1, 1));
    // No step of this test asks for page 99; the call installs the handler, which also answers the
    // searches.
    onPage(99, FakeResponse::json(page(json::array(), 0, 0)));
    auto bloc = make();
    bloc->add(SearchInternalChatEvent{QStringLiteral("old"), true});
    // The old search must have left before the new keyword comes, or there would be no race.
    ASSERT_TRUE(waitUntil([&] { return requestsTo("/apiv2/internal-chat") == 1; }));
    bloc->add(SearchInternalChatEvent{QStringLiteral("new"), true});
    ASSERT_TRUE(waitUntil([&] { return bloc->state().kind == ChatKind::SearchLoaded; }));
    ASSERT_TRUE(backend.waitUntilAnswered());
    spin(50); // the old keyword's answer arrived; it is dropped
    EXPECT_EQ(idsOf(bloc->state().data.chatListSearch), QList<int>{2});
    EXPECT_EQ(bloc->state().data.searchPage, 1);
    EXPECT_TRUE(bloc->state().data.chatList.isEmpty()) << "a search leaves the list alone";
}

TEST_F(InternalChatBlocTest, TheLocalFilterIgnoresCase)
{
    // The three chats match by name, by last message, and by both; the last must be listed once.
    // Matching Ế with ế needs Unicode case rules, not just ASCII ones.
    storeState({.chatList = {zara::fromJson<ChatInfo>(chat(1, "nhóm kế toán")),
                             zara::fromJson<ChatInfo>(chat(2, "Sales", 0, "Gửi KẾ hoạch")),
                             zara::fromJson<ChatInfo>(chat(3, "kế", 0, "kế"))},
                .page = 1});
    auto bloc = make();
    bloc->add(LocalSearchInternalChatEvent{QStringLiteral("KẾ")});
    ASSERT_TRUE(waitUntil([&] { return bloc->state().kind == ChatKind::LocalSearchLoaded; }));
    EXPECT_EQ(idsOf(bloc->state().data.chatListSearch), (QList<int>{1, 2, 3}));
    EXPECT_EQ(bloc->state().data.totalSearch, 3);
    EXPECT_TRUE(bloc->state().data.searchReachedMax);
    // An empty keyword ends the search: the results go, and page and end mark return to their
    // start values.
    bloc->add(LocalSearchInternalChatEvent{QString()});
    ASSERT_TRUE(waitUntil([&] { return bloc->state().data.chatListSearch.isEmpty(); }));
    EXPECT_EQ(bloc->state().data.searchPage, 0);
    EXPECT_FALSE(bloc->state().data.searchReachedMax);
}

TEST_F(InternalChatBlocTest, ThePersistedStateHasExactlyItsKeysAndOnlySettledPages)
{
    onPage(1, FakeResponse::json(page({chat(1)}, 1, 2)));
    onPage(2, FakeResponse::json(page({chat(2)}, 2, 2)).after(400));
    auto bloc = make();
    bloc->add(GetInternalChatEvent{});
    ASSERT_TRUE(waitUntil([&] { return bloc->state().kind == ChatKind::Loaded; }));
    // The state changes before the store is written, so the write gets a moment to happen.
    spin(50);
    const json stored = *storage->read("InternalChatBloc");
    std::set<std::string> keys;
    for (auto it = stored.begin(); it != stored.end(); ++it)
        keys.insert(it.key());
    // An exact set: a key added to or dropped from the stored form fails here. Dropping one
    // matters for restoring too, as the next test shows for chatDetailCache.
    EXPECT_EQ(keys, (std::set<std::string>{"users", "chatList", "page", "hasReachedMax", "total",
                                           "totalSearch", "chatListSearch", "searchPage",
                                           "searchReachedMax", "chatDetailCache"}));
    EXPECT_EQ(stored["chatList"][0]["internal_chat_id"], 1);

    bloc->add(GetInternalChatEvent{});
    ASSERT_TRUE(waitUntil([&] { return bloc->state().kind == ChatKind::Loading; }));
    spin(50);
    EXPECT_EQ((*storage->read("InternalChatBloc"))["page"], 1) << "the page in flight is not kept";
    ASSERT_TRUE(waitUntil([&] { return bloc->state().kind == ChatKind::Loaded; }));
    EXPECT_TRUE(waitUntil([&] {
        const auto stored = storage->read("InternalChatBloc");
        return stored && (*stored)["page"] == 2;
    }));

    // Restored whole as a loaded state, whatever kind was stored.
    bloc.reset();
    // The first bloc is gone before the second reads the storage, so the two do not write over
    // each other.
    auto again = make();
    EXPECT_EQ(again->state().kind, ChatKind::Loaded);
    EXPECT_EQ(idsOf(again->state().data.chatList), (QList<int>{1, 2}));
}

TEST_F(InternalChatBlocTest, AFlawedStoredStateRestoresAsInitial)
{
    // The spoiled copies each differ from this one in a single place, so a rejection can be put
    // down to that change.
    json good = InternalChatBloc::dataToJson(
        {.chatList = {zara::fromJson<ChatInfo>(chat(1))}, .page = 1, .total = 1});
    const struct
    {
        const char *what;
        std::function<void(json &)> spoil;
    } rows[] = {
        {"no detail cache", [](json &j) { j.erase("chatDetailCache"); }},
        {"page as text", [](json &j) { j["page"] = "1"; }},
        {"null list", [](json &j) { j["chatList"] = nullptr; }},
        {"a chat of the wrong kind", [](json &j) { j["chatList"][0]["name"] = 5; }},
        {"cache entry not a list", [](json &j) { j["chatDetailCache"]["4"] = json::object(); }},
    };
    for (const auto &row : rows) {
        json spoiled = good;
        row.spoil(spoiled);
        storage->write("InternalChatBloc", spoiled);
        auto bloc = make();
        // Nothing is salvaged: one wrong value, even deep inside a chat, gives up the whole stored
        // state.
        EXPECT_EQ(bloc->state(), InternalChatState{}) << row.what;
        EXPECT_EQ(*storage->read("InternalChatBloc"), InternalChatBloc::dataToJson({}))
            << row.what << ": the initial state is written back";
    }
    // The unspoiled form restores, which shows that the rows above were rejected for their flaw
    // alone.
    storage->write("InternalChatBloc", good);
    EXPECT_EQ(make()->state().data.page, 1);
}

TEST_F(InternalChatBlocTest, WritesAreCoalescedPerTurn)
{
    auto bloc = make();
    // Counted after make, because constructing the bloc may write as well.
    const int before = storage->writes["InternalChatBloc"];
    for (int i = 0; i < 20; ++i)
        bloc->add(UpdateInternalChatDetail{i, {}});
    ASSERT_TRUE(waitUntil([&] { return bloc->state().data.chatDetailCache.size() == 20; }));
    spin(50);
    EXPECT_EQ(recorder.states.size(), 20u);
    // All 20 events emit a state, but the store is written once, with the content of the last.
    EXPECT_EQ(storage->writes["InternalChatBloc"] - before, 1);
    EXPECT_EQ((*storage->read("InternalChatBloc"))["chatDetailCache"].size(), 20u);
}

TEST_F(InternalChatBlocTest, ResetReturnsToInitialAndDeletesTheEntry)
{
    storeState({.chatList = {zara::fromJson<ChatInfo>(chat(1))}, .page = 1});
    auto bloc = make();
    // This change may leave a write pending when the reset comes, and that write must not bring
    // the entry back.
    bloc->add(UpdateInternalChatDetail{1, {}});
    bloc->add(ResetInternalChatEvent{});
    ASSERT_TRUE(waitUntil([&] { return bloc->state().kind == ChatKind::Initial; }));
    // Gives a delayed write the chance to appear before the entry is looked for.
    spin(50);
    EXPECT_EQ(bloc->state(), InternalChatState{});
    EXPECT_FALSE(storage->read("InternalChatBloc").has_value());

    // What arrives after the logout (a screen closing, a late refresh) is not stored again,
    // not even when the machine goes away.
    bloc->add(UpdateInternalChatDetail{
        1, {zara::fromJson<ChatDetail>(json{{"internal_chat_detail_id", 3}})}});
    bloc->add(RefreshInternalChatEvent{});
    spin(100);
    // Destroying the bloc is a last occasion to write, and it must stay unused after a reset.
    bloc.reset();
    EXPECT_FALSE(storage->read("InternalChatBloc").has_value());
}

TEST_F(InternalChatBlocTest, ACreationCannotBeSubmittedTwice)
{
    // The answer is delayed so that the second event arrives while the first creation is still in
    // flight.
    backend.on("POST", "/apiv2/internal-chat/create",
               FakeResponse::json({{"success", true}, {"data", chat(40, "Team")}}).after(300));
    auto bloc = make();
    bloc->add(CreateNewChatEvent{QStringLiteral("Team"), {3, 4}, std::nullopt});
    bloc->add(CreateNewChatEvent{QStringLiteral("Team"), {3, 4}, std::nullopt});
    ASSERT_TRUE(waitUntil([&] { return bloc->state().kind == ChatKind::Created; }));
    // Longer than the delay of 300, so a second creation would have shown by now.
    spin(400);
    EXPECT_EQ(requestsTo("/apiv2/internal-chat/create"), 1);
    EXPECT_EQ(idsOf(bloc->state().data.chatList), QList<int>{40});
    EXPECT_EQ(bloc->state().data.total, 1);

    // Once it ended, a new creation is allowed.
    bloc->add(CreateNewChatEvent{QStringLiteral("Team 2"), {3}, std::nullopt});
    // Waits for the request, not the answer: the reset below has to meet a creation in flight.
    ASSERT_TRUE(waitUntil([&] { return requestsTo("/apiv2/internal-chat/create") == 2; }));

    // A reset (logout) abandons a creation in flight: its answer is dropped and a new one may
    // start.
    bloc->add(ResetInternalChatEvent{});
    ASSERT_TRUE(waitUntil([&] { return bloc->state().kind == ChatKind::Initial; }));
    bloc->add(CreateNewChatEvent{QStringLiteral("Team 3"), {3}, std::nullopt});
    ASSERT_TRUE(waitUntil([&] { return requestsTo("/apiv2/internal-chat/create") == 3; }));
    ASSERT_TRUE(waitUntil([&] { return bloc->state().kind == ChatKind::Created; }));
    spin(400);
    EXPECT_EQ(bloc->state().data.chatList.size(), 1) << "only the creation after the reset";
}

TEST_F(InternalChatBlocTest, LiveChangesMoveChatsToTheTop)
{
    storeState({.chatList = {zara::fromJson<ChatInfo>(chat(1, "a", 2)),
                             zara::fromJson<ChatInfo>(chat(2, "b", 3)),
                             zara::fromJson<ChatInfo>(chat(3, "c", 1))},
                .page = 1,
                .total = 3});
    backend.on("GET", "/apiv2/internal-chat/info", FakeResponse::json(chat(8, "pushed")));
    backend.on("POST", "/apiv2/internal-chat/direct-chat",
               FakeResponse::json({{"data", chat(3, "c again")}}));
    auto bloc = make();

    bloc->add(ReadMessage{2});
    ASSERT_TRUE(waitUntil([&] { return bloc->state().kind == ChatKind::Updated; }));
    // Reading clears the 3 unread messages but leaves the chat in second place.
    EXPECT_EQ(bloc->state().data.chatList[1].unreadCount, 0);

    ChatDetail sent;
    sent.internalChatId = 3;
    sent.content = QStringLiteral("xong");
    sent.user.id = 7;
    sent.user.fullName = QStringLiteral("Lan");
    bloc->add(RefreshInternalChatWithChatDetailEvent{sent});
    ASSERT_TRUE(waitUntil([&] { return bloc->state().kind == ChatKind::Refreshed; }));
    // A message for a known chat moves it from third to first and overwrites its last message and
    // sender; the sender's fullName becomes the name of lastUser.
    EXPECT_EQ(idsOf(bloc->state().data.chatList), (QList<int>{3, 1, 2}));
    EXPECT_EQ(bloc->state().data.chatList[0].lastMessage, QStringLiteral("xong"));
    EXPECT_EQ(bloc->state().data.chatList[0].lastUser.name, QStringLiteral("Lan"));

    ChatInfo loaded;
    bloc->add(RefreshInternalChatWithIdEvent{8, [&](const ChatInfo &c) { loaded = c; }});
    // Chat 8 is not in the list, so it is fetched, handed to the callback and put first. The total
    // stays at 3 although the list now has four chats.
    ASSERT_TRUE(waitUntil([&] { return bloc->state().data.chatList[0].id == 8; }));
    EXPECT_EQ(loaded.name, QStringLiteral("pushed"));
    EXPECT_EQ(bloc->state().data.total, 3);

    bloc->add(DirectChatEvent{31});
    ASSERT_TRUE(waitUntil([&] { return bloc->state().kind == ChatKind::Directed; }));
    EXPECT_EQ(bloc->state().userId, 31);
    // The backend answers with chat 3, which is already listed: its name is replaced and it stays
    // second instead of moving up or appearing twice.
    EXPECT_EQ(idsOf(bloc->state().data.chatList), (QList<int>{8, 3, 1, 2}));
    EXPECT_EQ(bloc->state().data.chatList[1].name, QStringLiteral("c again"));
    EXPECT_EQ(bloc->state().data.total, 3);
}

TEST(InternalChatBadge, FollowsLoadedNonEmptyLists)
{
    auto withUnread = [](ChatKind kind, QList<int> counts) {
        InternalChatData data;
        for (int i = 0; i < counts.size(); ++i) {
            ChatInfo c;
            c.id = i;
            c.unreadCount = counts[i];
            data.chatList.append(c);
        }
        return InternalChatState::of(kind, data);
    };
    const struct
    {
        InternalChatState state;
        int count;
        QString text;
    } rows[] = {
        {withUnread(ChatKind::Loaded, {2, 3}), 5, "5"},
        {withUnread(ChatKind::Loaded, {0, 0}), 0, ""},
        {withUnread(ChatKind::Loaded, {60, 40}), 100, "99+"},
        {withUnread(ChatKind::Loaded, {99}), 99, "99"},
        {withUnread(ChatKind::Loaded, {}), 12, "12"},
        {withUnread(ChatKind::Refreshed, {4}), 12, "12"},
        {withUnread(ChatKind::Loading, {4}), 12, "12"},
    };
    for (const auto &row : rows) {
        // 12 is the count shown before. A Loaded state with chats replaces it by the sum, 2 + 3 =
        // 5; an empty list, or another kind such as Refreshed, keeps it.
        const int count = InternalChatBloc::badgeCount(row.state, 12);
        EXPECT_EQ(count, row.count);
        // Zero gives an empty text, 99 is still printed as it is, and 100 becomes 99+.
        EXPECT_EQ(InternalChatBloc::badgeText(count), row.text);
    }
}

} // namespace
