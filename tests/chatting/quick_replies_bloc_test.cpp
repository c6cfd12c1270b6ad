// Quick replies: the approximate search on question and answer (accents, case, the match
// position rule, word search of long keywords, list order) and the state machine's load,
// search, failure, persisted form and logout.
#include "chatting/quick_replies/quick_replies_bloc.h"
#include "social_chat_fixture.h"
#include "support/state_recorder.h"

using namespace zara;
using namespace zara::chatting;
using namespace zara::test;
using nlohmann::json;
using RepliesKind = QuickRepliesKind;

namespace {

QuickReply quickReply(qint64 id, const QString &question, const QString &answer)
{
    QuickReply reply;
    reply.id = id;
    reply.question = question;
    reply.answer = answer;
    return reply;
}

// Keeps the order of the list, so comparing the ids checks both which replies were found and how
// they are sorted.
QList<qint64> quickReplyIds(const QList<QuickReply> &list)
{
    QList<qint64> ids;
    for (const auto &reply : list)
        ids.append(reply.id);
    return ids;
}

TEST(QuickRepliesSearch, FindsRepliesWhateverTheirAccentsCaseAndPosition)
{
    // Twenty characters fill positions 0 to 19, so text appended to them starts at position 20.
    // One more character, the X in reply 5, moves it to 21.
    const QString padding20 = QStringLiteral("01234567890123456789");
    // Reply 5 has the late text in the question and in the answer, because a match in either of
    // them would be enough to find it.
    const QList<QuickReply> list = {
        quickReply(1, QStringLiteral("Xin chào"), QStringLiteral("Trả lời khách hàng sớm nhất")),
        quickReply(2, QStringLiteral("Trả lời khách"), QString()),
        quickReply(3, QString(), QStringLiteral("Cảm ơn anh đã liên hệ")),
        quickReply(4, padding20 + QStringLiteral("giao hàng"), QStringLiteral("8h")),
        quickReply(5, padding20 + QStringLiteral("Xbao hanh"),
                   padding20 + QStringLiteral("Xbao hanh")),
    };
    // The long keyword has 41 characters and is searched word by word, where one word is enough:
    // reply 2 shares only "khach" and reply 4 only "hang". That word starts at position 25 in
    // reply 4, so the limit of 20 does not keep it out here.
    const struct
    {
        QString keyword;
        QList<qint64> found;
    } rows[] = {
        {QStringLiteral("tra loi"), {1, 2}}, // unaccented, lower case; list order kept
        {QStringLiteral("TRẢ LỜI"), {1, 2}},
        {QStringLiteral("cam on"), {3}},          // an empty question; the answer matches
        {QStringLiteral("giao hang"), {4}},       // exact at position 20: on the threshold
        {QStringLiteral("bao hanh"), {}},         // exact only at position 21 in both keys
        {QStringLiteral("  xin chao  "), {1}},    // trimmed
        {QStringLiteral("   "), {1, 2, 3, 4, 5}}, // spaces only: everything
        {QStringLiteral("khach hang som nhat va mot tu nua cho dai"), {1, 2, 4}}, // > 32: words
        {QStringLiteral("zzz"), {}},
    };
    for (const auto &row : rows)
        EXPECT_EQ(quickReplyIds(QuickRepliesBloc::search(list, row.keyword)), row.found)
            << row.keyword.toStdString();
}

class QuickRepliesBlocTest : public SocialChatFixture
{
protected:
    // All blocs of a test report to the same recorder, also the second one made later to check the
    // restored list.
    std::unique_ptr<QuickRepliesBloc> make()
    {
        auto bloc = std::make_unique<QuickRepliesBloc>(social);
        recorder.follow(*bloc);
        return bloc;
    }
    StateRecorder<QuickRepliesBloc> recorder;
};

TEST_F(QuickRepliesBlocTest, LoadsSearchesKeepsTheListOnFailureAndForgetsItAtLogout)
{
    auto bloc = make();
    // Making the bloc with an empty storage writes the empty list at once, which is why the entry
    // can be read here without waiting.
    EXPECT_EQ(*storage->read("QuickRepliesBloc"), json({{"quickReplyList", json::array()}}));

    bloc->add(SearchQuickRepliesEvent{QStringLiteral("x")}); // nothing loaded: nothing happens
    spin(50);
    EXPECT_TRUE(recorder.states.empty());
    // With nothing loaded, an empty keyword still ends in Loaded, whereas the keyword before it
    // gave no state at all.
    bloc->add(SearchQuickRepliesEvent{QString()});
    ASSERT_TRUE(waitUntil([&] { return bloc->state().kind == RepliesKind::Loaded; }));

    backend.on(
        "GET", "/apiv2/conversation/get-quick-replies",
        FakeResponse::json({{"success", true},
                            {"data",
                             {{{"id", 1}, {"question", "Giờ mở cửa"}, {"answer", "8h - 21h"}},
                              {{"id", 2}, {"question", "Địa chỉ"}, {"answer", "Hà Nội"}}}}}));
    bloc->add(GetQuickRepliesEvent{});
    // The kind is already Loaded from the empty search, so the size of the list is needed to tell
    // that the answer has arrived.
    ASSERT_TRUE(waitUntil([&] {
        return bloc->state().kind == RepliesKind::Loaded &&
               bloc->state().quickReplyList.size() == 2;
    }));
    EXPECT_TRUE(waitUntil([&] {
        const auto stored = storage->read("QuickRepliesBloc");
        return stored && (*stored)["quickReplyList"].size() == 2u;
    }));

    // Drops the states of the load, so that the search can be checked to emit exactly two,
    // Searching and then Searched.
    recorder.states.clear();
    // The keyword matches the answer "Hà Nội" of reply 2; its question does not contain it.
    bloc->add(SearchQuickRepliesEvent{QStringLiteral("ha noi")});
    ASSERT_TRUE(waitUntil([&] { return bloc->state().kind == RepliesKind::Searched; }));
    ASSERT_EQ(recorder.states.size(), 2u);
    EXPECT_EQ(recorder.states[0].kind, RepliesKind::Searching);
    EXPECT_EQ(quickReplyIds(bloc->state().quickReplyListSearch), (QList<qint64>{2}));

    backend.on("GET", "/apiv2/conversation/get-quick-replies", FakeResponse::empty(500));
    // A failed load changes the kind only. The two replies and the earlier search result stay, so
    // a view can go on showing them.
    bloc->add(GetQuickRepliesEvent{});
    ASSERT_TRUE(waitUntil([&] { return bloc->state().kind == RepliesKind::Error; }));
    EXPECT_EQ(bloc->state().quickReplyList.size(), 2);
    EXPECT_EQ(quickReplyIds(bloc->state().quickReplyListSearch), (QList<qint64>{2}));

    {
        // A second bloc made from the same storage sees what was kept: the two replies survived
        // the failed load, while the search result is not stored and starts empty.
        auto restored = make();
        EXPECT_EQ(restored->state().kind, RepliesKind::Loaded);
        EXPECT_EQ(restored->state().quickReplyList.size(), 2);
        EXPECT_TRUE(restored->state().quickReplyListSearch.isEmpty());
    }

    bloc->add(ResetQuickRepliesEvent{});
    ASSERT_TRUE(waitUntil([&] { return bloc->state().kind == RepliesKind::Initial; }));
    // Leaves time for a late write. The entry has to be gone altogether, not replaced by the empty
    // list that a new bloc writes.
    spin(50);
    EXPECT_FALSE(storage->read("QuickRepliesBloc").has_value());
}

TEST_F(QuickRepliesBlocTest, UnreadableStoredListsLeaveTheInitialState)
{
    // The last entry is a proper list whose id is a text instead of a number; one such reply makes
    // the whole list unreadable.
    const json stored[] = {
        json::object(),
        {{"quickReplyList", "not a list"}},
        {{"quickReplyList", {{{"id", "1"}}}}},
    };
    for (const auto &value : stored) {
        storage->write("QuickRepliesBloc", value);
        auto bloc = make();
        EXPECT_EQ(bloc->state().kind, RepliesKind::Initial) << value.dump();
        // The unreadable entry is overwritten with an empty list during construction, so it is not
        // met again at the next start.
        EXPECT_EQ(*storage->read("QuickRepliesBloc"), json({{"quickReplyList", json::array()}}));
    }
}

} // namespace
