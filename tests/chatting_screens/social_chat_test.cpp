// The social chat tab against the fake backend: the list's loads, paging, searches and reloads,
// the forms strip and the group chip, the filter sheet, live messages through the one live-event
// controller, openings and their guards, and leaving the tab.
#include "chatting/screens/internal/internal_chat_desktop.h"
#include "chatting/screens/internal/internal_chat_detail.h"
#include "chatting/screens/social/social_chat.h"
#include "chatting/screens/social/social_chat_desktop.h"
#include "chatting/screens/social/social_chat_groups.h"
#include "chatting/social_chat/social_chat_bloc.h"
#include "chatting/social_chat/social_chat_calls.h"
#include "chatting/social_chat/social_chat_repository_imp.h"
#include "internal_chat_support.h"
#include "support/screenshots.h"
#include "ui/lists/lazy_list_view.h"
#include "ui/navigation/navigator.h"
#include "ui/navigation/route.h"
#include "ui/text_fields/search_text_field.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QStackedWidget>
#include <QToolButton>

using namespace zara::chatting;
using namespace zara::chatting::test;
using zara::test::FakeResponse;
using zara::test::spin;
using zara::test::waitUntil;

namespace {

// updated_at_timestamp falls as the id rises, so a run of rising ids is already newest first: id 1
// gets 1764999999 and id 40 gets 1764999960. unread_count cycles 1, 2, 0 for ids 1, 2, 3, so a
// list mixes rows with and without unread messages.
json conversationJson(int id, const char *name, const char *last = "")
{
    return {{"conversation_id", id},      {"display_name", name},
            {"unread_count", id % 3},     {"last_message", last},
            {"created_at", "2026-12-01"}, {"updated_at_timestamp", 1765000000 - id}};
}

// Both ends are included: (1, 40) gives 40 rows, (41, 50) gives 10 and (90, 91) gives 2. The tests
// tell the first page, the second page and a search result apart by these counts.
json conversationRange(int from, int to)
{
    json list = json::array();
    for (int id = from; id <= to; ++id)
        list.push_back(conversationJson(id, "Khách hàng", "Xin chào shop"));
    return list;
}

// The total stays 100 whatever the list holds; only totalPage varies with the caller, so that is
// the number the paging tests lean on.
json page(json list, int totalPage)
{
    return {{"meta", {{"total", 100}, {"totalPage", totalPage}}}, {"data", std::move(list)}};
}

class SocialChatTest : public InternalChatTest
{
protected:
    // All answers are registered before the bloc and the live controller are built, so a request
    // made at any moment of a mount finds its answer waiting.
    SocialChatTest()
    {
        // The options lambda is called on the spot and its result goes to the client, while the
        // address lambda is handed over as a function that reads the backend through the fixture.
        social = std::make_shared<SocialChatRepositoryImp>(
            std::make_shared<zara::HttpClient>([this] {
                zara::HttpClientOptions options;
                options.caCertificates = backend.caCertificates();
                options.receiveTimeout = std::chrono::seconds(10);
                return options;
            }()),
            [this] { return std::optional<QString>(backend.address()); });
        // The order matters: "open" is the default form the filter sheet names at first, and
        // "closed" is the second chip, which the paging test clicks by index 1.
        backend.on("GET", "/apiv2/conversation/get-forms",
                   FakeResponse::json(
                       {{"success", true},
                        {"data",
                         {{{"form", "open"}, {"label", "Đang mở"}, {"is_default", true}},
                          {{"form", "closed"}, {"label", "Đã đóng"}, {"is_default", false}}}}}));
        // A braced list of pairs that each start with a string becomes a JSON object, so data is a
        // map from type id to name here, not an array as in the forms and groups.
        backend.on(
            "GET", "/apiv2/conversation/get-types",
            FakeResponse::json({{"success", true}, {"data", {{"1", "Zalo"}, {"2", "Facebook"}}}}));
        // Two of the three names contain "hàng" in different case and "Kho" does not, which is
        // what the group filter test needs. The counters are strings, not numbers.
        backend.on("GET", "/apiv2/chat-group",
                   FakeResponse::json(
                       {{"success", true},
                        {"data",
                         {{{"id", 5},
                           {"name", "Bán Hàng"},
                           {"stat", {{"total_count", "12"}, {"total_not_replied", "3"}}}},
                          {{"id", 6},
                           {"name", "Kho"},
                           {"stat", {{"total_count", "4"}, {"total_not_replied", "1"}}}},
                          {{"id", 7},
                           {"name", "hàng mới"},
                           {"stat", {{"total_count", "2"}, {"total_not_replied", "0"}}}}}}}));
        // The search check comes first, so a query that names sender_name at all, even with an
        // empty value, gets rows 90 and 91 and a totalPage of 3, whatever page it asks for. Only
        // without that name does page=2 choose between rows 41 to 50 and rows 1 to 40.
        backend.on("GET", "/apiv2/v2/conversation", [this](const zara::test::CapturedRequest &r) {
            const QString query = QString::fromLatin1(r.rawQuery);
            if (query.contains(QStringLiteral("sender_name")))
                return FakeResponse::json(page(conversationRange(90, 91), 3));
            const bool second = query.contains(QStringLiteral("page=2"));
            return FakeResponse::json(
                page(second ? conversationRange(41, 50) : conversationRange(1, 40), pages));
        });
        // An id of 404 is answered with an empty 500, which gives the openings test its failed
        // fetch. Any other id gets conversation 5, so a test can't learn from this answer which id
        // was asked for.
        backend.on("GET", "/apiv2/conversation/info", [](const zara::test::CapturedRequest &r) {
            return QString::fromLatin1(r.rawQuery).contains(QStringLiteral("=404"))
                       ? FakeResponse::empty(500)
                       : FakeResponse::json(conversationJson(5, "Lan"));
        });
        // The controller is built on this very shell and bloc. A test that replaces either one
        // must build a new controller too, or live events would still go to the old objects.
        socialChats = std::make_shared<SocialChatBloc>(social);
        live = std::make_shared<ChatLiveController>(shell, chats, socialChats);
    }

    // Reads the members at the moment of the call, so a widget mounted after a test has replaced
    // live or socialChats gets the new ones.
    SocialChatDeps socialDeps() const
    {
        return {live, socialChats, RepositorySocialChatCalls::over(social)};
    }

    // Counts requests since the last backend.clearRequests(), so a test clears the record just
    // before the step whose requests it wants to count.
    QStringList listQueries() const { return queriesTo(QStringLiteral("/apiv2/v2/conversation")); }

    // Returns once the first 40 rows, the groups and the forms are in, so that start-up requests
    // don't mix with those a test counts later. It uses EXPECT because gtest's ASSERT macros need
    // a function returning void; after a timeout the test therefore goes on with a tab that is not
    // fully loaded.
    SocialChatting *mountTab(ChatStage &stage)
    {
        auto *tab =
            stage.hold(new SocialChatting(socialDeps(), deps(), nullptr, {}, stage.window.get()));
        stage.show();
        EXPECT_TRUE(waitUntil([&] {
            return tab->desktop() && tab->desktop()->listScreen() &&
                   tab->desktop()->listScreen()->rows().size() == 40 &&
                   !socialChats->state().data.groups.isEmpty() &&
                   !socialChats->state().data.forms.isEmpty();
        }));
        return tab;
    }

    // Read through the fixture each time the list is asked for. With 2, the ten rows of page 2 are
    // the last ones, so the end of the list is reached at 50 rows.
    int pages = 2;
    std::shared_ptr<SocialChatRepositoryImp> social;
    std::shared_ptr<SocialChatBloc> socialChats;
};

// The controller's tests vary userId and from, either of which can make the message the user's
// own. The sender name, content, conversation id and object are what the notification is later
// checked against.
zara::SocialChatModel socialLive(qint64 userId, qint64 from, int conversationId)
{
    zara::SocialChatModel model;
    model.eventName = QStringLiteral("message");
    model.userId = userId;
    model.data.object = QStringLiteral("CHAT");
    model.data.from = from;
    model.data.data.conversationId = conversationId;
    model.data.data.senderName = "Khách Lan";
    model.data.data.content = "Cho hỏi giá";
    return model;
}

// The last route is the one on top. An empty stack gives null, which the qobject_cast in the
// openings test takes without harm.
QWidget *socialTopView(zara::Navigator *navigator)
{
    return navigator->routes().empty() ? nullptr : navigator->routes().back()->view();
}

} // namespace

TEST_F(SocialChatTest, TabLoadsPagesSearchesAndReloadsThenAsksForGroups)
{
    ChatStage stage({1200, 700});
    SocialChatting *tab = mountTab(stage);
    SocialChat *list = tab->desktop()->listScreen();
    EXPECT_FALSE(queriesTo(QStringLiteral("/apiv2/conversation/get-types")).isEmpty());
    EXPECT_EQ(list->groupName()->text(), QStringLiteral("Tất cả"));

    // The forms strip marks the current form once one is chosen.
    auto checkedForms = [&] {
        // Gathers every checked chip rather than looking at one, so comparing with a single-name
        // list also proves that the other chip has been unchecked.
        QStringList checked;
        for (QToolButton *chip : list->formChips())
            if (chip->isChecked())
                checked << chip->text();
        return checked;
    };
    // mountTab waits for the forms in the bloc's state, not for their chips, so the strip is
    // awaited here before a chip is taken by index.
    ASSERT_TRUE(waitUntil([&] { return list->formChips().size() == 2; }));
    list->formChips()[1]->click();
    // The backend gives the same 40 rows for both forms, so the row count alone can't show the
    // change; the checked chip does, and the query below proves the form was sent.
    ASSERT_TRUE(waitUntil([&] {
        return checkedForms() == QStringList{QStringLiteral("Đã đóng")} &&
               list->rows().size() == 40;
    }));
    EXPECT_TRUE(listQueries().last().contains(QStringLiteral("form=closed")));
    // Lets late requests from the form change land before the record is cleared; a straggler would
    // spoil the count of one below.
    spin(100);

    // Scrolling near the end asks for the next page; at the very end of the last page the group
    // chip slides away, and any move up brings it back.
    backend.clearRequests();
    list->list()->setScrollOffset(10);
    ASSERT_TRUE(waitUntil([&] { return list->rows().size() == 50; }));
    // Rows went from 40 to 50 with one request, so the scroll did not ask for page 2 twice.
    EXPECT_EQ(listQueries().size(), 1) << listQueries().join(u' ').toStdString();
    EXPECT_TRUE(listQueries().first().contains(QStringLiteral("page=2")));
    EXPECT_FALSE(list->atEnd());
    list->list()->setScrollOffset(list->list()->maxScrollOffset());
    EXPECT_TRUE(list->atEnd());
    // A single step back from the maximum is enough: the end has no tolerance.
    list->list()->setScrollOffset(list->list()->maxScrollOffset() - 1);
    EXPECT_FALSE(list->atEnd());

    // Typing filters locally; Enter searches the server once with the trimmed text.
    backend.clearRequests();
    list->searchBox()->lineEdit()->setText(QStringLiteral("  Lan "));
    // That no request is sent can only be checked by giving one time to appear, hence a fixed spin
    // and not a wait on a condition.
    spin(200);
    EXPECT_TRUE(listQueries().isEmpty()) << listQueries().join(u' ').toStdString();
    list->search(list->searchBox()->text());
    ASSERT_TRUE(waitUntil([&] { return list->rows().size() == 2; }));
    ASSERT_EQ(listQueries().size(), 1);
    // The parameter may stand in the middle or at the end of the query. Both forms pin the end of
    // the value, so "Lan" followed by an encoded blank would fail where a plain contains would
    // pass.
    EXPECT_TRUE(listQueries().first().contains(QStringLiteral("sender_name=Lan&")) ||
                listQueries().first().endsWith(QStringLiteral("sender_name=Lan")));

    // A reload runs the search again, then asks for the group counters.
    backend.clearRequests();
    list->refresh();
    // The groups are asked for after the list, so once their request is on record the list's
    // request is too, and the order can be read.
    ASSERT_TRUE(
        waitUntil([&] { return !queriesTo(QStringLiteral("/apiv2/chat-group")).isEmpty(); }));
    QStringList order =
        pathsAmong({QStringLiteral("/apiv2/v2/conversation"), QStringLiteral("/apiv2/chat-group")});
    ASSERT_EQ(order.size(), 2);
    EXPECT_TRUE(order[0].contains(QStringLiteral("sender_name=Lan")));

    // Cleared search; a plain reload awaits the list before the groups.
    list->search(QString());
    // At least 40, not exactly: with two pages the list may already have gone on to 50 rows.
    ASSERT_TRUE(waitUntil([&] { return list->rows().size() >= 40; }));
    spin(100);
    backend.clearRequests();
    list->refresh();
    ASSERT_TRUE(
        waitUntil([&] { return !queriesTo(QStringLiteral("/apiv2/chat-group")).isEmpty(); }));
    order =
        pathsAmong({QStringLiteral("/apiv2/v2/conversation"), QStringLiteral("/apiv2/chat-group")});
    ASSERT_EQ(order.size(), 2);
    EXPECT_TRUE(order[0].startsWith(QStringLiteral("/apiv2/v2/conversation?")));
    // A cleared search leaves the parameter out altogether, unlike the request after leaving the
    // tab, which sends it empty.
    EXPECT_FALSE(order[0].contains(QStringLiteral("sender_name")));
}

TEST_F(SocialChatTest, PanesFollowTheWindowWidthAndPickingSwitchesInPlace)
{
    ChatStage stage({1200, 700});
    SocialChatting *tab = mountTab(stage);
    SocialChat *list = tab->desktop()->listScreen();
    EXPECT_FALSE(list->singlePane());
    EXPECT_EQ(list->conversationPane()->currentWidget(), list->welcomeView());
    list->choose(list->rows()[0]);
    EXPECT_EQ(list->conversationView(), list->conversationPane()->currentWidget());
    // rows()[0] is conversation 1, and the shell has recorded that one page and no other.
    EXPECT_EQ(shell->socialPages, QList<int>{1});

    // The switch lies between 717 and 719. The expected values alternate, starting from two panes
    // at 1200, so every resize has to change the layout and none can pass on what the step before
    // left behind.
    const struct
    {
        int width;
        bool single;
    } widths[] = {{717, true}, {719, false}, {500, true}, {1200, false}};
    for (const auto &w : widths) {
        SCOPED_TRACE(w.width);
        stage.window->resize(w.width, 700);
        spin(50);
        EXPECT_EQ(list->singlePane(), w.single);
        EXPECT_EQ(list->conversationPane()->isVisible(), !w.single);
    }
    // One pane: a pick opens the conversation as a page of the tab.
    stage.window->resize(500, 700);
    spin(50);
    list->choose(list->rows()[1]);
    // Two routes are the tab's own root and the conversation above it.
    ASSERT_TRUE(waitUntil([&] { return tab->navigator()->routes().size() == 2u; }));
    EXPECT_EQ(socialTopView(tab->navigator())->objectName(), QStringLiteral("socialPage"));
}

TEST_F(SocialChatTest, FilterSheetSendsOneEventPerActionAndFiltersGroupsInLowerCase)
{
    ChatStage stage({1200, 700});
    // The tab is mounted for its loads: it fills the bloc that the sheet, in a window of its own,
    // shares through socialDeps().
    SocialChatting *tab = mountTab(stage);
    ChatStage sheetStage({560, 600});
    auto *sheet = sheetStage.hold(
        new SocialChatGroups(socialDeps(), unit(), unit(), sheetStage.window.get()));
    sheetStage.show();
    Q_UNUSED(tab);
    EXPECT_TRUE(sheet->groupPicker()->box()->text().isEmpty());
    EXPECT_EQ(sheet->groupPicker()->box()->placeholderText(), QStringLiteral("Vui lòng chọn"));
    EXPECT_EQ(sheet->formLabel()->text(), QStringLiteral("Đang mở"));

    // The choices the state machine was told of, in order.
    QList<SocialChatKind> choices;
    // The listener writes to choices by reference. As the later declaration, recorder is destroyed
    // first when the test ends.
    QObject recorder;
    socialChats->listen(&recorder, [&](const SocialChatState &state) {
        using K = SocialChatKind;
        // Loads and other changes pass through the same listener, so only the four kinds that
        // stand for a user's choice are kept.
        if (state.kind == K::UnreadTicked || state.kind == K::NotReplyTicked ||
            state.kind == K::TypeChosen || state.kind == K::GroupChosen)
            choices << state.kind;
    });
    // Unread goes on and off again, then not-replied goes on: three clicks, three events, and a
    // final state with only not-replied set. Waiting for the last of them means the two before
    // have been handled.
    sheet->unreadBox()->click();
    sheet->unreadBox()->click();
    sheet->notRepliedBox()->click();
    ASSERT_TRUE(waitUntil([&] { return socialChats->state().data.isNotReplied; }));
    EXPECT_FALSE(socialChats->state().data.isUnread);
    EXPECT_TRUE(sheet->notRepliedBox()->isChecked());
    EXPECT_FALSE(sheet->unreadBox()->isChecked());
    // Gives a second event for the same click time to show up before the exact list is compared.
    spin(300);
    using K = SocialChatKind;
    EXPECT_EQ(choices, (QList<K>{K::UnreadTicked, K::UnreadTicked, K::NotReplyTicked}));

    choices.clear();
    // Emits the combo box's signal as a user's pick would, without moving its current index. Entry
    // 0 stands for no type, so entry 2 is type "2" and entry 0 clears the choice again.
    sheet->typeSelector()->activated(2);
    ASSERT_TRUE(waitUntil([&] { return socialChats->state().data.currentType.has_value(); }));
    EXPECT_EQ(*socialChats->state().data.currentType, QStringLiteral("2"));
    sheet->typeSelector()->activated(0);
    ASSERT_TRUE(waitUntil([&] { return !socialChats->state().data.currentType.has_value(); }));
    EXPECT_EQ(sheet->typeSelector()->currentIndex(), 0);
    EXPECT_EQ(choices, (QList<K>{K::TypeChosen, K::TypeChosen}));

    // Upper and lower case alike; nothing found says so.
    SearchableDropdown *picker = sheet->groupPicker();
    picker->box()->setFocus();
    // The accented capital must fold as well: "hà" is found in "bán hàng" and "hàng mới" but not
    // in "kho", so two of the three groups remain.
    picker->box()->setText(QStringLiteral("HÀ"));
    picker->showDropdown();
    ASSERT_TRUE(picker->unfolded());
    QStringList names;
    for (const auto &group : picker->entries())
        names << group.name;
    EXPECT_EQ(names, (QStringList{QStringLiteral("Bán Hàng"), QStringLiteral("hàng mới")}));
    choices.clear();
    // The index counts within the filtered entries: 1 is "hàng mới" with id 7, whereas in the full
    // list it would be "Kho" with id 6.
    picker->pick(1);
    ASSERT_TRUE(waitUntil([&] { return socialChats->state().data.currentGroup.id == 7; }));
    EXPECT_EQ(picker->box()->text(), QStringLiteral("hàng mới"));
    EXPECT_FALSE(picker->isOpen());
    spin(300);
    EXPECT_EQ(choices, QList<K>{K::GroupChosen});
    picker->box()->setText(QStringLiteral("zz"));
    picker->showDropdown();
    ASSERT_TRUE(picker->unfolded());
    // With no match the dropdown still unfolds, and its first row carries the notice.
    EXPECT_EQ(picker->unfolded()->item(0)->text(), QStringLiteral("Không tìm thấy thông tin"));
}

TEST_F(SocialChatTest, OneLiveMessageRefreshesAndNotifiesOnceWhateverListsAreMounted)
{
    ChatStage stage({1200, 700});
    SocialChatting *tab = mountTab(stage);
    // A second list, as the Home panel mounts one.
    auto *panel = stage.hold(new SocialChat(socialDeps(), unit(), unit(), stage.window.get()));
    Q_UNUSED(tab);
    Q_UNUSED(panel);
    spin(200);

    backend.clearRequests();
    // Neither userId nor from is 42, the id both accepted messages below carry in one of the two
    // places, so this message must cause no request and no notification.
    shell->live(chat_live::SocialMessage{socialLive(7, 8, 5)});
    spin(300);
    EXPECT_TRUE(shell->shown.isEmpty());
    EXPECT_TRUE(listQueries().isEmpty());

    // The first message matches by userId and the second by from, so either one alone is enough.
    // With two lists mounted, handling the message in each list would double the counts; they must
    // stay at one.
    for (const auto &message : {socialLive(42, 8, 5), socialLive(7, 42, 5)}) {
        shell->shown.clear();
        backend.clearRequests();
        shell->live(chat_live::SocialMessage{message});
        ASSERT_TRUE(
            waitUntil([&] { return !queriesTo(QStringLiteral("/apiv2/chat-group")).isEmpty(); }));
        // The wait ends at the first group request; this extra time would let a second round show
        // itself.
        spin(200);
        EXPECT_EQ(listQueries().size(), 1);
        EXPECT_EQ(queriesTo(QStringLiteral("/apiv2/chat-group")).size(), 1);
        ASSERT_EQ(shell->shown.size(), 1);
        EXPECT_EQ(shell->shown[0].title, QStringLiteral("Khách Lan"));
        EXPECT_EQ(shell->shown[0].body, QStringLiteral("Cho hỏi giá"));
        EXPECT_EQ(shell->shown[0].id, 5);
        EXPECT_EQ(shell->shown[0].kind, QStringLiteral("CHAT"));
    }
}

TEST_F(SocialChatTest, OpeningsFollowTheirGuardsAndOnlyTheSocialTabOpensSocialOnes)
{
    // Conversation 3 needs its info and an empty message page, because the start-up case really
    // opens the internal conversation inside the social tab.
    backend.on("GET", "/apiv2/internal-chat/info", FakeResponse::json(chatJson(3, "Ops")));
    backend.on("GET", "/apiv2/internal-chat/details",
               FakeResponse::json(messagePage(json::array(), false)));
    // setUp runs on a new shell before the tab is mounted and act runs after. A {} in place of
    // setUp is an empty std::function, which must not be called, hence the check in the loop.
    const struct
    {
        const char *name;
        std::function<void(RecordingChatShell &)> setUp;
        std::function<void(RecordingChatShell &)> act;
        QList<int> socialPages;
        bool internalInSocialTab;
    } cases[] = {
        {"bus opening", {}, [](auto &s) { s.open(chat_openings::Social{5}); }, {5}, false},
        {"notification click",
         {},
         [](auto &s) { s.open(chat_openings::SocialFromNotification{5}); },
         {5},
         false},
        {"conversation on screen",
         [](auto &s) { s.currentSocial = 5; },
         [](auto &s) { s.open(chat_openings::SocialFromNotification{5}); },
         {},
         false},
        {"no social right",
         [](auto &s) { s.rights.social = false; },
         [](auto &s) { s.open(chat_openings::Social{5}); },
         {},
         false},
        {"failed fetch", {}, [](auto &s) { s.open(chat_openings::Social{404}); }, {}, false},
        {"internal opening is the internal tab's",
         {},
         [](auto &s) { s.open(chat_openings::Internal{3}); },
         {},
         false},
        {"start-up ids: the internal one wins",
         [](auto &s) {
             // Internal id 3 and social id 5 are both pending before the tab exists. Only the
             // internal conversation opens, so no social page is expected.
             s.startIds = {3, 5};
         },
         [](auto &) {},
         {},
         true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a new shell, bloc and controller, in that order because the controller
        // takes the other two. Pages recorded or rights withdrawn in one case can't reach the
        // next.
        shell = std::make_shared<RecordingChatShell>();
        socialChats = std::make_shared<SocialChatBloc>(social);
        live = std::make_shared<ChatLiveController>(shell, chats, socialChats);
        if (c.setUp)
            c.setUp(*shell);
        ChatStage stage({1200, 700});
        SocialChatting *tab = mountTab(stage);
        c.act(*shell);
        // Several cases expect nothing to happen, so there is no condition to wait for.
        spin(400);
        EXPECT_EQ(shell->socialPages, c.socialPages);
        // An accepted opening adds a route above the tab's root even at 1200 wide, so the count is
        // 2; a refused or failed one leaves the root alone.
        EXPECT_EQ(tab->navigator()->routes().size(),
                  c.socialPages.isEmpty() && !c.internalInSocialTab ? 1u : 2u);
        EXPECT_EQ(qobject_cast<InternalChatDetail *>(socialTopView(tab->navigator())) != nullptr,
                  c.internalInSocialTab);
        // Both ids must read -1 in every case. After the start-up case this means the social id
        // that lost was used up too and can't open later.
        EXPECT_EQ(shell->startIds.internalChatId, -1);
        EXPECT_EQ(shell->startIds.socialChatId, -1);
    }
}

TEST_F(SocialChatTest, LeavingTheTabDropsTheRunningSearches)
{
    ChatStage stage({1200, 700});
    SocialChatting *tab = mountTab(stage);
    tab->desktop()->listScreen()->search(QStringLiteral("Lan"));
    // The search answer reports three pages, so there is still a next page to ask for when the tab
    // goes.
    ASSERT_TRUE(waitUntil([&] { return tab->desktop()->listScreen()->rows().size() == 2; }));
    backend.clearRequests();
    // The fixture still holds the bloc, so it outlives the tab and can send the request awaited
    // below.
    delete tab;
    // The next page of the search, with no sender name.
    ASSERT_TRUE(waitUntil([&] { return !listQueries().isEmpty(); }));
    EXPECT_TRUE(listQueries().first().contains(QStringLiteral("sender_name=&")) ||
                listQueries().first().endsWith(QStringLiteral("sender_name=")));
}

// The screenshot run's fixture: the tab's world without a test body of its own.
class SocialChatScreens final : public SocialChatTest
{
public:
    // gtest's Test class is abstract without a body. As the object is made by hand, gtest calls
    // neither SetUp nor TearDown on it; only constructors and destructors run.
    void TestBody() override {}
    void run();
};

TEST(Screenshots, SocialChatTab)
{
    SocialChatScreens screens;
    screens.run();
}

void SocialChatScreens::run()
{
    for (const int width : {500, 1200}) {
        // A fresh list: the tab left before drops its search.
        socialChats = std::make_shared<SocialChatBloc>(social);
        // The controller is tied to the bloc it was given, so it is replaced along with it.
        live = std::make_shared<ChatLiveController>(shell, chats, socialChats);
        ChatStage stage({width, 720});
        SocialChatting *tab = mountTab(stage);
        SocialChat *list = tab->desktop()->listScreen();
        // At 500 there is one pane, and a pick would open a page over the list that the picture is
        // meant to show.
        if (width > 500)
            list->choose(list->rows()[2]);
        spin(200);
        zara::test::saveScreenshot(stage.window.get(), QStringLiteral("social_chat_%1").arg(width));
    }
    // The sheet reads the bloc left by the 1200 pass, which already holds the loaded groups and
    // forms.
    ChatStage stage({560, 420});
    auto *sheet =
        stage.hold(new SocialChatGroups(socialDeps(), unit(), unit(), stage.window.get()));
    stage.show();
    socialChats->add(ChooseTypeSocialChatEvent{QStringLiteral("1")});
    // The event goes straight to the bloc, so the picture is taken only once the selector has
    // followed it to entry 1.
    ASSERT_TRUE(waitUntil([&] { return sheet->typeSelector()->currentIndex() == 1; }));
    spin(100);
    zara::test::saveScreenshot(stage.window.get(), QStringLiteral("social_chat_filter_sheet"));
}
