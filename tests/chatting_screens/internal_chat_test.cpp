// The internal chat tab against the fake backend: the list and its searches, the panes by
// window width, live messages, openings and their guards, saving and creating conversations.
#include "chatting/pin_chat/pin_chat_bloc.h"
#include "chatting/screens/cards/chat_card.h"
#include "chatting/screens/drop/chat_drop_wrapper.h"
#include "chatting/screens/internal/chat_creating.h"
#include "chatting/screens/internal/chat_update2.h"
#include "chatting/screens/internal/internal_chat.h"
#include "chatting/screens/internal/internal_chat_desktop.h"
#include "chatting/screens/internal/internal_chat_detail.h"
#include "chatting/screens/internal_bubble/internal_chat_item.h"
#include "chatting/screens/internal_bubble/internal_chat_sender.h"
#include "chatting/screens/internal_bubble/mentions.h"
#include "chatting/screens/internal_bubble/reactions.h"
#include "chatting/screens/internal_bubble/reply_banners.h"
#include "chatting/screens/my_chat_text_field.h"
#include "composer_stage.h"
#include "internal_chat_support.h"
#include "support/multipart_parts.h"
#include "support/screenshots.h"
#include "ui/buttons/box_button.h"
#include "ui/buttons/my_icon_button.h"
#include "ui/buttons/tap_feedback_widget.h"
#include "ui/forms/normal_text_field.h"
#include "ui/lists/lazy_list_view.h"
#include "ui/navigation/navigator.h"
#include "ui/navigation/page_route.h"
#include "ui/navigation/route.h"
#include "ui/scaffold/error_view.h"
#include "ui/selectors/search_selector.h"
#include "ui/selectors/search_selector2.h"
#include "ui/sheets/modal_sheet_route.h"
#include "ui/text_fields/custom_text_field.h"
#include "ui/text_fields/search_text_field.h"
#include "ui/toast/my_toast.h"
#include "ui/ui_test_support.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QTemporaryDir>
#include <QToolButton>

using namespace zara::chatting;
using namespace zara::chatting::test;
using zara::test::click;
using zara::test::FakeResponse;
using zara::test::spin;
using zara::test::waitUntil;

namespace {

// Keeps the order of the rows, so comparing the result checks the order as well as the content.
QList<int> idsOf(const QList<zara::ChatInfo> &chats)
{
    QList<int> ids;
    for (const auto &chat : chats)
        ids << chat.id;
    return ids;
}

// A left press and release in the middle of the control.
void chatClick(QWidget *control)
{
    // The button state of a mouse event is the one after the event, hence no button on release.
    // sendEvent delivers at once to this very widget, so results can be checked on the next line,
    // even if something covers the control.
    const QPointF at(control->width() / 2.0, control->height() / 2.0);
    for (auto type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent event(type, at, control->mapToGlobal(at), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(control, &event);
    }
}

// The view of the route on top, or null while the navigator has none. Callers cast the result, and
// a cast of null stays null, so this can be polled inside a wait.
QWidget *topView(zara::Navigator *navigator)
{
    return navigator->routes().empty() ? nullptr : navigator->routes().back()->view();
}

// Ticks the first staff member in the sheet's member field, through its search selector.
void pickFirstMember(ChatCreating *sheet)
{
    // ASSERT needs a function returning void and leaves this helper alone on failure, not the
    // calling test.
    zara::NormalTextField *field = sheet->memberField();
    ASSERT_NE(field, nullptr);
    zara::test::click(field->typeButton());
    zara::SearchSelector *selector = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        // The sheet and its content may come later than the click, so the selector is looked up
        // again on each poll. It also needs a row, since tap(0) below picks the first one.
        if (field->selectorSheet() && field->selectorSheet()->content())
            selector = field->selectorSheet()->content()->findChild<zara::SearchSelector *>();
        return selector && !selector->shown().isEmpty();
    }));
    selector->tap(0);
    // The tap marks the row; the done button hands the choice to the field, and the wait makes
    // sure that it reached the sheet's member ids.
    zara::test::click(selector->doneButton());
    ASSERT_TRUE(waitUntil([&] { return !sheet->memberIds().isEmpty(); }));
}

} // namespace

// Covers two separate ways to narrow the list: typing, which works on the loaded rows, and
// search(), which asks the server.
TEST_F(InternalChatTest, ListLoadsFiltersLocallyAndSearchesTheServer)
{
    // The answer depends on the query: with name= it is an empty page, otherwise both
    // conversations. The empty view below can thus only follow a request that carried the search.
    backend.on("GET", "/apiv2/internal-chat", [](const zara::test::CapturedRequest &request) {
        if (request.rawQuery.contains("name="))
            return FakeResponse::json(listPage(json::array()));
        return FakeResponse::json(
            listPage({chatJson(1, "Sales", "hello"), chatJson(2, "Support", "ticket 9")}));
    });
    ChatStage stage({1000, 700});
    auto *screen = stage.hold(new InternalChat(deps(), unit(), defaultSx(), stage.window.get()));
    stage.show();
    ASSERT_TRUE(waitUntil([&] { return screen->rows().size() == 2; }));
    EXPECT_TRUE(screen->searchBox()->isVisible());
    EXPECT_EQ(screen->list()->count(), 2);

    // Typing filters the loaded conversations by name or last message.
    screen->searchBox()->lineEdit()->setText(QStringLiteral("TICKET"));
    // The word stands in the last message "ticket 9" of conversation 2 and in neither name, and in
    // another case than typed.
    ASSERT_TRUE(waitUntil([&] { return idsOf(screen->rows()) == QList<int>{2}; }));

    // A server search without results says so.
    screen->search(QStringLiteral("  nobody "));
    ASSERT_TRUE(waitUntil([&] { return screen->emptyView()->isVisible(); }));
    EXPECT_EQ(screen->emptyView()->messageLabel()->text(),
              QStringLiteral("Không tìm thấy tin nhắn nào"));
    // The leading spaces must be cut before sending: with them encoded into the query, name= would
    // not be followed directly by the word.
    EXPECT_TRUE(queriesTo("/apiv2/internal-chat").last().contains(QStringLiteral("name=nobody")));
}

// A failed colleague list still lists the conversations; a failed list says so (not "no
// message") and its Reload loads it again.
TEST_F(InternalChatTest, FailuresNeverShowAnEmptyList)
{
    backend.on("GET", "/apiv2/internal-chat/get-users",
               FakeResponse::json({{"message", "not found"}}, 404));
    // Read by the handler through its reference, so changing it later changes the next answer
    // without registering the path again.
    bool listFails = true;
    backend.on("GET", "/apiv2/internal-chat", [&](const zara::test::CapturedRequest &) {
        return listFails ? FakeResponse::json({{"message", "down"}}, 500)
                         : FakeResponse::json(listPage({chatJson(1, "Sales", "hello")}));
    });
    ChatStage stage({1000, 700});
    auto *screen = stage.hold(new InternalChat(deps(), unit(), defaultSx(), stage.window.get()));
    stage.show();
    // Waits for the bloc's error state, not for an empty list, since the list has no rows before
    // the first answer either.
    ASSERT_TRUE(waitUntil([&] { return chats->state().kind == InternalChatKind::Error; }));
    EXPECT_TRUE(screen->emptyView()->isVisible());
    EXPECT_EQ(screen->emptyView()->messageLabel()->text(),
              QStringLiteral("Không thể tải dữ liệu!"));
    auto *reload = screen->emptyView()->findChild<zara::BoxButton *>(QStringLiteral("listReload"));
    ASSERT_NE(reload, nullptr);
    EXPECT_TRUE(reload->isVisible());

    listFails = false;
    click(reload);
    ASSERT_TRUE(waitUntil([&] { return screen->rows().size() == 1; }));
    EXPECT_TRUE(screen->list()->isVisible());
    // The label goes back to the ordinary text as well, so a list that is empty later does not
    // still speak of a failed load.
    EXPECT_EQ(screen->emptyView()->messageLabel()->text(), QStringLiteral("Không có tin nhắn nào"));
}

// Walks through the three layouts, list alone, list with conversation, and both with the
// information pane, then checks that the outer panes keep within their limits.
TEST_F(InternalChatTest, PanesFollowTheWindowWidthAndHandlesClamp)
{
    // The widths lie on either side of the changes: the conversation appears somewhere between 800
    // and 1000, the information pane between 1000 and 1800.
    const struct
    {
        int width;
        bool single, info;
    } cases[] = {{500, true, false}, {800, true, false}, {1000, false, false}, {1800, false, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.width);
        ChatStage stage({c.width, 700});
        auto *screen =
            stage.hold(new InternalChat(deps(), unit(), defaultSx(), stage.window.get()));
        stage.show();
        // Lets the layout settle, since the visibility of the panes depends on the width the
        // screen really gets.
        spin(30);
        EXPECT_EQ(screen->singlePane(), c.single);
        EXPECT_TRUE(screen->listPane()->isVisible());
        EXPECT_EQ(screen->conversationPane()->isVisible(), !c.single);
        EXPECT_EQ(screen->infoPane()->isVisible(), c.info);
        if (c.width == 1800) {
            // QSplitter respects the size limits of its widgets, so asking for 1000 gives the
            // largest allowed width and asking for 10 the smallest; the middle pane takes the
            // rest.
            screen->splitter()->setSizes({1000, 200, 1000});
            EXPECT_EQ(screen->listPane()->width(), InternalChat::kMaxPane);
            EXPECT_EQ(screen->infoPane()->width(), InternalChat::kMaxPane);
            screen->splitter()->setSizes({10, 1500, 10});
            EXPECT_EQ(screen->listPane()->width(), InternalChat::kMinPane);
            EXPECT_EQ(screen->infoPane()->width(), InternalChat::kMinPane);
        }
    }
}

// One message for the user: one list refresh, one notification, and the message itself added to
// the open conversation without asking the server for it, with the list beside the conversation
// or in one-pane mode. A repeat of a shown message adds nothing.
TEST_F(InternalChatTest, LiveMessageRefreshesNotifiesAndJoinsTheOpenConversationOnce)
{
    // The server knows message 10 and nothing newer during the whole test, so message 11 can reach
    // the view by way of the live event alone.
    backend.on("GET", "/apiv2/internal-chat/details",
               FakeResponse::json(messagePage({messageJson(10, 1, "older")}, false)));
    for (const int width : {1000, 500}) {
        SCOPED_TRACE(width);
        ChatStage stage({width, 700});
        auto *tab = stage.hold(new InternalChatting(deps(), nullptr, {}, stage.window.get()));
        stage.show();
        // The desktop and its rows are built from the server's answer, so the first row can be
        // chosen only after both conversations are in.
        ASSERT_TRUE(waitUntil([&] {
            return tab->desktop()->listScreen() && tab->desktop()->listScreen()->rows().size() == 2;
        }));
        InternalChat *screen = tab->desktop()->listScreen();
        EXPECT_EQ(screen->singlePane(), width == 500);
        screen->choose(screen->rows().first());
        InternalChatDetail *view = nullptr;
        // In one-pane mode the conversation is a route on top of the list; beside the list it
        // belongs to the list screen. Either way it must be loaded with message 10 before an event
        // is sent, or the later counts would mix with the first load.
        ASSERT_TRUE(waitUntil([&] {
            view = width == 500 ? qobject_cast<InternalChatDetail *>(topView(tab->navigator()))
                                : screen->detail();
            return shell->currentInternal == 1 && view && view->details().size() == 1;
        }));
        // Drops the requests of the first load and the notifications of an earlier width, so the
        // counts below belong to the live messages.
        backend.clearRequests();
        shell->shown.clear();

        // Not for this user: nothing.
        shell->live(chat_live::InternalMessage{liveMessage(1, 11, 7, {8})});
        // The same message again, now with 42 among the receivers. The checks for one refresh and
        // one notification cover both events: had the first been accepted, there would be two.
        shell->live(chat_live::InternalMessage{liveMessage(1, 11, 7, {42})});
        ASSERT_TRUE(waitUntil([&] { return !queriesTo("/apiv2/internal-chat").isEmpty(); }));
        EXPECT_EQ(queriesTo("/apiv2/internal-chat").size(), 1);
        EXPECT_TRUE(queriesTo("/apiv2/internal-chat/details").isEmpty());
        ASSERT_EQ(shell->shown.size(), 1);
        EXPECT_EQ(shell->shown[0].title, QStringLiteral("Lan"));
        // The notification carries the conversation id 1, not the message id 11.
        EXPECT_EQ(shell->shown[0].id, 1);
        EXPECT_EQ(shell->shown[0].kind, QStringLiteral("INTERNAL_CHAT"));
        ASSERT_EQ(view->details().size(), 2);
        // Rows run from newest to oldest, so the pushed message 11 goes in front of message 10.
        EXPECT_EQ(view->details().first().id, 11);
        EXPECT_EQ(view->details().first().content, QStringLiteral("xin chào"));
        EXPECT_EQ(view->details().last().id, 10);

        // The same message again, and one of another conversation: the rows stay.
        shell->live(chat_live::InternalMessage{liveMessage(1, 11, 7, {42})});
        // This event differs from the repeat before it in its conversation: a new id, 12, but for
        // conversation 2 while conversation 1 is open.
        shell->live(chat_live::InternalMessage{liveMessage(2, 12, 7, {42})});
        EXPECT_EQ(view->details().size(), 2);
        EXPECT_TRUE(queriesTo("/apiv2/internal-chat/details").isEmpty());
    }
    // The user's own message notifies as well; a lost connection asks for a reconnect.
    const auto shownBefore = shell->shown.size();
    // Sent by 42 to receiver 7, so the signed-in user is the sender and not among the receivers.
    // It still has to raise the count by one.
    shell->live(chat_live::InternalMessage{liveMessage(1, 12, 42, {7})});
    shell->live(chat_live::ConnectionLost{});
    EXPECT_EQ(shell->shown.size(), shownBefore + 1);
    EXPECT_EQ(shell->reconnects, 1);
}

// Runs each way of opening conversation 5 against the conditions that must stop it. The cases
// share one body: prepare a shell, build the tab, act, then check either an opened conversation or
// an untouched list.
TEST_F(InternalChatTest, OpeningsFollowTheirGuards)
{
    backend.on("GET", "/apiv2/internal-chat/info", FakeResponse::json(chatJson(5, "Ops")));
    backend.on("GET", "/apiv2/internal-chat/details",
               FakeResponse::json(messagePage(json::array(), false)));
    // setUp works on the shell before the tab exists, act on the running tab. An empty setUp means
    // no preparation and is tested before the call.
    const struct
    {
        const char *name;
        std::function<void(RecordingChatShell &)> setUp;
        std::function<void(InternalChatDesktop &, RecordingChatShell &)> act;
        bool opens;
    } cases[] = {
        {"bus opening", {}, [](auto &, auto &s) { s.open(chat_openings::Internal{5}); }, true},
        {"conversation already on screen", [](auto &s) { s.currentInternal = 5; },
         [](auto &, auto &s) { s.open(chat_openings::Internal{5}); }, false},
        {"no internal chat right", [](auto &s) { s.rights.internal = false; },
         [](auto &, auto &s) { s.open(chat_openings::Internal{5}); }, false},
        {"notification click",
         {},
         [](auto &, auto &s) { s.open(chat_openings::InternalFromNotification{5}); },
         true},
        {"notification click for the conversation on screen",
         [](auto &s) { s.currentInternal = 5; },
         [](auto &, auto &s) { s.open(chat_openings::InternalFromNotification{5}); }, false},
        {"push data",
         {},
         [](auto &d, auto &) {
             // Push data carries the id as text; "5" opens conversation 5, while "5x" in the next
             // case must open nothing and must not be read as 5.
             d.handleOpenedAppData({{QStringLiteral("internal_chat_id"), "5"}});
         },
         true},
        {"push data not decimal",
         {},
         [](auto &d, auto &) {
             d.handleOpenedAppData({{QStringLiteral("internal_chat_id"), "5x"}});
         },
         false},
        {"start-up ids, the internal one first",
         [](auto &s) {
             // Both start-up ids are set, 5 for the internal chat and 9 for the social one. The
             // internal one opens, and the checks at the end want both used up and no social page
             // made.
             s.startIds = {5, 9};
         },
         [](auto &, auto &) {}, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // A new shell and a controller bound to it, so that ids, rights and listeners of the
        // previous case are gone. This has to come before deps(), which copies the controller
        // pointer.
        shell = std::make_shared<RecordingChatShell>();
        live = std::make_shared<ChatLiveController>(shell, chats);
        if (c.setUp)
            c.setUp(*shell);
        // Taken after setUp, so it is 5 where the conversation counts as on screen and -1
        // elsewhere; a refused opening must leave it unchanged.
        const int onScreen = shell->currentInternal;
        backend.clearRequests();
        ChatStage stage({1000, 700});
        auto *tab = stage.hold(new InternalChatting(deps(), nullptr, {}, stage.window.get()));
        stage.show();
        // The act step reaches into the desktop, so it has to wait until the desktop and its list
        // exist.
        ASSERT_TRUE(waitUntil([&] { return tab->desktop() && tab->desktop()->listScreen(); }));
        c.act(*tab->desktop(), *shell);
        if (c.opens) {
            ASSERT_TRUE(waitUntil(
                [&] { return qobject_cast<InternalChatDetail *>(topView(tab->navigator())); }));
            // The list and the conversation: two routes, so nothing else, such as a loader, is
            // left in between.
            EXPECT_EQ(tab->navigator()->routes().size(), 2u);
            EXPECT_EQ(shell->currentInternal, 5);
        } else {
            // There is no event to wait for when nothing should open, so events run for a while to
            // give a wrong opening time to show itself.
            spin(300);
            EXPECT_EQ(tab->navigator()->routes().size(), 1u);
            // A guard must stop the opening before the look-up is sent, not after its answer.
            EXPECT_TRUE(queriesTo("/apiv2/internal-chat/info").isEmpty());
            EXPECT_EQ(shell->currentInternal, onScreen);
        }
        // The ids are taken from the shell in these cases too, so a later tab cannot open the same
        // conversation again.
        EXPECT_EQ(shell->startIds.internalChatId, -1);
        EXPECT_EQ(shell->startIds.socialChatId, -1);
        EXPECT_TRUE(shell->socialPages.isEmpty());
    }
}

// A conversation whose look-up fails opens nothing and takes the loader dialog away again.
TEST_F(InternalChatTest, AFailedOpeningTakesTheLoaderAway)
{
    backend.on("GET", "/apiv2/internal-chat/info", FakeResponse::empty(500));
    ChatStage stage({1000, 700});
    auto *tab = stage.hold(new InternalChatting(deps(), nullptr, {}, stage.window.get()));
    stage.show();
    ASSERT_TRUE(waitUntil([&] { return tab->desktop() && tab->desktop()->listScreen(); }));
    shell->open(chat_openings::Internal{5});
    // The request must be seen first: before it the navigator has one route anyway, and the next
    // wait would pass without a loader ever having been there.
    ASSERT_TRUE(waitUntil([&] { return !queriesTo("/apiv2/internal-chat/info").isEmpty(); }));
    EXPECT_TRUE(waitUntil([&] { return tab->navigator()->routes().size() == 1u; }))
        << "the loader dialog stays over the list";
    // The id of a conversation that could not be looked up must not be recorded as on screen.
    EXPECT_EQ(shell->currentInternal, -1);
}

// The conversation view: page 1, then the read marks; paging near the top, where an empty page
// does not advance; the cache shown without a progress row; the empty and error views; the
// on-screen id after closing.
TEST_F(InternalChatTest, ConversationViewLoadsPagesAndMarksRead)
{
    // Answers by page number. The first is delayed by 300 so that the cached row and the running
    // load can be observed before it arrives.
    std::map<QByteArray, FakeResponse> pages;
    pages["1"] = FakeResponse::json(messagePage({messageJson(3, 1, "c"), messageJson(2, 1, "b"),
                                                 messageJson(1, 1, "a")},
                                                true))
                     .after(300);
    // Empty, yet naming a further page, so the page number can stay at 1 only because of the
    // missing messages and not because the server said it was the end.
    pages["2"] = FakeResponse::json(messagePage(json::array(), true));
    backend.on("GET", "/apiv2/internal-chat/details", [&](const zara::test::CapturedRequest &r) {
        // The query reads page=1&internal_chat_id=1; the first part without its five characters
        // "page=" leaves "1". A page not in the map gets a 500.
        const QByteArray page = r.rawQuery.split('&').first().mid(5);
        return pages.count(page) ? pages.at(page) : FakeResponse::json({{"message", "x"}}, 500);
    });
    // What the user saw of this conversation last time.
    chats->add(
        UpdateInternalChatDetail{1, {zara::fromJson<zara::ChatDetail>(messageJson(1, 1, "a"))}});
    // The bloc handles the event later, so the view may be built only once the cache has the
    // entry; it is keyed by the id as text.
    ASSERT_TRUE(waitUntil(
        [&] { return chats->state().data.chatDetailCache.contains(QStringLiteral("1")); }));

    ChatStage stage({800, 700});
    QList<int> reads;
    bool loadStartedBeforeRead = false;
    InternalChatDetail::Options options;
    options.chatInfo = zara::fromJson<zara::ChatInfo>(chatJson(1, "Sales"));
    InternalChatDetail *view = nullptr;
    // Notes the order of things at the moment of the callback: the load must be running and the
    // notifications already marked. The null test covers a call made before the constructor has
    // returned and view is set.
    options.onRead = [&](int id) {
        reads << id;
        loadStartedBeforeRead =
            view && view->isLoading() && shell->notificationsRead == QList<int>{1};
    };
    view = stage.hold(new InternalChatDetail(deps(), options, unit(), unit(), stage.window.get()));
    stage.show();
    EXPECT_EQ(shell->currentInternal, 1);
    // The cache shows at once, without a progress row.
    EXPECT_EQ(view->shownRows().size(), 1);
    // A load is running at this point, but a cached message is there to look at, so no progress
    // row is wanted.
    EXPECT_FALSE(view->progressRowShown());
    ASSERT_TRUE(waitUntil([&] { return reads == QList<int>{1}; }));
    EXPECT_TRUE(loadStartedBeforeRead);
    ASSERT_TRUE(waitUntil([&] { return view->page() == 1; }));
    // The answer replaces the cached copy of message 1 and does not add to it: three rows, not
    // four.
    EXPECT_EQ(view->details().size(), 3);
    // The oldest message is near the top: page 2 is asked for; empty, it does not advance.
    ASSERT_TRUE(waitUntil([&] { return view->lastPageEmpty(); }));
    EXPECT_EQ(view->page(), 1);
    // The largest offset is the end with the oldest messages, where older pages are asked for. The
    // wait wants at least two requests for page 2, as the scroll and the direct call may both send
    // one.
    view->messageList()->setScrollOffset(view->messageList()->maxScrollOffset());
    view->loadNextPage();
    ASSERT_TRUE(waitUntil([&] {
        return queriesTo("/apiv2/internal-chat/details")
                   .count(QStringLiteral("page=2&internal_chat_id=1")) >= 2;
    }));
    EXPECT_EQ(view->page(), 1);
    EXPECT_TRUE(view->messageList()->isVisible());

    // Closing leaves no conversation on screen, and the same one opens again.
    delete view;
    // The destructor clears the id directly, so this needs no wait; the cache goes through the
    // bloc and is waited for.
    EXPECT_EQ(shell->currentInternal, -1);
    // What the view had is the conversation's cache now.
    EXPECT_TRUE(waitUntil([&] {
        // Three messages, where the entry written at the start had one, so the closing view must
        // have stored what it loaded.
        return chats->state().data.chatDetailCache.value(QStringLiteral("1")).size() == 3;
    }));
}

// The first pass gets a good but empty page, the second a server error; the two must end in
// different views, and only the failed one is reloaded here.
TEST_F(InternalChatTest, EmptyAndFailedFirstLoadsShowTheirViews)
{
    int answer = 0;
    backend.on("GET", "/apiv2/internal-chat/details", [&](const zara::test::CapturedRequest &) {
        return answer == 0 ? FakeResponse::json(messagePage(json::array(), false))
                           : FakeResponse::json({{"message", "down"}}, 500);
    });
    for (int kind : {0, 1}) {
        SCOPED_TRACE(kind);
        answer = kind;
        // Starts the count of requests anew, so that two requests in the second pass mean the
        // first load and the reload.
        backend.clearRequests();
        ChatStage stage({800, 700}, QLocale::English);
        InternalChatDetail::Options options;
        options.chatInfo = zara::fromJson<zara::ChatInfo>(chatJson(4, "Ops"));
        auto *view =
            stage.hold(new InternalChatDetail(deps(), options, unit(), unit(), stage.window.get()));
        stage.show();
        zara::ErrorView *expected = kind == 0 ? view->emptyView() : view->errorView();
        ASSERT_TRUE(waitUntil([&] { return expected->isVisible(); }));
        // The empty pass ends after its text; the rest of the body needs the reload button of the
        // error view.
        if (kind == 0) {
            EXPECT_EQ(expected->messageLabel()->text(), QStringLiteral("Let's start the chat!"));
            continue;
        }
        EXPECT_EQ(expected->messageLabel()->text(),
                  QStringLiteral("Unable to load chat resource!"));
        chatClick(view->reloadButton());
        ASSERT_TRUE(
            waitUntil([&] { return queriesTo("/apiv2/internal-chat/details").size() == 2; }));
        // The reload begins at page 1 again and not at the page after the failed one.
        EXPECT_EQ(queriesTo("/apiv2/internal-chat/details").last(),
                  QStringLiteral("page=1&internal_chat_id=4"));
    }
}

TEST_F(InternalChatTest, HeaderShowsMembersAndCallsTheAlias)
{
    // One and two members tell the singular from the plural in English; the Vietnamese wording is
    // checked for two.
    const struct
    {
        int members;
        QLocale::Language language;
        const char *text;
    } cases[] = {{1, QLocale::English, "1 member"},
                 {2, QLocale::English, "2 members"},
                 {2, QLocale::Vietnamese, "2 thành viên"}};
    backend.on("GET", "/apiv2/internal-chat/details",
               FakeResponse::json(messagePage(json::array(), false)));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        ChatStage stage({800, 700}, c.language);
        json record = chatJson(1, "Sales");
        // The two default members are replaced by as many as the case asks for, with ids counting
        // from 1.
        record["users"] = json::array();
        for (int i = 0; i < c.members; ++i)
            record["users"].push_back({{"id_user", i + 1}, {"name", "x"}});
        // The alias is set only in the cases with two members, so the same loop checks a hidden
        // call button for an empty alias and a visible one for "8001".
        record["direct_call_alias"] = c.members == 2 ? "8001" : "";
        InternalChatDetail::Options options;
        options.chatInfo = zara::fromJson<zara::ChatInfo>(record);
        auto *view =
            stage.hold(new InternalChatDetail(deps(), options, unit(), unit(), stage.window.get()));
        stage.show();
        EXPECT_EQ(view->memberCountLabel()->text(), QString::fromUtf8(c.text));
        EXPECT_EQ(view->callButton()->isVisible(), c.members == 2);
        if (c.members == 2) {
            chatClick(view->callButton());
            // The alias is passed both as the number and as the name, which the shell joins with a
            // slash.
            EXPECT_EQ(shell->calls.last(), QStringLiteral("8001/8001"));
        }
    }
}

// Two flows in one test: saving an edited conversation from the list screen, then creating one in
// a sheet of its own on a second stage.
TEST_F(InternalChatTest, SavingSendsTheMembersAndCreatingOpensTheNewConversation)
{
    backend.on("POST", "/apiv2/internal-chat/update",
               FakeResponse::json({{"data", chatJson(1, "Renamed")}}));
    // The delay keeps the creation unanswered long enough for a second press to happen while the
    // first is still running.
    backend.on("POST", "/apiv2/internal-chat/create",
               FakeResponse::json({{"data", chatJson(30, "Team")}}).after(300));
    backend.on("GET", "/apiv2/internal-chat/details",
               FakeResponse::json(messagePage(json::array(), false)));
    ChatStage stage({1000, 700});
    auto *screen = stage.hold(new InternalChat(deps(), unit(), defaultSx(), stage.window.get()));
    stage.show();
    zara::ChatInfo edited = zara::fromJson<zara::ChatInfo>(chatJson(1, "Renamed"));
    // Runs the event loop until the save has finished, so the request and the screen's new name
    // can be read straight after.
    zara::test::await(screen->updateInternal(edited));
    zara::test::CapturedRequest update;
    // The loop overwrites the variable, so it ends with the last update request.
    for (const auto &request : backend.requests())
        if (request.path == QLatin1String("/apiv2/internal-chat/update"))
            update = request;
    const auto parts = zara::test::formParts(update);
    QList<QByteArray> members;
    for (const auto &part : parts)
        if (part.name == "ids_user[]")
            members << part.body;
    // The order is that of the users in the record, and the signed-in user 42 is sent along with
    // the others.
    EXPECT_EQ(members, (QList<QByteArray>{"42", "7"}));
    EXPECT_EQ(zara::test::partValue(parts, "internal_chat_id"), "1");
    EXPECT_EQ(screen->chat().name, QStringLiteral("Renamed"));

    // The sheet sends the creation once, then gives way to the new conversation.
    ASSERT_TRUE(waitUntil([&] { return !chats->state().data.users.isEmpty(); }));
    zara::Navigator::Options navigation;
    // The navigator gets its first page from this callback, so the creation sheet is the bottom
    // route and can be replaced by the new conversation.
    navigation.onGenerateRoute = [&](const zara::RouteSettings &settings) -> zara::Route * {
        return new zara::PageRoute(new ChatCreating(deps(), unit(), unit(), stage.window.get()),
                                   settings);
    };
    auto *navigator = new zara::Navigator(std::move(navigation));
    ChatStage sheetStage({600, 700});
    sheetStage.hold(navigator);
    sheetStage.show();
    auto *sheet = qobject_cast<ChatCreating *>(topView(navigator));
    ASSERT_NE(sheet, nullptr);
    const QColor normalFrame = sheet->memberField()->frameColor();
    // A first press with nothing filled in: it switches the error display on but must not send,
    // which the count of one creation at the end confirms.
    sheet->startCreating();
    EXPECT_TRUE(sheet->submitted());
    zara::test::typeText(sheet->nameField(), "Team");
    // The name is now filled in, so the missing member is what the changed frame colour stands
    // for. Ticking one below has to bring the normal colour back without another press.
    EXPECT_NE(sheet->memberField()->frameColor(), normalFrame)
        << "no member ticked: the member field shows its error look";
    pickFirstMember(sheet);
    EXPECT_EQ(sheet->memberField()->frameColor(), normalFrame);
    EXPECT_EQ(sheet->memberField()->input()->text(), QStringLiteral("Lan"));
    // Two presses in a row, the second while the first answer is still held back; the count
    // further down allows one request.
    sheet->startCreating();
    sheet->startCreating();
    ASSERT_TRUE(waitUntil([&] { return qobject_cast<InternalChatDetail *>(topView(navigator)); }));
    int creations = 0;
    for (const auto &request : backend.requests())
        creations += request.path == QLatin1String("/apiv2/internal-chat/create") ? 1 : 0;
    EXPECT_EQ(creations, 1);
    // One route means that the conversation has taken the place of the sheet, so going back does
    // not lead to the finished form.
    EXPECT_EQ(navigator->routes().size(), 1u);
    // The id 30 comes from the server's answer to the creation.
    EXPECT_EQ(qobject_cast<InternalChatDetail *>(topView(navigator))->chatId(), 30);
}

namespace {

// A conversation as people see it: runs of both sides on one morning, a reply, reactions and
// mentions of the signed-in user.
json showcase()
{
    // Sets both time fields from one local time, so the written date and the timestamp agree; it
    // overrides the timestamp that messageJson derives from the id.
    auto at = [](json message, int hour, int minute) {
        const QDateTime time(QDate(2026, 3, 5), QTime(hour, minute));
        message["created_at"] = time.toString("dd-MM-yyyy HH:mm:ss").toStdString();
        message["created_at_timestamp"] = time.toSecsSinceEpoch();
        return message;
    };
    // Kept in a variable because it is needed twice: as a row of its own and as the copy embedded
    // in the reply, whose id_quoted_reply 4 matches its id.
    const json asked = at(messageJson(4, 1, "Hẹn 3 giờ họp nhé", 42), 10, 10);
    json reply = at(messageJson(5, 1, "Ok, 3 giờ nhé @me", 7), 10, 12);
    reply["quoted"] = asked;
    reply["id_quoted_reply"] = 4;
    json liked = at(messageJson(3, 1, "Báo giá đã gửi khách"), 9, 20);
    // One entry per person, each with a list of codes, so a person can have several reactions.
    liked["detail_reacts"] = {{{"user_id", 42}, {"react_sender_name", "Me"}, {"reacts", {"like"}}},
                              {{"user_id", 7}, {"react_sender_name", "Lan"}, {"reacts", {"love"}}}};
    // Newest first, ids 5 to 1, as the view orders its rows. "@me" stands in ids 5 and 2, that is
    // in rows 0 and 3, the positions the mention walk expects.
    return {reply, asked, liked, at(messageJson(2, 1, "Chào cả nhóm, @me xem giúp nhé"), 9, 5),
            at(messageJson(1, 1, "Chào cả nhóm"), 9, 0)};
}

} // namespace

// The conversation view with its bubbles: who is who, the emote table in the server's order, and
// the at-sign badge walking newest to oldest through the mentions of the signed-in user.
TEST_F(InternalChatTest, ConversationShowsBubblesAndWalksTheMentions)
{
    backend.on("GET", "/apiv2/internal-chat/details",
               FakeResponse::json(messagePage(showcase(), false)));
    ChatStage stage({900, 700});
    InternalChatDetail::Options options;
    options.chatInfo = zara::fromJson<zara::ChatInfo>(chatJson(1, "Sales"));
    auto *view =
        stage.hold(new InternalChatDetail(deps(), options, unit(), unit(), stage.window.get()));
    stage.show();
    ASSERT_TRUE(waitUntil([&] { return view->page() == 1; }));
    spin(50);

    const BubbleContext &context = view->bubbleContext();
    EXPECT_EQ(context.me.id, 42);
    EXPECT_EQ(context.me.username, "me");
    QStringList codes;
    for (const auto &[code, text] : context.emote->entries())
        codes << code;
    EXPECT_EQ(codes, (QStringList{"love", "like", "haha"}));
    EXPECT_EQ(context.members.size(), 2);
    // Gives the bubble of a row, or null when the row has no widget or one of another type; the
    // assertion below checks both rows before they are used.
    auto item = [&](int index) {
        return qobject_cast<InternalChatItem *>(view->messageList()->rowWidget(index));
    };
    ASSERT_TRUE(item(0) && item(1));
    EXPECT_FALSE(item(0)->isMine());
    EXPECT_TRUE(item(1)->isMine());
    // The text comes from the message embedded in the reply.
    EXPECT_EQ(item(0)->quotePreviewText(), "Hẹn 3 giờ họp nhé");

    // "@me" stands in the newest message and in the fourth. A page does not count them; the
    // next pushed message does.
    QToolButton *badge = view->mentionBadge();
    EXPECT_FALSE(badge->isVisible());
    // Message 5 is on the page already, so the event adds no row and the row numbers stay valid,
    // but it makes the view count the mentions.
    shell->live(chat_live::InternalMessage{liveMessage(1, 5, 7, {42})});
    ASSERT_TRUE(waitUntil([&] { return badge->isVisible(); }));
    QList<int> walked;
    // The limit of four ends the loop if the badge never disappears; two clicks are expected, on
    // row 0 and then row 3.
    while (badge->isVisible() && walked.size() < 4) {
        chatClick(badge);
        walked << view->mentionCursor()->highlighted();
    }
    EXPECT_EQ(walked, (QList<int>{0, 3}));
    // The highlight must go away by itself after the last step; -1 means that no row is marked.
    ASSERT_TRUE(waitUntil([&] { return view->mentionCursor()->highlighted() == -1; }, 3000));

    // "@" lists everyone first, then the others, never oneself; a choice completes the text.
    view->composer()->textField()->setFocus();
    zara::test::typeText(view->composer()->textField(), "hỏi @");
    MentionSuggestions *list = view->mentionSuggestions();
    ASSERT_TRUE(list->isVisible());
    QStringList offered;
    for (const auto &user : list->suggestions())
        offered << user.username;
    // Of the two members 42 and 7, the signed-in 42 is left out and 7 appears by username, after
    // the entry for everyone.
    EXPECT_EQ(offered, (QStringList{mentions::everyone().username, "lan"}));
    chatClick(list->rows()[1]);
    // The choice completes the "@" already typed and adds a space, so writing can go on and the
    // list closes.
    EXPECT_EQ(view->composer()->text(), "hỏi @lan ");
    EXPECT_FALSE(list->isVisible());
}

// Text, replies, edits and dropped files all go through the sender: pending rows at once, the
// server's copies in their place, the banners above the composer while they apply.
TEST_F(InternalChatTest, ConversationSendsThroughTheSenderWithItsBanners)
{
    // The braces build an array with one message. The handler reads this variable through a
    // reference, so giving it a new value later changes what the server returns.
    json newest = {messageJson(2, 1, "Chào cả nhóm")};
    backend.on("GET", "/apiv2/internal-chat/details", [&](const zara::test::CapturedRequest &) {
        return FakeResponse::json(messagePage(newest, false));
    });
    // The delay of 400 leaves time to look at the pending row and to let the live message arrive
    // before this answer.
    backend.on("POST", "/apiv2/internal-chat/send-msg",
               FakeResponse::json({{"success", true}, {"data", messageJson(100, 1, "ok", 42)}})
                   .after(400));
    json image = messageJson(101, 1, "", 42);
    image["type"] = 2;
    json document = messageJson(102, 1, "b.pdf", 42);
    document["type"] = 4;
    // The picture's answer is held back and the document's is not, yet the ids expected later
    // follow the order of the drop and not the order of the answers.
    backend.on("POST", "/apiv2/internal-chat/send-image",
               FakeResponse::json({{"success", true}, {"data", image}}).after(100));
    backend.on("POST", "/apiv2/internal-chat/send-file",
               FakeResponse::json({{"success", true}, {"data", document}}));
    ChatStage stage({900, 700});
    InternalChatDetail::Options options;
    options.chatInfo = zara::fromJson<zara::ChatInfo>(chatJson(1, "Sales"));
    auto *view =
        stage.hold(new InternalChatDetail(deps(), options, unit(), unit(), stage.window.get()));
    stage.show();
    ASSERT_TRUE(waitUntil([&] { return view->page() == 1; }));
    // Parses the bodies as JSON, so it suits the text endpoint, for which it is used; the uploads
    // are checked by path instead.
    auto sent = [&](const QString &path) {
        QList<json> bodies;
        for (const auto &request : backend.requests())
            if (request.path == path)
                bodies << request.json();
        return bodies;
    };
    auto ids = [&] {
        QList<qint64> list;
        for (const zara::ChatDetail &message : view->details())
            list << message.id;
        return list;
    };

    // A swipe on Lan's message starts a reply; the composer's text goes out quoting it.
    view->bubbleContext().onReply(view->details()[0]);
    auto *reply = qobject_cast<ReplyBanner *>(view->banner());
    ASSERT_TRUE(reply);
    EXPECT_TRUE(reply->titleText().startsWith("Đang trả lời"));
    zara::test::typeText(view->composer()->textField(), "ok");
    zara::test::click(view->composer()->actionButton());
    ASSERT_TRUE(waitUntil([&] { return view->details().size() == 2; }));
    // Pending rows have negative ids, which cannot collide with the ids the server gives out.
    EXPECT_LT(view->details()[0].id, 0);
    EXPECT_TRUE(view->details()[0].loading);
    EXPECT_TRUE(view->composer()->text().isEmpty());
    // The reply lasts until the answer.
    EXPECT_EQ(view->banner(), reply);
    // The live echo brings the server's copy before the answer: the pending row goes, the id
    // shows once.
    newest = {messageJson(100, 1, "ok", 42), messageJson(2, 1, "Chào cả nhóm")};
    shell->live(chat_live::InternalMessage{liveMessage(1, 100, 42, {42, 7})});
    // The row count goes from two to three and back. The pushed copy 100 joins the pending row and
    // message 2; then the answer, with the same id 100, lets the pending row go. Waiting for three
    // first proves that the push came before the answer.
    ASSERT_TRUE(waitUntil([&] { return view->details().size() == 3; }));
    ASSERT_TRUE(waitUntil([&] { return view->details().size() == 2; }));
    EXPECT_EQ(ids(), (QList<qint64>{100, 2}));
    EXPECT_EQ(view->banner(), nullptr);
    ASSERT_EQ(sent("/apiv2/internal-chat/send-msg").size(), 1);
    // The quoted message is number 2, the one the reply was started on.
    EXPECT_EQ(sent("/apiv2/internal-chat/send-msg")[0]["reply_internal_chat_detail_id"], 2);

    // An edit changes the local copy only, under its banner.
    view->setEditing(100, "ok");
    ASSERT_TRUE(qobject_cast<EditBanner *>(view->banner()));
    // While an edit is open, sendText changes message 100 and sends nothing: the count of sent
    // messages stays at one below. An editing id of 0 means that no edit is open.
    view->sendText("ok, 4 giờ");
    EXPECT_EQ(view->details()[0].content, "ok, 4 giờ");
    EXPECT_EQ(view->banner(), nullptr);
    EXPECT_EQ(view->editingMessageId(), 0);
    EXPECT_EQ(sent("/apiv2/internal-chat/send-msg").size(), 1);
    // Closing an edit keeps the composer's text.
    view->setEditing(100, "ok, 4 giờ");
    auto *edit = qobject_cast<EditBanner *>(view->banner());
    ASSERT_TRUE(edit);
    chatClick(edit->closeButton());
    EXPECT_EQ(view->banner(), nullptr);
    EXPECT_EQ(view->editingMessageId(), 0);
    EXPECT_EQ(view->composer()->text(), "ok, 4 giờ");
    // Emptied by hand, since closing the edit left its text in the composer.
    view->composer()->setText(QString());

    // A dropped batch: the program is skipped, the picture and the document show at once.
    QTemporaryDir dir;
    QStringList dropped;
    for (const char *name : {"a.png", "setup.exe", "b.pdf"}) {
        // The file object closes at the end of each round, so its content is written before the
        // drop reads it. fileName() returns the full path because that is what it was opened with.
        QFile file(dir.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("data");
        dropped << file.fileName();
    }
    view->dropZone()->processDrop(dropped);
    // Two rows were there and two of the three files count, which gives four; no wait is needed,
    // as the pending rows are added during the drop.
    ASSERT_EQ(view->details().size(), 4);
    // The last file dropped counts as the newest, so the document is row 0 and the picture row 1.
    EXPECT_EQ(view->details()[0].content, "b.pdf");
    EXPECT_LT(view->details()[1].id, 0);
    EXPECT_EQ(view->messageList()->count(), 4);
    // The server's ids take over in the same places: 102 for the document, 101 for the picture,
    // then the older rows.
    ASSERT_TRUE(waitUntil([&] { return ids() == QList<qint64>{102, 101, 100, 2}; }));
    EXPECT_EQ(pathsAmong({"/apiv2/internal-chat/send-image", "/apiv2/internal-chat/send-file"}),
              (QStringList{"/apiv2/internal-chat/send-image?", "/apiv2/internal-chat/send-file?"}));
    // What was sent and edited is the conversation's cache, here and app-wide.
    ASSERT_TRUE(waitUntil([&] {
        // Row 2 is message 100. Its text is the edited one, although the server has never been
        // told of the edit, so the cache must come from the view.
        return chats->state().data.chatDetailCache.value("1").size() == 4 &&
               chats->state().data.chatDetailCache.value("1")[2].content == "ok, 4 giờ";
    }));
    EXPECT_TRUE(waitUntil([&] { return shell->savedDetails.value(1) == view->details(); }));

    // A view closed right after a drop still writes the pending row to the cache.
    view->dropZone()->processDrop({dropped[2]});
    delete view;
    // Checked without a wait: the closing view hands its rows to the shell before delete returns.
    // Five are the four rows from before and the new one, still with a negative id as no answer
    // has come.
    ASSERT_EQ(shell->savedDetails.value(1).size(), 5);
    EXPECT_EQ(shell->savedDetails.value(1)[0].content, "b.pdf");
    EXPECT_LT(shell->savedDetails.value(1)[0].id, 0);
}

// The like button opens the server's emotes; a choice is sent and shown. The reaction summary
// opens who reacted in the member sheet.
TEST_F(InternalChatTest, ConversationReactsAndListsWhoReacted)
{
    json liked = messageJson(3, 1, "Báo giá đã gửi khách");
    // The signed-in user has already reacted with "like", so the choice below must extend this
    // entry and not create a second one.
    liked["detail_reacts"] = {{{"user_id", 42}, {"react_sender_name", "Me"}, {"reacts", {"like"}}}};
    backend.on("GET", "/apiv2/internal-chat/details",
               FakeResponse::json(messagePage({liked}, false)));
    backend.on("POST", "/apiv2/internal-chat/send-react",
               FakeResponse::json({{"success", true}, {"data", json::array()}}));
    ChatStage stage({900, 700});
    zara::Navigator::Options navigation;
    // A blank page forms the bottom route; the conversation is pushed on top of it, so the member
    // sheet has a navigator to open in.
    navigation.onGenerateRoute = [](const zara::RouteSettings &settings) -> zara::Route * {
        return new zara::PageRoute(new QWidget, settings);
    };
    auto *navigator = stage.hold(new zara::Navigator(std::move(navigation)));
    stage.show();
    InternalChatDetail::Options options;
    options.chatInfo = zara::fromJson<zara::ChatInfo>(chatJson(1, "Sales"));
    auto *view = new InternalChatDetail(deps(), options, unit(), unit(), stage.window.get());
    auto pushed = navigator->push(new zara::PageRoute(view));
    Q_UNUSED(pushed);
    ASSERT_TRUE(waitUntil([&] { return view->page() == 1 && view->isVisible(); }));

    // The emote table loaded after the view opened.
    shell->emotes.data.insert("wow", "😮");
    // The code has to go into order as well as data. The popup then offers four emotes, which
    // shows that it reads the shell's table when it opens and not the one from when the view was
    // built.
    shell->emotes.order << "wow";
    view->bubbleContext().onLikePressed(view->details()[0], view->mapToGlobal(QPoint(400, 300)),
                                        nullptr);
    ReactionPopup *popup = view->reactionPopup();
    ASSERT_TRUE(popup);
    ASSERT_EQ(popup->entries().size(), 4);
    chatClick(popup->entries()[0]); // "love", first in the server's order
    // One entry with two codes: the new reaction is added behind the old one of the same person.
    ASSERT_TRUE(waitUntil([&] {
        const auto &reacts = view->details()[0].detailReacts;
        return reacts.size() == 1 && reacts[0].reacts == QList<QString>{"like", "love"};
    }));
    EXPECT_EQ(backend.requests().last().json(), (json{{"id", 3}, {"react", "love"}}));

    // Counted beforehand, so the check asks for exactly one more route whatever lies below.
    const std::size_t routes = navigator->routes().size();
    view->bubbleContext().onReactionsTapped(view->details()[0]);
    ASSERT_EQ(navigator->routes().size(), routes + 1);
    ASSERT_TRUE(waitUntil([&] { return topView(navigator)->isVisible(); }));
    auto *sheet = topView(navigator)->findChild<ListMemberReact *>();
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->uniqueEmojis(), (QList<QString>{"like", "love"}));
}

// The screenshot run's tests are plain tests of the suite "Screenshots"; this runs them over the
// fixture's backend and state machines.
class InternalChatShots final : public InternalChatTest
{
public:
    // The base class leaves this pure virtual, so it needs a body before an object can be made by
    // hand; it stays empty because the runner does not call it here.
    void TestBody() override {}
    void chatTab();
};

TEST(Screenshots, InternalChatTab)
{
    // A temporary does the whole run: its constructor starts the backend and the bloc, and both
    // end with this statement.
    InternalChatShots().chatTab();
}

void InternalChatShots::chatTab()
{
    backend.on("GET", "/apiv2/internal-chat/details",
               FakeResponse::json(messagePage(showcase(), false)));
    // The conversation has a pin: the bar floats over its messages.
    backend.on("GET", "/apiv2/internal-chat/get-pin",
               FakeResponse::json({{"success", true},
                                   {"data",
                                    {{{"internal_chat_detail_id", 3},
                                      {"internal_chat_id", 1},
                                      {"type", 1},
                                      {"content", "Báo giá đã gửi khách"},
                                      {"sender_name", "Lan Pham"}}}}}));
    // deps() leaves the pins unset, so they are added to a copy here; the three widths share this
    // one bloc.
    InternalChatDeps pinned = deps();
    pinned.pins = std::make_shared<PinChatBloc>(repository);
    for (const int width : {500, 1000, 1800}) {
        ChatStage stage({width, 720});
        auto *tab = stage.hold(new InternalChatting(pinned, nullptr, {}, stage.window.get()));
        stage.show();
        ASSERT_TRUE(waitUntil([&] {
            return tab->desktop()->listScreen() && tab->desktop()->listScreen()->rows().size() == 2;
        }));
        InternalChat *screen = tab->desktop()->listScreen();
        // At 500 the list fills the window, and choosing a row would cover it, so that picture
        // shows the list alone.
        if (width > 500) {
            screen->choose(screen->rows().first());
            ASSERT_TRUE(
                waitUntil([&] { return screen->detail() && screen->detail()->page() == 1; }));
        }
        spin(200);
        zara::test::saveScreenshot(stage.window.get(),
                                   QStringLiteral("internal_chat_%1").arg(width));
        if (width == 1000) {
            // A reply being written, with a mention being typed; a pushed message brought the
            // at-sign badge.
            InternalChatDetail *view = screen->detail();
            // Message 5 is part of the page, so the push brings the badge without changing the
            // rows, and details()[1] below is still message 4.
            shell->live(chat_live::InternalMessage{liveMessage(1, 5, 7, {42})});
            ASSERT_TRUE(waitUntil([&] { return view->mentionBadge()->isVisible(); }));
            view->bubbleContext().onReply(view->details()[1]);
            view->composer()->textField()->setFocus();
            // The text ends in a bare "@", which keeps the list of suggestions open for the
            // picture.
            zara::test::typeText(view->composer()->textField(), "Được, @");
            spin(100);
            zara::test::saveScreenshot(stage.window.get(),
                                       QStringLiteral("internal_chat_reply_mention"));
        }
    }
    // The sheet offers the staff held by the bloc, so they must be loaded before a member can be
    // picked.
    ASSERT_TRUE(waitUntil([&] { return !chats->state().data.users.isEmpty(); }));
    ChatStage stage({560, 640});
    zara::Navigator::Options navigation;
    navigation.onGenerateRoute = [&](const zara::RouteSettings &settings) -> zara::Route * {
        return new zara::PageRoute(new ChatCreating(deps(), unit(), unit(), stage.window.get()),
                                   settings);
    };
    auto *navigator = stage.hold(new zara::Navigator(std::move(navigation)));
    stage.show();
    auto *sheet = qobject_cast<ChatCreating *>(topView(navigator));
    ASSERT_NE(sheet, nullptr);
    spin(50);
    zara::test::typeText(sheet->nameField(), "Nhóm bán hàng");
    pickFirstMember(sheet);
    // Gives the selector sheet time to leave before the picture is taken.
    spin(400);
    zara::test::saveScreenshot(stage.window.get(), QStringLiteral("internal_chat_group_sheet"));
}

namespace {

// Joins the texts of the labels in the current toast. Without a toast the result is empty, so a
// wait for a given text simply goes on.
QString toastText()
{
    QStringList texts;
    if (QWidget *card = zara::MyToast::current())
        for (QLabel *label : card->findChildren<QLabel *>())
            texts << label->text();
    return texts.join(QLatin1Char(' '));
}

} // namespace

// The members page: nothing chosen, no name, a saved choice and a failed save.
TEST_F(InternalChatTest, MemberPageSendsAnyChoiceAndSaysWhatHappened)
{
    bool fail = false;
    backend.on("POST", "/apiv2/internal-chat/update", [&](const zara::test::CapturedRequest &) {
        return fail ? FakeResponse::json({{"message", "down"}}, 500)
                    : FakeResponse::json({{"data", chatJson(1, "Sales")}});
    });
    // Both members of the conversation are on the staff list, so both can be unticked.
    backend.on(
        "GET", "/apiv2/internal-chat/get-users",
        FakeResponse::json(
            {{"data", {{{"id_user", 42}, {"name", "Me"}}, {{"id_user", 7}, {"name", "Lan"}}}}}));
    // No list screen is built in this test, so the event that loads conversations and staff is
    // sent by hand.
    chats->add(GetInternalChatEvent{});
    ASSERT_TRUE(waitUntil([&] { return !chats->state().data.users.isEmpty(); }));
    // The first two cases must stop before a request; the other two send one and differ in the
    // server's answer. An unchanged choice counts as one to send.
    const struct
    {
        const char *name;
        const char *chatName;
        bool untickAll, failing;
        const char *toast;
        bool sent;
    } cases[] = {
        {"nothing chosen", "Sales", true, false, "Không nhận thấy thay đổi nào!", false},
        {"no name", "", false, false, "Vui lòng điền đầy đủ vào các mục bắt buộc!", false},
        {"unchanged members", "Sales", false, false, "Đã cập nhật cuộc trò chuyện.", true},
        {"server failure", "Sales", false, true, "Không thể cập nhật cuộc trò chuyện!", true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        fail = c.failing;
        backend.clearRequests();
        // The toast is global: one left over from the previous case could satisfy the wait for
        // this one. The reset at the end of the round removes it before its host goes away.
        zara::MyToast::reset();
        ChatStage stage({600, 700});
        zara::Navigator::Options navigation;
        QList<zara::ChatInfo> saved;
        json record = chatJson(1, c.chatName);
        navigation.onGenerateRoute = [&](const zara::RouteSettings &settings) -> zara::Route * {
            return new zara::PageRoute(new QWidget, settings);
        };
        auto *navigator = stage.hold(new zara::Navigator(std::move(navigation)));
        // The toast needs a host widget, here the navigator of this case, set after the reset.
        zara::MyToast::create(navigator);
        stage.show();
        auto *page = new ChatUpdate2(
            deps(), zara::fromJson<zara::ChatInfo>(record),
            [&](const zara::ChatInfo &chat) { saved << chat; }, unit(), unit(), stage.window.get());
        auto pushed = navigator->push(new zara::PageRoute(page));
        Q_UNUSED(pushed);
        // The member rows arrive after the page, and unticking needs them to be there.
        ASSERT_TRUE(waitUntil([&] {
            return page->selector() && page->selector()->isVisible() &&
                   !page->selector()->shown().isEmpty();
        }));
        if (c.untickAll)
            for (int i = 0; i < page->selector()->shown().size(); ++i)
                if (page->selector()->isSelected(page->selector()->shown()[i]))
                    page->selector()->tap(i);
        page->startUpdating();
        ASSERT_TRUE(waitUntil([&] { return toastText().contains(QString::fromUtf8(c.toast)); }));
        // The toast is waited for first, so a request would have been recorded by now. It has no
        // query, but queriesTo still counts it.
        EXPECT_EQ(queriesTo("/apiv2/internal-chat/update").size(), c.sent ? 1 : 0);
        // The callback belongs to a successful save: the failing case sends its request and must
        // not report a conversation.
        EXPECT_EQ(saved.size(), c.sent && !c.failing ? 1 : 0);
        zara::MyToast::reset();
    }
}

// Signing out resets the list; a conversation closed afterwards writes nothing of the last user
// back and leaves no conversation on screen.
TEST_F(InternalChatTest, AfterLogoutNoCacheOrOpenIdRemains)
{
    backend.on("GET", "/apiv2/internal-chat/details",
               FakeResponse::json(messagePage({messageJson(1, 1, "secret")}, false)));
    ChatStage stage({800, 700});
    InternalChatDetail::Options options;
    options.chatInfo = zara::fromJson<zara::ChatInfo>(chatJson(1, "Sales"));
    auto *view =
        stage.hold(new InternalChatDetail(deps(), options, unit(), unit(), stage.window.get()));
    stage.show();
    // The view has to hold a message first; otherwise it would have nothing to write back and the
    // test would prove nothing.
    ASSERT_TRUE(waitUntil([&] { return view->page() == 1; }));
    chats->add(ResetInternalChatEvent{});
    // Lets the bloc carry out the reset before the view closes, so that a write from the closing
    // view would come after it.
    spin(100);
    delete view;
    // A closing view stores its rows through the bloc, which works later; without this pause the
    // cache could be checked before such a write took effect.
    spin(100);
    EXPECT_TRUE(chats->state().data.chatDetailCache.isEmpty());
    EXPECT_TRUE(chats->state().data.chatList.isEmpty());
    EXPECT_EQ(shell->currentInternal, -1);
}
