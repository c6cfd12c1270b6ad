// The forward picker over the shared internal chat machine and the fake backend: the rows,
// narrowing without diacritics, the forward request and its toasts, the empty view, and the
// blank page of a narrow window.
#include "chat_screens_support.h"
#include "chatting/internal_chat/internal_chat_bloc.h"
#include "chatting/internal_chat/internal_chat_calls.h"
#include "chatting/internal_chat/internal_chat_repository_imp.h"
#include "chatting/screens/forward/list_grounds_forward_chat.h"
#include "chatting/screens/internal/chat_creating.h"
#include "chatting/screens/internal/internal_chat_deps.h"
#include "platform/http/http_client.h"
#include "platform/state_storage.h"
#include "support/async.h"
#include "support/fake_backend.h"
#include "support/screenshots.h"
#include "ui/motion/pull_to_refresh.h"
#include "ui/navigation/navigator.h"
#include "ui/navigation/page_route.h"
#include "ui/text/plain_label.h"
#include "ui/ui_test_support.h"

#include <QApplication>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <gtest/gtest.h>

namespace zara::chatting::test {
namespace {

using nlohmann::json;
using zara::test::click;
using zara::test::FakeBackend;
using zara::test::FakeResponse;
using zara::test::saveScreenshot;
using zara::test::spin;
using zara::test::waitUntil;

// Builds one conversation row in the JSON shape the list endpoint returns. The unread count is
// fixed at 0, and `last` is empty unless a test cares about the last message.
json chat(int id, const char *name, const char *last = "")
{
    return {{"internal_chat_id", id}, {"name", name}, {"unread_count", 0}, {"last_message", last}};
}

// The repository, HTTP client and bloc are the real ones; only the server behind them is fake. A
// test can therefore check both what the page shows and the exact request that reached the
// backend.
class ForwardTest : public ::testing::Test
{
protected:
    ForwardTest()
    {
        // Installed before the repository and the bloc are built and removed in the destructor, so
        // nothing stored in one test is seen by the next.
        StateStorage::setGlobal(std::make_shared<MemoryStateStorage>());
        HttpClientOptions options;
        // The client needs the fake backend's own CA certificates to verify it, since a system
        // store would not hold them.
        options.caCertificates = backend.caCertificates();
        options.receiveTimeout = std::chrono::seconds(10);
        repository = std::make_shared<InternalChatRepositoryImp>(
            std::make_shared<HttpClient>(options),
            [this] { return std::optional<QString>(backend.address()); });
        chats = std::make_shared<InternalChatBloc>(repository);
        // A process-wide switch. It must be on before the first push, and the destructor turns it
        // off again so that tests outside this fixture keep their animations.
        Navigator::setInstantTransitions(true);
        Navigator::Options navigation;
        // Routes the navigator has to generate by itself all become this plain label. The picker
        // does not pass through here, because open() pushes a ready PageRoute.
        navigation.onGenerateRoute = [](const RouteSettings &) {
            return new PageRoute(new PlainLabel(QStringLiteral("Conversation")));
        };
        navigator = stage.hold(new Navigator(navigation));
        stage.show();
        spin(20);
    }
    ~ForwardTest() override
    {
        Navigator::setInstantTransitions(false);
        // The navigator goes first, and its pages with it, while the bloc they listen to is still
        // alive. The bloc follows, and the global storage is taken away last.
        delete navigator;
        chats.reset();
        StateStorage::setGlobal(nullptr);
    }

    // Brings the shared bloc to Loaded before a page is opened. It returns void because
    // ASSERT_TRUE needs that, and a failed assertion leaves only this helper, not the calling
    // test. Call it once per test: on a second call the old Loaded state could end the wait before
    // the new answer is in.
    void loadChats(const json &list)
    {
        // The answers are registered before the event is added, since the request may go out as
        // soon as the event is handled. A totalPage of 1 makes the given list complete, whatever
        // its length.
        backend.on("GET", "/apiv2/internal-chat",
                   FakeResponse::json(
                       {{"meta", {{"total", list.size()}, {"totalPage", 1}}}, {"data", list}}));
        backend.on("GET", "/apiv2/internal-chat/get-users",
                   FakeResponse::json({{"success", true}, {"data", json::array()}}));
        chats->add(GetInternalChatEvent{});
        ASSERT_TRUE(waitUntil([&] { return chats->state().kind == InternalChatKind::Loaded; }))
            << int(chats->state().kind) << chats->state().errorText().toStdString();
    }

    ListGroundsForwardChat *open()
    {
        // The lambda holds its own shared pointer to the repository, so a forward still under way
        // does not depend on the fixture's member.
        auto forward = [repository = repository](int messageId, int fromChatId, int toChatId) {
            return repository->forwardChat(messageId, fromChatId, toChatId);
        };
        // Toasts and requests for the creating sheet are only recorded in the fixture, where the
        // tests read them, so this variant shows neither.
        ListGroundsForwardChat::Deps deps{forward, chats,
                                          [this](const QString &text, bool) { toasts << text; },
                                          [this](QWidget *context) { creatingOver << context; }};
        return open(std::move(deps));
    }
    ListGroundsForwardChat *open(ListGroundsForwardChat::Deps deps)
    {
        // The message 501 of conversation 4 is what gets forwarded; the same two numbers must come
        // back in the request body that the first test checks.
        auto *page = new ListGroundsForwardChat(deps, 501, 4, stage.window.get());
        auto pushing = navigator->push(new PageRoute(page));
        // push() returns a coroutine that a plain test function cannot co_await, so it is
        // connected to a callback that ignores the result. The spin after it gives the page time
        // to appear.
        QCoro::connect(std::move(pushing), navigator, [](const QVariant &) {});
        spin(60);
        return page;
    }

    static QStringList names(const QList<ChatInfo> &list)
    {
        QStringList found;
        for (const ChatInfo &chat : list)
            found << chat.name;
        return found;
    }

    // Members are destroyed in reverse order, so the stage and the backend outlast the repository,
    // whose address callback reads `backend`.
    ChatStage stage{{800, 700}};
    FakeBackend backend;
    std::shared_ptr<InternalChatRepositoryImp> repository;
    std::shared_ptr<InternalChatBloc> chats;
    Navigator *navigator = nullptr;
    QStringList toasts;
    QList<QWidget *> creatingOver;
};

TEST_F(ForwardTest, ARowForwardsTheMessageToastsAndCloses)
{
    loadChats(json::array(
        {chat(7, "Phòng Kế toán", "hẹn 9h"), chat(8, "Nhóm Hà Nội"), chat(9, "Ban giám đốc")}));
    // Closing the page destroys it. The QPointer then turns null, which the loop below uses to
    // know that it has to open a new one.
    QPointer<ListGroundsForwardChat> page = open();
    ASSERT_TRUE(page->contentShown());
    EXPECT_EQ(names(page->shownChats()),
              (QStringList{"Phòng Kế toán", "Nhóm Hà Nội", "Ban giám đốc"}));

    // Typing narrows the loaded conversations at once, without regard to diacritics.
    page->searchField()->setText(QStringLiteral("ha noi"));
    EXPECT_EQ(names(page->shownChats()), QStringList{"Nhóm Hà Nội"});
    page->searchField()->setText(QStringLiteral("ke toan"));
    EXPECT_EQ(names(page->shownChats()), QStringList{"Phòng Kế toán"});
    page->searchField()->clear();
    saveScreenshot(stage.window.get(), QStringLiteral("chat_forward_picker"));

    // The first round uses the page left open by the search checks; the second finds `page` null
    // and opens another.
    const struct
    {
        bool success;
        const char *toast;
    } cases[] = {{true, "Thành công"}, {false, "Thất bại"}};
    for (const auto &c : cases) {
        if (!page)
            page = open();
        // Counted after the page is open, so that one route less means exactly that this page has
        // closed.
        const size_t routes = navigator->routes().size();
        backend.on("POST", "/apiv2/internal-chat/forward-internal-chat",
                   FakeResponse::json({{"success", c.success}}));
        // With the search cleared the rows follow the loaded order, so index 1 is conversation 8,
        // the target expected in the body.
        click(page->rows().at(1));
        ASSERT_TRUE(waitUntil([&] { return !toasts.isEmpty(); }));
        // Taking the toast out leaves the list empty, so the wait in the next round cannot be
        // satisfied by an old one.
        EXPECT_EQ(toasts.takeFirst(), c.toast);
        EXPECT_EQ(backend.lastRequest().json(), (json{{"current_internal_chat_id", 4},
                                                      {"current_internal_chat_detail_id", 501},
                                                      {"forward_internal_chat_id", 8}}));
        spin(60);
        EXPECT_EQ(navigator->routes().size(), routes - 1) << "closed whatever the answer";
    }

    // A request that gets no answer tells nothing and leaves the page for another try.
    page = open();
    const size_t routes = navigator->routes().size();
    backend.on("POST", "/apiv2/internal-chat/forward-internal-chat", FakeResponse::empty(500));
    // Counted before the click, so that waiting for `sent + 1` waits for this very request.
    const int sent = int(backend.requests().size());
    click(page->rows().at(0));
    ASSERT_TRUE(backend.waitForRequests(sent + 1));
    // A toast that must not appear cannot be waited for, so the test gives a wrong one 200 ms to
    // show up.
    spin(200);
    EXPECT_TRUE(toasts.isEmpty());
    EXPECT_EQ(navigator->routes().size(), routes);
}

// Pulling the list down loads its first page again, the spinner turning until it is in, or runs
// the submitted search again.
TEST_F(ForwardTest, PullToRefreshReloadsTheListOrTheSubmittedSearch)
{
    loadChats(json::array({chat(7, "Phòng Kế toán"), chat(8, "Nhóm Hà Nội")}));
    ListGroundsForwardChat *page = open();
    ASSERT_NE(page->pullToRefresh(), nullptr);

    // The spinner keeps turning until the list has left its refreshing state.
    FakeResponse slow = FakeResponse::json(
        {{"meta", {{"total", 2}, {"totalPage", 1}}},
         {"data", json::array({chat(9, "Ban giám đốc"), chat(7, "Phòng Kế toán")})}});
    // The answer takes 600 ms and the check comes after 300 ms, so the bloc is still refreshing
    // when the spinner is examined.
    slow.delayMs = 600;
    backend.on("GET", "/apiv2/internal-chat", slow);
    // The number of requests so far is also the index of the next one, which is how the refresh is
    // picked out below.
    const int before = int(backend.requests().size());
    PullToRefresh *pull = page->pullToRefresh();
    pull->refresh();
    spin(300); // longer than the indicator's retreat
    ASSERT_EQ(chats->state().kind, InternalChatKind::Refreshing);
    EXPECT_TRUE(pull->isWaiting());
    EXPECT_GT(pull->pull(), 0) << "the indicator stays on screen";
    // rect() starts at 0,0, so the indicator has to sit at its parent's corner and have the full
    // size of the list.
    EXPECT_EQ(pull->geometry(), page->findChild<QScrollArea *>()->rect()) << "over the list";
    saveScreenshot(stage.window.get(), QStringLiteral("chat_forward_picker_refreshing"));
    ASSERT_TRUE(waitUntil([&] { return chats->state().kind != InternalChatKind::Refreshing; }));
    EXPECT_FALSE(pull->isWaiting());
    // The waiting flag drops as soon as the state changes, but the indicator retreats over time,
    // so its position is waited for.
    ASSERT_TRUE(waitUntil([&] { return pull->pull() == 0; })) << "and then goes away";
    // Conversation 8 is gone and 9 comes first, which shows that the new page replaced the old
    // rows instead of being added to them.
    EXPECT_EQ(names(page->shownChats()), (QStringList{"Ban giám đốc", "Phòng Kế toán"}));
    EXPECT_EQ(backend.requests().at(before).path, "/apiv2/internal-chat");
    EXPECT_EQ(backend.requests().at(before).rawQuery, "page=1");

    backend.on("GET", "/apiv2/internal-chat",
               FakeResponse::json({{"meta", {{"total", 1}, {"totalPage", 1}}},
                                   {"data", json::array({chat(8, "Nhóm Hà Nội")})}}));
    page->searchField()->setText(QStringLiteral("Hà"));
    // Emitting the signal by hand stands for the Enter key and needs no keyboard focus.
    page->searchField()->returnPressed();
    ASSERT_TRUE(waitUntil([&] { return chats->state().kind == InternalChatKind::SearchLoaded; }));
    // Taken only after the search has loaded, so the search's own request is not mistaken for the
    // one the pull sends.
    const int searched = int(backend.requests().size());
    pull->refresh();
    EXPECT_FALSE(pull->isWaiting()) << "a search again is not awaited";
    ASSERT_TRUE(backend.waitForRequests(searched + 1));
    const QString query = QString::fromUtf8(backend.lastRequest().rawQuery);
    // The raw query carries "Hà" percent-encoded, so only the presence of the parameters is
    // checked, not the encoded value or their order.
    EXPECT_TRUE(query.contains("name=") && query.contains("page=1")) << query.toStdString();
}

// Moving away from the search field submits what it holds, as Enter does; a field left empty, the
// window losing the keyboard and the page closing submit nothing.
TEST_F(ForwardTest, LeavingTheSearchFieldSubmitsItsText)
{
    loadChats(json::array({chat(7, "Phòng Kế toán"), chat(8, "Nhóm Hà Nội")}));
    ListGroundsForwardChat *page = open();
    // Counts the requests that carry a name parameter, which tells searches apart from plain list
    // loads.
    const auto searches = [&] {
        int found = 0;
        for (const auto &request : backend.requests())
            found += request.rawQuery.contains("name=") ? 1 : 0;
        return found;
    };
    // hasFocus() is true only inside the active window, so the window is activated before any
    // focus check.
    stage.window->activateWindow();
    QApplication::setActiveWindow(stage.window.get());
    QLineEdit *field = page->searchField();
    auto *list = page->findChild<QScrollArea *>();
    const auto focusField = [&] {
        field->setFocus(Qt::MouseFocusReason);
        ASSERT_TRUE(waitUntil([&] { return field->hasFocus(); }));
    };

    focusField();
    list->setFocus(Qt::MouseFocusReason);
    spin(60);
    EXPECT_EQ(searches(), 0) << "an empty field submits nothing";

    focusField();
    field->setText(QStringLiteral("  Hà "));
    spin(60);
    EXPECT_EQ(searches(), 0) << "typing alone narrows locally";
    // The event is delivered by hand and the field keeps its real focus, so the setFocus() on the
    // list further down is still a genuine leaving.
    QFocusEvent away(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(field, &away);
    spin(60);
    EXPECT_EQ(searches(), 0) << "another window taking the keyboard is no leaving";

    list->setFocus(Qt::MouseFocusReason);
    ASSERT_TRUE(waitUntil([&] { return searches() == 1; }));
    // The search has to finish here, or its late answer could fall into the closing check below.
    ASSERT_TRUE(waitUntil([&] { return chats->state().kind == InternalChatKind::SearchLoaded; }));

    // The page is closed while the field is focused and still holds text, the one situation in
    // which closing could submit a search by mistake.
    focusField();
    const size_t routes = navigator->routes().size();
    navigator->pop();
    spin(100);
    ASSERT_EQ(navigator->routes().size(), routes - 1);
    EXPECT_EQ(searches(), 1) << "closing the page searches nothing";
}

// Coming back to the application while the page shows scrolls the list to its top, then
// refreshes it; losing the foreground alone does nothing.
TEST_F(ForwardTest, ReturningToTheApplicationScrollsToTheTopAndRefreshes)
{
    // Thirty rows are meant to overflow the 700 pixel window, since without a scroll range the
    // position could not leave the top.
    json many = json::array();
    for (int id = 1; id <= 30; ++id)
        many.push_back(chat(id, QStringLiteral("Nhóm %1").arg(id).toUtf8().constData()));
    loadChats(many);
    ListGroundsForwardChat *page = open();
    auto *bar = page->findChild<QScrollArea *>()->verticalScrollBar();
    bar->setValue(bar->maximum() / 2);
    ASSERT_GT(bar->value(), 0);
    const int before = int(backend.requests().size());

    // The signal is emitted directly, so the test does not depend on a window system really
    // switching applications.
    Q_EMIT qGuiApp->applicationStateChanged(Qt::ApplicationInactive);
    spin(400);
    EXPECT_EQ(int(backend.requests().size()), before);
    EXPECT_GT(bar->value(), 0);

    Q_EMIT qGuiApp->applicationStateChanged(Qt::ApplicationActive);
    // The request's arrival is the moment to look at the scroll bar: had the refresh come before
    // the scrolling, the value could still be above 0 here.
    ASSERT_TRUE(backend.waitForRequests(before + 1));
    EXPECT_EQ(bar->value(), 0) << "at the top before the refresh";
    EXPECT_EQ(backend.requests().at(before).path, "/apiv2/internal-chat");
    EXPECT_EQ(backend.requests().at(before).rawQuery, "page=1");
}

// The plus button opens the conversation creating sheet over the page; at the very end of a
// complete list it moves down out of the way, and comes back when the list is scrolled up.
TEST_F(ForwardTest, ThePlusButtonCreatesAConversationAndStandsAsideAtTheEnd)
{
    json many = json::array();
    for (int id = 1; id <= 30; ++id)
        many.push_back(chat(id, QStringLiteral("Nhóm %1").arg(id).toUtf8().constData()));
    loadChats(many);
    ListGroundsForwardChat *page = open();
    ASSERT_NE(page->creatingButton(), nullptr);
    EXPECT_TRUE(page->creatingButton()->isVisible());
    const QRect window = stage.window->rect();
    // mapTo() gives window coordinates. In the 800 by 700 window the button has to start right of
    // 400 and below 350, and lie wholly inside.
    const QRect button(page->creatingButton()->mapTo(stage.window.get(), QPoint(0, 0)),
                       page->creatingButton()->size());
    EXPECT_TRUE(window.contains(button)) << "bottom right, inside the window";
    EXPECT_GT(button.left(), window.width() / 2);
    EXPECT_GT(button.top(), window.height() / 2);
    click(page->creatingButton());
    EXPECT_EQ(creatingOver, QList<QWidget *>{page});

    auto *bar = page->findChild<QScrollArea *>()->verticalScrollBar();
    // With no scroll range, setting the maximum would change nothing and the end would never be
    // reached by scrolling.
    ASSERT_GT(bar->maximum(), 0);
    bar->setValue(bar->maximum());
    EXPECT_TRUE(page->endMarked());
    // The end mark is checked straight after scrolling, while the button's movement is waited for.
    // The limit of 170 accepts it within 5 pixels of the full 175.
    ASSERT_TRUE(waitUntil([&] {
        return page->creatingButton()->mapTo(stage.window.get(), QPoint(0, 0)).y() >=
               button.top() + 170;
    })) << "moved down by 175";
    bar->setValue(0);
    EXPECT_FALSE(page->endMarked());
    ASSERT_TRUE(waitUntil([&] {
        return page->creatingButton()->mapTo(stage.window.get(), QPoint(0, 0)).y() == button.top();
    }));

    // Wired from the chat screens' services, the button opens the creating sheet.
    InternalChatDeps chatDeps;
    chatDeps.chats = chats;
    chatDeps.calls = RepositoryInternalChatCalls::over(repository);
    ListGroundsForwardChat *wired = open(ListGroundsForwardChat::depsOf(chatDeps));
    click(wired->creatingButton());
    spin(60);
    // findChild() searches all levels, so the sheet may lie anywhere below the navigator.
    EXPECT_NE(navigator->findChild<ChatCreating *>(), nullptr);
}

TEST_F(ForwardTest, EmptyViewAndANarrowWindowShowsNothing)
{
    // No conversations are loaded in this test, so the page opens over a bloc still in its first
    // state.
    ListGroundsForwardChat *page = open();
    EXPECT_EQ(page->emptyText(), "Không có tin nhắn nào");
    EXPECT_TRUE(page->shownChats().isEmpty());

    // The content needs at least 572 pixels: 572 shows it and 571 does not.
    for (const auto &[width, shown] :
         {std::pair{572, true}, std::pair{571, false}, std::pair{430, false}})
        EXPECT_EQ(ListGroundsForwardChat::showsContent(width), shown) << width;
    // The page was opened at 800 pixels wide and is now narrowed to 500, so it has to react to a
    // resize and not only to its width at opening.
    stage.window->resize(500, 700);
    spin(30);
    EXPECT_FALSE(page->contentShown());
    saveScreenshot(stage.window.get(), QStringLiteral("chat_forward_picker_narrow"));
}

} // namespace
} // namespace zara::chatting::test
