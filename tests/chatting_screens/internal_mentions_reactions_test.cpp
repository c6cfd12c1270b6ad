// Mentions (suggestions, completion, the badge's walk) and reactions (popup placement, toggling,
// the send-react request, the member sheet) of the internal conversation view.
#include "chat_screens_support.h"
#include "chatting/internal_chat/internal_chat_repository_imp.h"
#include "chatting/screens/internal_bubble/mentions.h"
#include "chatting/screens/internal_bubble/reactions.h"
#include "platform/http/http_client.h"
#include "support/async.h"
#include "support/fake_backend.h"
#include "support/screenshots.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QStackedWidget>
#include <QTabBar>
#include <gtest/gtest.h>

namespace zara::chatting::test {
namespace {

using zara::test::FakeBackend;
using zara::test::FakeResponse;
using zara::test::spin;
using zara::test::waitUntil;

ChatUserSuggested member(int id, const QString &name, const QString &username)
{
    ChatUserSuggested m;
    m.id = id;
    m.name = name;
    m.username = username;
    return m;
}

// Member 7 plays the viewer: the tests pass 7 to mentions::suggest, and "lan" is then missing from
// the suggestions. The order counts, because the expected lists below follow it.
const QList<ChatUserSuggested> kGroup = {
    member(7, "Lan Pham", "lan"), member(8, "Minh Tran", "minhtran"), member(9, "Hoa Le", "hoale"),
    member(10, "Tuan Vo", "anhtuan"), member(11, "Mai Do", "maido")};

// A missing list and an empty one both come out as an empty QStringList, which lets the table
// below write {} for "closed".
QStringList usernames(const std::optional<QList<ChatUserSuggested>> &users)
{
    QStringList names;
    if (users) {
        for (const auto &u : *users)
            names << u.username;
    }
    return names;
}

// Sends press and release straight to the widget with QApplication::sendEvent, so the handlers
// have run by the time this returns. What a handler starts over HTTP has not finished then, and
// the test must still wait for it.
void mentionClick(QWidget *w)
{
    const QPointF at = w->rect().center();
    const QPointF global = w->mapToGlobal(at);
    QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, {});
    QApplication::sendEvent(w, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, {});
    QApplication::sendEvent(w, &release);
}

TEST(InternalMentions, Suggestions)
{
    struct Case
    {
        const char *text;
        QStringList expected; // empty: closed
    };
    // An open list starts with "all", even when no member matches, as "@zzzz" shows. The "@" may
    // stand inside a word ("a@hoa"), while a space after the typed part or an accented letter in
    // it closes the list.
    const Case cases[] = {
        {"@", {"all", "minhtran", "hoale", "anhtuan", "maido"}},
        // "an" begins anhtuan and stands inside minhtran: both, in member order.
        {"hi @an", {"all", "minhtran", "anhtuan"}},
        {"@tr", {"all", "minhtran"}},
        {"@zzzz", {"all"}},
        {"mail me at a@hoa", {"all", "hoale"}},
        {"@hoa ", {}},
        {"@hòa", {}},
        {"no mention", {}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(usernames(mentions::suggest(c.text, kGroup, 7)), c.expected) << c.text;

    MentionSuggestions box([](double v) { return v; }, true);
    box.setSuggestions(*mentions::suggest("@", kGroup, 7));
    ASSERT_EQ(box.rows().size(), 5);
    const auto texts = [](QWidget *row) {
        QStringList list;
        for (QLabel *l : row->findChildren<QLabel *>())
            list << l->text();
        return list;
    };
    // The first row stands for the whole group and shows "@All", though its username in the list
    // is "all".
    EXPECT_TRUE(texts(box.rows()[0]).contains("Báo cho cả nhóm"));
    EXPECT_TRUE(texts(box.rows()[0]).contains("@All"));
    EXPECT_TRUE(texts(box.rows()[1]).contains("@minhtran"));
    QString picked;
    QObject::connect(&box, &MentionSuggestions::chosen, [&](const QString &u) { picked = u; });
    // Rows keep the order of the suggestions: 0 is "all", 1 "minhtran", 2 "hoale". The signal
    // carries the bare username, without "@".
    mentionClick(box.rows()[2]);
    EXPECT_EQ(picked, "hoale");
}

TEST(InternalMentions, CompletionAndIndex)
{
    // The part typed after "@" gives way to the username plus a space, and the text before it
    // stays. That space closes the mention, so with "@ho " there is nothing to complete and the
    // result is nullopt.
    EXPECT_EQ(mentions::complete("chào @ho", "hoale"), QString("chào @hoale "));
    EXPECT_EQ(mentions::complete("chào @", "all"), QString("chào @All "));
    EXPECT_FALSE(mentions::complete("chào @ho ", "hoale").has_value());

    auto text = [](const QString &content) {
        ChatDetail m;
        m.content = content;
        return m;
    };
    // Matching goes by case and does not stop at the end of the word: "hi @lanh" at 4 contains
    // "@lan" and counts, "@Lan" at 3 does not. Index 0 is there through "@all".
    const QList<ChatDetail> list = {text("@all họp nhé"), text("@All họp nhé"), text("hi @lan"),
                                    text("@Lan"),         text("hi @lanh"),     text("không")};
    EXPECT_EQ(mentions::indexesOf(list, "lan"), (QList<int>{0, 2, 4}));
}

TEST(InternalMentions, BadgeWalksNewestToOldestWithHighlight)
{
    ChatDetail m;
    m.content = "@lan";
    // Index 0 is the newest message, and the one at 1 has no mention, so positions among the
    // mentions (0, 1, 2) differ from indexes in the list (0, 2, 3).
    const QList<ChatDetail> list = {m, ChatDetail{}, m, m};
    MentionCursor cursor;
    cursor.recompute(list, "lan");
    QList<int> scrolled;
    QList<int> highlights;
    QObject::connect(&cursor, &MentionCursor::highlightChanged, [&](int i) { highlights << i; });
    // next() hands the callback the list index to scroll to; true means the view got there, and
    // only then is the message highlighted. Three calls use up the three mentions, which hides the
    // badge.
    for (int i = 0; i < 3; ++i)
        cursor.next([&](int index) {
            scrolled << index;
            return true;
        });
    EXPECT_EQ(scrolled, (QList<int>{0, 2, 3}));
    EXPECT_FALSE(cursor.badgeShown());
    EXPECT_EQ(cursor.highlighted(), 3);
    spin(1000);
    EXPECT_EQ(cursor.highlighted(), 3) << "cleared before 1.5 s";
    ASSERT_TRUE(waitUntil([&] { return cursor.highlighted() == -1; }, 2000));
    // A single -1 at the end: stepping to the next mention replaces the highlight without clearing
    // it first, and the earlier steps leave no clearing of their own behind.
    EXPECT_EQ(highlights, (QList<int>{0, 2, 3, -1}));
    // The next recompute brings the badge back from the newest.
    cursor.recompute(list, "lan");
    EXPECT_TRUE(cursor.badgeShown());
    EXPECT_EQ(cursor.cursor(), 0);
    // A list that cannot scroll highlights nothing but still advances.
    cursor.next([](int) { return false; });
    // cursor() counts mentions, not messages: 1 is the second mention, at list index 2.
    EXPECT_EQ(cursor.cursor(), 1);
    EXPECT_EQ(cursor.highlighted(), -1);
}

TEST(InternalReactions, PopupPlacementAndToggle)
{
    const QSize window(1000, 700);
    struct Case
    {
        QPoint pointer;
        QPoint expected;
    };
    // The expected positions fit a 300 x 220 box centred on the pointer and kept 8 pixels inside
    // the window. (500, 400) gives (500 - 150, 400 - 110) = (350, 290); (20, 20) would give (-130,
    // -90) and is held at (8, 8); (990, 690) is held at (1000 - 300 - 8, 700 - 220 - 8) = (692,
    // 472).
    const Case cases[] = {{{500, 400}, {350, 290}}, {{20, 20}, {8, 8}}, {{990, 690}, {692, 472}}};
    for (const Case &c : cases)
        EXPECT_EQ(reactions::popupPosition(c.pointer, window), c.expected) << c.pointer.x();

    const QList<DetailReact> start = {DetailReact{9, "Minh", {"like"}},
                                      DetailReact{7, "Lan cũ", {"love"}}};
    struct Toggle
    {
        qint64 user;
        QString code;
        QList<DetailReact> expected;
    };
    // toggled() keeps the name stored in an existing entry, so the name passed in serves only a
    // user who has no entry yet. A new code goes to the end of that user's codes; taking back the
    // last one leaves the entry with an empty list instead of removing it.
    const Toggle toggles[] = {
        {7, "like", {start[0], DetailReact{7, "Lan cũ", {"love", "like"}}}},
        {7, "love", {start[0], DetailReact{7, "Lan cũ", {}}}},
        {8, "like", {start[0], start[1], DetailReact{8, "Lan Pham", {"like"}}}},
    };
    for (const Toggle &t : toggles)
        EXPECT_EQ(reactions::toggled(start, t.user, "Lan Pham", t.code), t.expected) << t.user;
}

// Runs the real HttpClient and repository against the fake backend, so the tests can check request
// bodies as well as widgets. The backend is declared first and thus destroyed last, after the
// client and repository members that talk to it.
class InternalReactionsTest : public ::testing::Test
{
protected:
    InternalReactionsTest()
    {
        HttpClientOptions options;
        options.caCertificates = backend.caCertificates();
        http = std::make_shared<HttpClient>(options);
        repository = std::make_shared<InternalChatRepositoryImp>(
            http, [this] { return std::optional<QString>(backend.address()); });
        emote.data = {{"like", "👍"}, {"love", "❤️"}, {"haha", "😆"}};
        emote.order = {"like", "love", "haha"};
        message.id = 55;
        message.detailReacts = {DetailReact{9, "Minh Tran", {"like", "haha"}},
                                DetailReact{7, "Lan Pham", {"love", "like"}}};
    }

    // The reaction request as the conversation view hands it over the repository.
    SendEmote sendEmote()
    {
        // The closure holds its own shared_ptr, so the repository lives as long as anything that
        // keeps the closure.
        return [repository = repository](int messageId, QString code) {
            return repository->sendEmote(messageId, std::move(code));
        };
    }

    FakeBackend backend;
    std::shared_ptr<HttpClient> http;
    std::shared_ptr<InternalChatRepositoryImp> repository;
    MyEmote emote;
    ChatDetail message;
    QStringList toasts;
};

TEST_F(InternalReactionsTest, SendReactAppliesOnlyOnSuccess)
{
    struct Case
    {
        FakeResponse answer;
        bool applied;
        QString toast;
    };
    const Case cases[] = {
        {FakeResponse::json({{"success", true}, {"data", nlohmann::json::array()}}), true, {}},
        {FakeResponse::json({{"success", false}, {"errors", "Tin đã bị xoá"}}), false,
         "Tin đã bị xoá"},
        {FakeResponse::json({{"code", "boom"}}, 500), false, "Không thể thực hiện!"},
    };
    ReactionSender sender(sendEmote(), true, [this](const QString &t) { toasts << t; });
    for (const Case &c : cases) {
        backend.on("POST", "/apiv2/internal-chat/send-react", c.answer);
        toasts.clear();
        bool applied = false;
        // Requests pile up over the cases, so this count is the index of the one sent next.
        const int before = int(backend.requests().size());
        sender.send(message, "haha", [&](const ChatDetail &m, const QString &code) {
            applied = m.id == 55 && code == "haha";
        });
        ASSERT_TRUE(waitUntil([&] { return applied || !toasts.isEmpty(); }));
        EXPECT_EQ(backend.requests()[before].json(),
                  (nlohmann::json{{"id", 55}, {"react", "haha"}}));
        EXPECT_EQ(applied, c.applied);
        // value(0) yields an empty QString when nothing was shown, which matches the {} of the
        // success case.
        EXPECT_EQ(toasts.value(0), c.toast);
    }
}

TEST_F(InternalReactionsTest, MemberSheetTabsAndTakingBack)
{
    ChatStage stage({500, 360});
    bool closed = false;
    QList<QString> updates;
    auto *sheet = stage.hold(new ListMemberReact(
        message.detailReacts, unit(), unit(), emote, message,
        [&](const ChatDetail &, const QString &code) { updates << code; }, sendEmote(), 7, true,
        [this](const QString &t) { toasts << t; }));
    QObject::connect(sheet, &ListMemberReact::closeRequested, [&] { closed = true; });
    stage.show();

    QStringList tabs;
    for (int i = 0; i < sheet->tabs()->count(); ++i)
        tabs << sheet->tabs()->tabText(i);
    // After the tab for all come the codes in the order message.detailReacts first names them:
    // like, haha, love. This differs from emote.order, which has love before haha.
    EXPECT_EQ(tabs, (QStringList{"Tất cả", "👍", "😆", "❤️"}));
    zara::test::saveScreenshot(stage.window.get(), "internal_member_react_all");
    sheet->tabs()->setCurrentIndex(1);
    zara::test::saveScreenshot(stage.window.get(), "internal_member_react_like");

    // Only the own rows, in the tabs of "like" and "love", take a reaction back.
    ASSERT_EQ(sheet->removableRows().size(), 2);
    for (QWidget *row : sheet->removableRows())
        EXPECT_EQ(row->findChild<QLabel *>("RemoveHint")->text(), "Nhấn để gỡ");

    backend.on("POST", "/apiv2/internal-chat/send-react", FakeResponse::json({{"success", false}}));
    // Row 0 is the own "like". The refusal has no "errors", so a fixed text is shown, and the
    // sheet stays open with its rows: the same row is clicked again below.
    mentionClick(sheet->removableRows()[0]);
    ASSERT_TRUE(waitUntil([&] { return !toasts.isEmpty(); }));
    EXPECT_EQ(toasts, QStringList{"Thất bại"});
    EXPECT_FALSE(closed);

    backend.on("POST", "/apiv2/internal-chat/send-react", FakeResponse::json({{"success", true}}));
    mentionClick(sheet->removableRows()[0]);
    ASSERT_TRUE(waitUntil([&] { return closed; }));
    EXPECT_EQ(updates, QList<QString>{"like"});
    // The request for taking a reaction back looks just like the one for giving it: id and code,
    // with no flag for the direction.
    EXPECT_EQ(backend.requests().last().json(), (nlohmann::json{{"id", 55}, {"react", "like"}}));
}

TEST(Screenshots, InternalMentionsAndReactionPopup)
{
    ChatStage stage({520, 420});
    stage.addStretch();
    auto *box = stage.hold(new MentionSuggestions([](double v) { return v; }, true));
    box->setSuggestions(*mentions::suggest("@", kGroup, 7));
    stage.show();
    MyEmote emote;
    emote.data = {{"like", "👍"}, {"love", "❤️"}, {"haha", "😆"}, {"wow", "😮"}, {"sad", "😢"}};
    emote.order = {"like", "love", "haha", "wow", "sad"};
    auto *popup =
        new ReactionPopup(emote, stage.window->mapToGlobal(QPoint(300, 80)), stage.window.get());
    EXPECT_EQ(popup->entries().size(), 5);
    // The popup takes a global point, and its card lands at 300 - 150 = 150 across and 80 - 110 =
    // -30 down, the latter held at the margin of 8.
    EXPECT_EQ(popup->card()->pos(), QPoint(150, 8));
    zara::test::saveScreenshot(stage.window.get(), "internal_mentions_and_reactions", 100);
    QString chosen;
    QObject::connect(popup, &ReactionPopup::chosen, [&](const QString &c) { chosen = c; });
    mentionClick(popup->entries()[2]);
    EXPECT_EQ(chosen, "haha");
}

} // namespace
} // namespace zara::chatting::test
