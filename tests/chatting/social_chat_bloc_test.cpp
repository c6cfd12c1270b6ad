// The social chat list over the real repository and the fake backend: pages with the default
// form, guards, failures, refresh, filters and group choice, group counters, server and local
// search, live updates, the actions on one conversation, the persisted form and logout.
#include "chatting/social_chat/social_chat_bloc.h"
#include "social_chat_fixture.h"
#include "support/state_recorder.h"

using namespace zara;
using namespace zara::chatting;
using namespace zara::test;
using nlohmann::json;
using Kind = SocialChatKind;

namespace {

// Keeps the order of the list, so a comparison covers which conversations are present and where
// they stand.
QList<qint64> socialIds(const QList<ConversationInfo> &list)
{
    QList<qint64> ids;
    for (const auto &c : list)
        ids.append(c.id);
    return ids;
}

// One unread message is set so that clearing the count to 0 can be seen.
ConversationInfo socialInfo(qint64 id, const QString &name = QStringLiteral("Khách"))
{
    ConversationInfo info;
    info.id = id;
    info.name = name;
    info.unreadCount = 1;
    return info;
}

// The telegram value matters to the live updates, which compare groups by it and not by the id.
ConversationGroup socialGroup(qint64 id, const QString &telegram = {})
{
    ConversationGroup group;
    group.id = id;
    group.name = QStringLiteral("Nhóm %1").arg(id);
    group.telegram = telegram;
    return group;
}

// The label is the code in upper case, "b" becoming "B", which gives the same forms as the fake
// backend's get-forms answer.
ConversationForm socialForm(const QString &code, bool isDefault)
{
    return ConversationForm{code, code.toUpper(), isDefault};
}

class SocialChatBlocTest : public SocialChatFixture
{
protected:
    SocialChatBlocTest()
    {
        // Form b is the default one, which is why the list queries in these tests carry form=b
        // unless another form was chosen. Tests that store their own forms never reach this
        // answer.
        backend.on("GET", "/apiv2/conversation/get-forms",
                   FakeResponse::json({{"success", true},
                                       {"data",
                                        {{{"form", "a"}, {"label", "A"}, {"is_default", false}},
                                         {{"form", "b"}, {"label", "B"}, {"is_default", true}}}}}));
    }

    std::unique_ptr<SocialChatBloc> make()
    {
        // The toast callback writes to the fixture's list, which outlives the bloc held in the
        // test body.
        auto bloc =
            std::make_unique<SocialChatBloc>(social, [this](const QString &text, bool success) {
                toasts.append({text, success});
            });
        recorder.follow(*bloc);
        return bloc;
    }

    // A stored list of conversations 1..count on `page` pages, with form b loaded.
    void storeList(int count, int page, SocialChatData data = {})
    {
        // The conversations are appended to the data passed in, so a test can preset groups or
        // forms and still get ids 1 to count.
        for (int i = 1; i <= count; ++i)
            data.chatList.append(socialInfo(i));
        data.page = page;
        // A total well above the number of stored conversations, easy to tell from the totals the
        // fake answers bring.
        data.total = 40;
        // Forms set by the caller are kept, since one test needs a list without a default form.
        if (data.forms.isEmpty())
            data.forms = {socialForm("a", false), socialForm("b", true)};
        // Has to run before make(), because the bloc reads its entry while it is constructed.
        storage->write("SocialChatBloc", SocialChatBloc::dataToJson(data));
    }

    // Waits for a state of kind among those emitted from index `from` on.
    bool reaches(Kind kind, std::size_t from)
    {
        // Looks through the recorded states instead of the current one. A bloc restored from
        // storage is already Loaded, so waiting for bloc->state() to be Loaded would end before
        // the event was handled; a short-lived kind could also be missed.
        return waitUntil([&] {
            for (std::size_t i = from; i < recorder.states.size(); ++i) {
                if (recorder.states[i].kind == kind)
                    return true;
            }
            return false;
        });
    }
    StateRecorder<SocialChatBloc> recorder;
    QList<QPair<QString, bool>> toasts;
    // The paths handed to queriesTo(), which gives the queries sent to one of them so that form
    // and list requests are counted apart.
    const QString list = QStringLiteral("/apiv2/v2/conversation");
    const QString forms = QStringLiteral("/apiv2/conversation/get-forms");
};

TEST_F(SocialChatBlocTest, PagesLoadWithTheDefaultFormUntilTheLastPage)
{
    // The fake list answers are found by their exact query, so the page is only delivered if the
    // bloc sends page and default form in this way.
    conversationPages["page=1&form=b"] =
        FakeResponse::json(conversationPage({conversation(1), conversation(2)}, 2, 1));
    auto bloc = make();
    EXPECT_EQ(bloc->state().kind, Kind::Initial);
    bloc->add(GetSocialChatEvent{});
    bloc->add(GetSocialChatEvent{}); // dropped by its guard, before any request
    ASSERT_TRUE(waitUntil([&] { return bloc->state().kind == Kind::Loaded; }));
    // Gives the second get time to send a request, which would show in the counts below.
    spin(100);
    EXPECT_EQ(recorder.states.front().kind, Kind::Loading);
    // The page number is raised when loading starts, not when the answer arrives. This is why a
    // failed page has to put it back.
    EXPECT_EQ(recorder.states.front().data.page, 1);
    EXPECT_EQ(socialIds(bloc->state().data.chatList), (QList<qint64>{1, 2}));
    EXPECT_TRUE(bloc->state().data.hasReachedMax);
    EXPECT_EQ(bloc->state().data.total, 2);
    EXPECT_EQ(queriesTo(forms).size(), 1);
    EXPECT_EQ(queriesTo(list), (QList<QByteArray>{"page=1&form=b"}));

    // Counts all requests, so that neither the list nor the forms may be asked for once the last
    // page is reached.
    const auto before = backend.requests().size();
    bloc->add(GetSocialChatEvent{});
    spin(150);
    EXPECT_EQ(backend.requests().size(), before) << "the last page was reached";

    // The bloc is Loaded already, so only states from this index on can prove that the refresh
    // finished.
    const auto from = recorder.states.size();
    bloc->add(RefreshSocialChatEvent{});
    ASSERT_TRUE(reaches(Kind::Loaded, from));
    // A refresh asks for page 1 although the last page had been reached; that mark stops only
    // further paging.
    EXPECT_EQ(queriesTo(list).size(), 2);
    EXPECT_EQ(queriesTo(forms).size(), 1) << "the fetched forms are reused";
}

TEST_F(SocialChatBlocTest, FailedEmptyAndFormlessPagesPutThePageBack)
{
    // In each row the bloc starts with conversations 1 to 3 on page 1 and tries to load page 2.
    // The empty page is no error and its total of 44 is taken over, while the failures keep the
    // stored 40. Without a default form the list is not requested at all.
    const struct
    {
        const char *what;
        QList<ConversationForm> forms;
        std::optional<FakeResponse> page2;
        Kind kind;
        int total;
        bool pageRequested;
    } rows[] = {
        {"server error", {socialForm("b", true)}, FakeResponse::empty(500), Kind::Error, 40, true},
        {"empty page",
         {socialForm("b", true)},
         FakeResponse::json(conversationPage(json::array(), 44, 2)),
         Kind::Loaded,
         44,
         true},
        {"conversations without paging",
         {socialForm("b", true)},
         FakeResponse::json({{"data", {conversation(9)}}}),
         Kind::Error,
         40,
         true},
        {"no default form", {socialForm("a", false)}, std::nullopt, Kind::Error, 40, false},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.what);
        backend.clearRequests();
        conversationPages.clear();
        if (row.page2)
            conversationPages["page=2&form=b"] = *row.page2;
        SocialChatData stored;
        stored.forms = row.forms;
        // Replaces the entry left by the row before, so each row starts from the same three
        // conversations.
        storeList(3, 1, stored);
        auto bloc = make();
        const auto from = recorder.states.size();
        bloc->add(GetSocialChatEvent{});
        ASSERT_TRUE(reaches(row.kind, from));
        // Whatever the outcome, the page goes from 2 back to 1. Otherwise the next get would skip
        // page 2 and leave a gap in the list.
        EXPECT_EQ(bloc->state().data.page, 1);
        EXPECT_EQ(socialIds(bloc->state().data.chatList), (QList<qint64>{1, 2, 3}));
        EXPECT_EQ(bloc->state().data.total, row.total);
        EXPECT_EQ(queriesTo(list).size(), row.pageRequested ? 1 : 0);
        EXPECT_TRUE(queriesTo(forms).isEmpty()) << "loaded forms are reused";
    }
}

TEST_F(SocialChatBlocTest, RefreshFiltersAndGroupChoiceStartTheListAnew)
{
    // Refresh with an empty list is a Get.
    conversationPages["page=1&form=b"] =
        FakeResponse::json(conversationPage({conversation(4), conversation(5)}, 30, 3));
    {
        // This bloc lives in its own block, so it is gone before the storage is filled by hand for
        // the next one and cannot write over that entry.
        auto bloc = make();
        bloc->add(RefreshSocialChatEvent{});
        ASSERT_TRUE(waitUntil([&] { return bloc->state().kind == Kind::Loaded; }));
        // With an empty list the kind is Loading, whereas the refresh of a filled list further
        // down starts with Refreshing.
        EXPECT_EQ(recorder.states.front().kind, Kind::Loading);
        EXPECT_EQ(socialIds(bloc->state().data.chatList), (QList<qint64>{4, 5}));
    }

    // Refresh with a list replaces it by page 1.
    SocialChatData stored;
    // The chosen group is kept apart from the others: group 3 is the current one and is missing
    // from the list of groups.
    stored.currentGroup = socialGroup(3, "t3");
    stored.groups = {SocialChatData::allGroups(), socialGroup(5), socialGroup(7, "t7"),
                     socialGroup(9)};
    // Six conversations on page 3, so that a refresh which appended or kept the old page number
    // would show in the checks below.
    storeList(6, 3, stored);
    auto bloc = make();
    recorder.states.clear();
    // The current group becomes part of the query, so this page is only found if group 3 was
    // restored from the storage.
    conversationPages["page=1&group_ids=3&form=b"] =
        FakeResponse::json(conversationPage({conversation(4), conversation(5)}, 30, 3));
    bloc->add(RefreshSocialChatEvent{});
    ASSERT_TRUE(reaches(Kind::Loaded, 0));
    EXPECT_EQ(recorder.states.front().kind, Kind::Refreshing);
    EXPECT_EQ(socialIds(bloc->state().data.chatList), (QList<qint64>{4, 5}));
    EXPECT_EQ(bloc->state().data.page, 1);
    EXPECT_FALSE(bloc->state().data.hasReachedMax);

    // The unread filter clears both lists and the totals, then loads page 1 with its query.
    recorder.states.clear();
    backend.clearRequests();
    bloc->add(FilterUnreadSocialChatEvent{true});
    ASSERT_TRUE(reaches(Kind::Loaded, 0));
    ASSERT_GE(recorder.states.size(), 2u);
    EXPECT_EQ(recorder.states[0].kind, Kind::UnreadTicked);
    EXPECT_TRUE(recorder.states[0].data.chatList.isEmpty());
    // Page 0 means that nothing is loaded; the get that follows raises it to 1. The old page 1
    // must not stay here, or page 2 would be asked for first.
    EXPECT_EQ(recorder.states[0].data.page, 0);
    EXPECT_EQ(recorder.states[0].data.total, 0);
    // The filter is added to the group and the form already in force and does not replace them.
    // Only one request may go out.
    EXPECT_EQ(queriesTo(list), (QList<QByteArray>{"page=1&group_ids=3&form=b&is_unread=true"}));

    // Choosing group 7 puts group 3 back in id order and reloads page 1 of group 7.
    recorder.states.clear();
    backend.clearRequests();
    bloc->add(ChooseGroupSocialChatEvent{socialGroup(7, "t7")});
    ASSERT_TRUE(reaches(Kind::Loaded, 0));
    EXPECT_EQ(recorder.states[0].kind, Kind::GroupChosen);
    EXPECT_EQ(recorder.states[0].data.currentGroup.id, 7);
    // Traced: the groups were -1, 5, 7, 9 with 3 chosen. Group 7 leaves the list, 3 is put in
    // between -1 and 5, and the result is -1, 3, 5, 9.
    QList<qint64> groupIds;
    for (const auto &group : recorder.states[0].data.groups)
        groupIds.append(group.id);
    EXPECT_EQ(groupIds, (QList<qint64>{-1, 3, 5, 9}));
    // The unread filter set before stays on when the group changes.
    EXPECT_EQ(queriesTo(list), (QList<QByteArray>{"page=1&group_ids=7&form=b&is_unread=true"}));
}

TEST_F(SocialChatBlocTest, GroupCountersAddUpIntoTheAllGroupsEntry)
{
    // The counters arrive as texts, and one that is not a number counts as 0. The totals are 4 + 6
    // + 0 = 10 conversations and 1 + 0 + 2 = 3 without a reply.
    const json groups = {
        {{"id", 5}, {"name", "A"}, {"stat", {{"total_count", "4"}, {"total_not_replied", "1"}}}},
        {{"id", 7},
         {"name", "B (fresh)"},
         {"stat", {{"total_count", "6"}, {"total_not_replied", "n/a"}}}},
        {{"id", 9}, {"name", "C"}, {"stat", {{"total_count", "abc"}, {"total_not_replied", "2"}}}},
    };
    backend.on("GET", "/apiv2/chat-group",
               FakeResponse::json({{"success", true}, {"data", groups}}));
    // The all-groups entry has id -1. It is the current group in the first row; in the second,
    // group 7 stays chosen and the entry stands first in the list. In the third, group 3 is not in
    // the answer, so the choice falls back to -1.
    const struct
    {
        qint64 current;
        qint64 expectedCurrent;
        QList<qint64> expectedGroups;
    } rows[] = {
        {-1, -1, {5, 7, 9}},
        {7, 7, {-1, 5, 9}},
        {3, -1, {5, 7, 9}}, // the current group is gone: all groups, list not reloaded
    };
    for (const auto &row : rows) {
        SocialChatData stored;
        stored.currentGroup =
            row.current == -1 ? SocialChatData::allGroups() : socialGroup(row.current);
        storeList(2, 1, stored);
        auto bloc = make();
        // Only requests caused by the event may count, as the test ends by checking that the list
        // was not asked for.
        backend.clearRequests();
        bloc->add(GetGroupsSocialChatEvent{});
        ASSERT_TRUE(waitUntil([&] { return bloc->state().kind == Kind::GroupsLoaded; }));
        const SocialChatData &data = bloc->state().data;
        EXPECT_EQ(data.currentGroup.id, row.expectedCurrent);
        QList<qint64> ids;
        for (const auto &group : data.groups)
            ids.append(group.id);
        EXPECT_EQ(ids, row.expectedGroups);
        // The entry with the sums is either the current group or the first of the others,
        // depending on the row.
        const ConversationGroup &all =
            data.currentGroup.id == -1 ? data.currentGroup : data.groups.front();
        EXPECT_EQ(all.name, QStringLiteral("Tất cả"));
        EXPECT_EQ(all.stat.totalCount, QStringLiteral("10"));
        EXPECT_EQ(all.stat.totalNotReplied, QStringLiteral("3"));
        // A current group that still exists is replaced by the server's copy, so the stored name
        // "Nhóm 7" gives way to the new one.
        if (row.current == 7)
            EXPECT_EQ(data.currentGroup.name, QStringLiteral("B (fresh)"));
        EXPECT_EQ(socialIds(data.chatList), (QList<qint64>{1, 2}));
        EXPECT_TRUE(queriesTo(list).isEmpty());
    }
}

TEST_F(SocialChatBlocTest, SearchesFillTheSearchListOnly)
{
    // Conversation 2 has the searched word only in its last message and conversation 1 only in its
    // name, so both places are covered; conversation 3 has it in neither.
    conversationPages["page=1&form=b"] = FakeResponse::json(
        conversationPage({conversation(1, "Lan Anh"), conversation(2, "Minh", 0, "gặp chị LAN nhé"),
                          conversation(3, "Hùng")},
                         9, 3));
    auto bloc = make();
    bloc->add(GetSocialChatEvent{});
    ASSERT_TRUE(waitUntil([&] { return bloc->state().kind == Kind::Loaded; }));

    // Local search: any case, name or last message; paging waits until it is cleared.
    bloc->add(LocalSearchSocialChatEvent{QStringLiteral("lAn")});
    ASSERT_TRUE(waitUntil([&] { return bloc->state().kind == Kind::LocalSearchLoaded; }));
    EXPECT_EQ(socialIds(bloc->state().data.chatListSearch), (QList<qint64>{1, 2}));
    backend.clearRequests();
    // Dropped while the local search is active, since no request may follow in the time given.
    bloc->add(GetSocialChatEvent{});
    spin(150);
    EXPECT_TRUE(backend.requests().isEmpty());
    // An empty keyword ends the local search. The get right behind it goes through and continues
    // with page 2, so the dropped one did not raise the page number.
    bloc->add(LocalSearchSocialChatEvent{QString()});
    bloc->add(GetSocialChatEvent{});
    ASSERT_TRUE(waitUntil([&] { return queriesTo(list).size() == 1; }));
    EXPECT_EQ(queriesTo(list).front(), QByteArray("page=2&form=b"));
    ASSERT_TRUE(waitUntil([&] { return bloc->state().kind == Kind::Loaded; }));

    // Server search: its own pages, no form unless one is chosen; the latest keyword wins.
    conversationPages["page=1&sender_name=an"] =
        FakeResponse::json(conversationPage({conversation(1)}, 1, 1)).after(400);
    conversationPages["page=1&sender_name=anh"] =
        FakeResponse::json(conversationPage({conversation(7), conversation(8)}, 12, 6));
    backend.clearRequests();
    bloc->add(SearchSocialChatEvent{QStringLiteral("an"), true});
    // The first request has to be on its way before the second keyword is added; otherwise no late
    // answer would exist to be dropped.
    ASSERT_TRUE(waitUntil([&] { return queriesTo(list).size() == 1; }));
    bloc->add(SearchSocialChatEvent{QStringLiteral("anh"), true});
    ASSERT_TRUE(waitUntil([&] { return bloc->state().kind == Kind::SearchLoaded; }));
    // Waits for the held-back answer too. Checking right after SearchLoaded would pass even if the
    // late answer replaced the list afterwards.
    ASSERT_TRUE(backend.waitUntilAnswered());
    spin(50); // the old keyword's answer arrived; it is dropped
    EXPECT_EQ(socialIds(bloc->state().data.chatListSearch), (QList<qint64>{7, 8}));
    EXPECT_EQ(bloc->state().data.totalSearch, 12);
    // The server search leaves the main list alone: page 2 brought nothing new and conversations 1
    // to 3 are still there.
    EXPECT_EQ(socialIds(bloc->state().data.chatList), (QList<qint64>{1, 2, 3}));

    bloc->add(ChooseFormSocialChatEvent{socialForm("a", false)});
    // The state was SearchLoaded before, so Loaded can only come from the reload that follows the
    // choice of a form.
    ASSERT_TRUE(waitUntil([&] { return bloc->state().kind == Kind::Loaded; }));
    backend.clearRequests();
    bloc->add(SearchSocialChatEvent{QStringLiteral("anh"), true});
    ASSERT_TRUE(waitUntil([&] { return bloc->state().kind == Kind::SearchLoaded; }));
    // Unlike the default form, a form chosen by hand is sent along with a server search.
    EXPECT_EQ(queriesTo(list), (QList<QByteArray>{"page=1&sender_name=anh&form=a"}));
    EXPECT_EQ(bloc->state().data.searchPage, 0) << "an empty answer puts the page back";
}

TEST(SocialChatLiveUpdates, FiltersDecideWhichUpdatesAreDropped)
{
    // The conversation the rows are tested against: group 7 with telegram "t7" and type 2. Its
    // unread count is set anew for each row.
    ConversationInfo conversation = socialInfo(5);
    conversation.group = socialGroup(7, "t7");
    conversation.type = 2;
    conversation.unreadCount = 0;
    // Together with group 9 in the rows this shows that the telegram decides: group 9 with "t7" is
    // accepted, group 7 with "other" is refused.
    ConversationGroup sameIdOtherTelegram = socialGroup(7, "other");
    const struct
    {
        const char *what;
        std::function<void(SocialChatData &)> set;
        qint64 unread;
        bool accepted;
    } rows[] = {
        {"no filter", [](SocialChatData &) {}, 0, true},
        {"blocked form", [](SocialChatData &d) { d.currentForm.form = "blocked"; }, 3, false},
        {"group with the same telegram",
         [](SocialChatData &d) { d.currentGroup = socialGroup(9, "t7"); }, 0, true},
        {"group with another telegram, same id",
         [&](SocialChatData &d) { d.currentGroup = sameIdOtherTelegram; }, 0, false},
        {"unread filter, nothing unread", [](SocialChatData &d) { d.isUnread = true; }, 0, false},
        {"unread filter, unread", [](SocialChatData &d) { d.isUnread = true; }, 2, true},
        {"not-replied filter, nothing unread", [](SocialChatData &d) { d.isNotReplied = true; }, 0,
         false},
        {"type 2 chosen", [](SocialChatData &d) { d.currentType = QStringLiteral("2"); }, 0, true},
        {"type 3 chosen", [](SocialChatData &d) { d.currentType = QStringLiteral("3"); }, 0, false},
    };
    for (const auto &row : rows) {
        // Fresh data has no filter set and lets the update through, so each row shows the effect
        // of the one filter it sets.
        SocialChatData data;
        row.set(data);
        conversation.unreadCount = row.unread;
        // The decision needs only the data and the conversation, so no bloc or backend is
        // involved. The type filter is a text and is matched with the number: "2" lets type 2
        // pass, "3" does not.
        EXPECT_EQ(SocialChatBloc::acceptsLiveUpdate(data, conversation), row.accepted) << row.what;
    }
}

TEST_F(SocialChatBlocTest, LiveUpdatesMoveConversationsToTheTop)
{
    SocialChatData stored;
    // Conversation 3 is stored twice on purpose. Moving it to the top has to remove both copies
    // and leave one: 1, 3, 2, 3 becomes 3, 1, 2.
    stored.chatList = {socialInfo(1), socialInfo(3), socialInfo(2), socialInfo(3)};
    stored.total = 4;
    storage->write("SocialChatBloc", SocialChatBloc::dataToJson(stored));
    // Answers by the id in the query: 3 and 8 are known, and any other id gets a server error.
    backend.on("GET", "/apiv2/conversation/info", [](const CapturedRequest &request) {
        if (request.rawQuery == "conversation_id=3")
            return FakeResponse::json(conversation(3, "Fresh", 4));
        if (request.rawQuery == "conversation_id=8")
            return FakeResponse::json(conversation(8, "New", 1));
        return FakeResponse::empty(500);
    });
    auto bloc = make();
    bloc->add(RefreshSocialChatWithIdEvent{3});
    ASSERT_TRUE(waitUntil([&] { return bloc->state().kind == Kind::Refreshed; }));
    EXPECT_EQ(socialIds(bloc->state().data.chatList), (QList<qint64>{3, 1, 2}));
    EXPECT_EQ(bloc->state().data.chatList.front().name, QStringLiteral("Fresh"));
    // A copy of the state as it was delivered, compared at the end to show that the later moves
    // did not reach into its list.
    const SocialChatState firstMove = bloc->state();

    // Conversation 8 is not in the list yet and is put in front, which takes the list from three
    // to four entries while the total stays as it was.
    bloc->add(RefreshSocialChatWithIdEvent{8});
    ASSERT_TRUE(waitUntil([&] { return bloc->state().data.chatList.size() == 4; }));
    EXPECT_EQ(socialIds(bloc->state().data.chatList), (QList<qint64>{8, 3, 1, 2}));
    EXPECT_EQ(bloc->state().data.total, 4);

    recorder.states.clear();
    bloc->add(RefreshSocialChatWithIdEvent{99}); // the request fails: nothing happens
    // Nothing is expected to happen, so there is no state to wait for; the time has to be long
    // enough for the failing request to come back.
    spin(300);
    EXPECT_TRUE(recorder.states.empty());

    ConversationDetail sent;
    sent.conversationId = 2;
    sent.content = QStringLiteral("Dạ em gửi báo giá");
    // When a message has both a file name and a text, the file name becomes the last message of
    // the conversation. The text is used once the name is cleared below.
    sent.fileName = QStringLiteral("bao-gia.pdf");
    // This event brings the message itself, so the entry already in the list can be changed and
    // moved up; the count of 1 from socialInfo drops to 0.
    bloc->add(RefreshSocialChatWithChatDetailEvent{sent});
    ASSERT_TRUE(waitUntil([&] { return bloc->state().data.chatList.front().id == 2; }));
    EXPECT_EQ(bloc->state().data.chatList.front().lastMessage, QStringLiteral("bao-gia.pdf"));
    EXPECT_EQ(bloc->state().data.chatList.front().unreadCount, 0);
    sent.conversationId = 1;
    sent.fileName.clear();
    bloc->add(RefreshSocialChatWithChatDetailEvent{sent});
    ASSERT_TRUE(waitUntil([&] { return bloc->state().data.chatList.front().id == 1; }));
    EXPECT_EQ(bloc->state().data.chatList.front().lastMessage, sent.content);
    // Traced from 8, 3, 1, 2: the message to conversation 2 gives 2, 8, 3, 1, and the one to
    // conversation 1 gives 1, 2, 8, 3.
    EXPECT_EQ(socialIds(bloc->state().data.chatList), (QList<qint64>{1, 2, 8, 3}));
    EXPECT_EQ(socialIds(firstMove.data.chatList), (QList<qint64>{3, 1, 2}))
        << "a state already delivered never changes";
}

TEST_F(SocialChatBlocTest, ActionsOnOneConversation)
{
    SocialChatData stored;
    // Conversation 2 stands in the main list and in the search list, 6 only in the search list.
    // Blocking 2 must therefore clean both lists, and reading 6 must find it in the second one.
    stored.chatList = {socialInfo(1), socialInfo(2)};
    stored.chatListSearch = {socialInfo(2), socialInfo(6)};
    stored.total = 2;
    storage->write("SocialChatBloc", SocialChatBloc::dataToJson(stored));
    auto bloc = make();

    // Block: refused, then done.
    backend.on("POST", "/apiv2/conversation/block", FakeResponse::json({{"success", false}}));
    bloc->add(BlockASocialChatEvent{socialInfo(2)});
    ASSERT_TRUE(waitUntil([&] { return bloc->state().kind == Kind::BlockError; }));
    // The refusal carries no errors, so a general sentence is shown in their place.
    EXPECT_EQ(bloc->state().errorText(), QStringLiteral("Không thể thực hiện"));
    // The state names the conversation the action was for, and the refusal leaves the list as it
    // was.
    EXPECT_EQ(bloc->state().conversation.id, 2);
    EXPECT_EQ(bloc->state().data.chatList.size(), 2);
    backend.on("POST", "/apiv2/conversation/block", FakeResponse::json({{"success", true}}));
    bloc->add(BlockASocialChatEvent{socialInfo(2)});
    ASSERT_TRUE(waitUntil([&] { return bloc->state().kind == Kind::BlockDone; }));
    EXPECT_EQ(socialIds(bloc->state().data.chatList), (QList<qint64>{1}));
    EXPECT_EQ(socialIds(bloc->state().data.chatListSearch), (QList<qint64>{6}));
    // The total drops by one, from 2 to 1, although the conversation was removed from two lists.
    EXPECT_EQ(bloc->state().data.total, 1);

    // Read clears the first copy's count; an unknown conversation changes nothing.
    bloc->add(ReadSocialChatEvent{socialInfo(6)});
    ASSERT_TRUE(waitUntil([&] { return bloc->state().kind == Kind::Updated; }));
    EXPECT_EQ(bloc->state().data.chatListSearch.front().unreadCount, 0);
    // Conversation 1 keeps its unread message; reading one conversation must not touch another.
    EXPECT_EQ(bloc->state().data.chatList.front().unreadCount, 1);

    // A refused link is the set-customer error.
    backend.on("POST", "/apiv2/conversation/set-customer",
               FakeResponse::json({{"success", false}, {"errors", {"Khách hàng không tồn tại"}}}));
    bloc->add(SetCustomerEvent{1, 900});
    ASSERT_TRUE(waitUntil([&] { return bloc->state().kind == Kind::SetCustomerError; }));
    // Here the server gave a reason, so its first sentence is used instead of the general one.
    EXPECT_EQ(bloc->state().errorText(), QStringLiteral("Khách hàng không tồn tại"));
    backend.on("POST", "/apiv2/conversation/set-customer", FakeResponse::json({{"success", true}}));
    bloc->add(SetCustomerEvent{1, 900});
    ASSERT_TRUE(waitUntil([&] { return bloc->state().kind == Kind::SetCustomerLoaded; }));

    // Transfer: the server's sentence as the toast; a failed request says "Unachievable!".
    backend.on("POST", "/apiv2/conversation/user-transfer",
               FakeResponse::json({{"success", true}, {"errors", "Đã chuyển hội thoại"}}));
    bloc->add(TransferUserChatEvent{1, 31});
    ASSERT_TRUE(waitUntil([&] { return bloc->state().kind == Kind::TransferUserDone; }));
    EXPECT_EQ(bloc->state().userId, 31);
    // A transferred conversation stays in the list, unlike a blocked one.
    EXPECT_EQ(socialIds(bloc->state().data.chatList), (QList<qint64>{1}));
    backend.on("POST", "/apiv2/conversation/user-transfer", FakeResponse::empty(500));
    bloc->add(TransferUserChatEvent{1, 32});
    // The toast is the sign to wait for, because the state may still be TransferUserDone from the
    // transfer before.
    ASSERT_TRUE(waitUntil([&] { return toasts.size() == 2; }));
    EXPECT_EQ(toasts[0], qMakePair(QStringLiteral("Đã chuyển hội thoại"), true));
    EXPECT_EQ(toasts[1], qMakePair(QStringLiteral("Unachievable!"), false));

    // Create a customer: the phone is kept per conversation, replaced by a second one.
    backend.on("POST", "/apiv2/conversation/create-customer",
               FakeResponse::json({{"success", true}, {"data", {{"odd", 1}}}}));
    // Conversation 42 is in neither list. The number is kept under the conversation's id all the
    // same and does not depend on a list entry.
    bloc->add(CreateAssignCustomerEvent{42, QStringLiteral("0901")});
    ASSERT_TRUE(waitUntil([&] {
        return bloc->state().data.assignedPhoneNumbers.value(42) == QStringLiteral("0901");
    }));
    bloc->add(CreateAssignCustomerEvent{42, QStringLiteral("0902")});
    ASSERT_TRUE(waitUntil([&] {
        return bloc->state().data.assignedPhoneNumbers.value(42) == QStringLiteral("0902");
    }));
    EXPECT_EQ(bloc->state().data.assignedPhoneNumbers.size(), 1);
    backend.on("POST", "/apiv2/conversation/create-customer",
               FakeResponse::json({{"success", false}}));
    bloc->add(CreateAssignCustomerEvent{43, QStringLiteral("0903")});
    // The count goes from 2 to 3 with this refusal, so the two successful creations before it
    // showed no toast.
    ASSERT_TRUE(waitUntil([&] { return toasts.size() == 3; }));
    EXPECT_EQ(toasts[2], qMakePair(QStringLiteral("Unachievable!"), false));
    // The number is kept only after the server agreed, so the refused one for conversation 43
    // leaves no trace.
    EXPECT_FALSE(bloc->state().data.assignedPhoneNumbers.contains(43));
}

TEST_F(SocialChatBlocTest, StoredStateHasItsKeysAndComesBack)
{
    SocialChatData data;
    data.chatList = {socialInfo(1)};
    data.page = 1;
    data.groups = {socialGroup(5)};
    data.forms = {socialForm("b", true)};
    data.conversationTypes = {{QStringLiteral("2"), QStringLiteral("Facebook")}};
    ConversationDetail message;
    message.id = 11;
    message.conversationId = 1;
    data.chatDetailCache.insert(QStringLiteral("1"), {message});
    data.assignedPhoneNumbers.insert(1, QStringLiteral("0901"));
    // The unread filter and the type are set although they are not stored, so that the test can
    // show them missing after the restore.
    data.isUnread = true;
    data.currentType = QStringLiteral("2");
    const json stored = SocialChatBloc::dataToJson(data);
    QStringList keys;
    for (auto it = stored.begin(); it != stored.end(); ++it)
        keys.append(QString::fromStdString(it.key()));
    keys.sort();
    // The full set of stored keys. The unread filter and the chosen type are not among them, so a
    // new start begins without filters.
    EXPECT_EQ(keys,
              (QStringList{"assignedPhoneNumbers", "chatDetailCache", "chatList", "chatListSearch",
                           "conversationTypes", "currentGroup", "forms", "groups", "hasReachedMax",
                           "page", "searchPage", "searchReachedMax", "total", "totalSearch"}));
    // JSON object keys are texts, so the conversation id 1 is written as "1" and has to be turned
    // back into a number when it is read.
    EXPECT_EQ(stored["assignedPhoneNumbers"], json({{"1", "0901"}}));

    storage->write("SocialChatBloc", stored);
    {
        auto bloc = make();
        EXPECT_EQ(bloc->state().kind, Kind::Loaded);
        // What comes back equals what was stored except for the two filters, which return to their
        // unset values.
        SocialChatData expected = data;
        expected.isUnread = false;
        expected.currentType.reset();
        EXPECT_TRUE(bloc->state().data == expected);

        // A page in flight is not what is kept; the settled list is.
        conversationPages["page=2&form=b"] =
            FakeResponse::json(conversationPage({conversation(2)}, 2, 2)).after(300);
        bloc->add(GetSocialChatEvent{});
        ASSERT_TRUE(waitUntil([&] { return bloc->state().kind == Kind::Loading; }));
        spin(50);
        // The loading state already counts page 2. Storing that would make the next start skip a
        // page it never received, so the entry stays at page 1 until the answer is in.
        EXPECT_EQ((*storage->read("SocialChatBloc"))["page"], 1);
        ASSERT_TRUE(waitUntil([&] { return bloc->state().kind == Kind::Loaded; }));
        EXPECT_TRUE(waitUntil([&] {
            const auto stored = storage->read("SocialChatBloc");
            return stored && (*stored)["page"] == 2;
        }));

        // A burst of changes is written once.
        storage->writes.clear();
        for (int i = 0; i < 20; ++i)
            bloc->add(UpdateSocialChatDetail{100 + i, {}});
        // Twenty new entries, 100 to 119, and the one restored for conversation 1 make 21.
        ASSERT_TRUE(waitUntil([&] { return bloc->state().data.chatDetailCache.size() == 21; }));
        spin(50);
        // The changes are gathered and written together, so the count is 1 and not 20.
        EXPECT_EQ(storage->writes["SocialChatBloc"], 1);

        bloc->add(ResetSocialChatEvent{});
        ASSERT_TRUE(waitUntil([&] { return bloc->state().kind == Kind::Initial; }));
        // Leaves time for a gathered write that is still waiting. It must not bring the entry back
        // after the reset removed it.
        spin(50);
        EXPECT_FALSE(storage->read("SocialChatBloc").has_value());
    }

    // Unreadable stored recorder.states leave the initial state.
    const std::function<void(json &)> flaws[] = {
        [](json &j) { j.erase("chatDetailCache"); },
        [](json &j) { j["page"] = "1"; },
        [](json &j) { j["chatList"][0]["conversation_id"] = "1"; },
        [](json &j) {
            j["assignedPhoneNumbers"] = {{"abc", "0901"}};
        },
    };
    for (const auto &flaw : flaws) {
        // Works on a fresh copy, so the damages do not add up and each one is tested alone.
        json broken = stored;
        flaw(broken);
        storage->write("SocialChatBloc", broken);
        auto bloc = make();
        EXPECT_EQ(bloc->state().kind, Kind::Initial) << broken.dump();
    }
    json withoutPhones = stored;
    // The phone numbers are the exception to the missing-key rule tested above: an entry without
    // them is still restored, with no numbers. Present but malformed, as in the last of the flaws,
    // they make the entry unreadable.
    withoutPhones.erase("assignedPhoneNumbers");
    storage->write("SocialChatBloc", withoutPhones);
    auto bloc = make();
    EXPECT_EQ(bloc->state().kind, Kind::Loaded);
    EXPECT_TRUE(bloc->state().data.assignedPhoneNumbers.isEmpty());
}

} // namespace
