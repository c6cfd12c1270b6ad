// The staff profile against the fake backend: the load and what a failed load does, the
// buttons by who is looking and what the profile holds, the number dialled, the new-ticket and
// new-task forms, and the one-to-one chat with its loader.
#include "chat_screens_support.h"
#include "chatting/internal_chat/internal_chat_bloc.h"
#include "chatting/internal_chat/internal_chat_repository_imp.h"
#include "chatting/internal_chat/staff_profile_reading.h"
#include "chatting/screens/user/user_detail.h"
#include "platform/http/http_client.h"
#include "platform/state_storage.h"
#include "support/async.h"
#include "support/fake_backend.h"
#include "support/screenshots.h"
#include "ui/buttons/same_color_icon_button.h"
#include "ui/images/shimmer_bar.h"
#include "ui/navigation/navigator.h"
#include "ui/navigation/page_route.h"
#include "ui/text/plain_label.h"
#include "ui/toast/my_toast.h"
#include "ui/ui_test_support.h"

#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <gtest/gtest.h>
#include <vector>

namespace zara::chatting::test {
namespace {

using zara::test::click;
using zara::test::FakeBackend;
using zara::test::FakeResponse;
using zara::test::saveScreenshot;
using zara::test::spin;
using zara::test::waitUntil;

// The shell as the profile sees it: a signed-in user and right the test sets, and every call,
// form and conversation asked for.
class RecordingProfileShell final : public StaffProfileShell
{
public:
    // Differs from user 9, whose profile the tests open, so by default someone else's profile is
    // shown. Setting it to 9 turns the page into the user's own.
    int me = 1;
    bool internal = true;
    QStringList calls;
    QList<std::pair<int, std::optional<ProcessUnit>>> tickets;
    QList<int> tasks;
    QList<int> conversations;

    int signedInUserId() const override { return me; }
    bool canChatInternally() const override { return internal; }
    // Drops the callback and returns an empty connection, so a page never hears of a change here.
    // A test must set me and internal before it opens the page.
    QMetaObject::Connection listenSignIn(QObject *, std::function<void()>) override { return {}; }
    void placeCall(QWidget *, const QString &number, const QString &name) override
    {
        // Number and name are joined so that one string comparison checks both what was dialled
        // and under which name.
        calls << number + "|" + name;
    }
    void openTicketCreating(QWidget *, int userId,
                            const std::optional<ProcessUnit> &processUnit) override
    {
        // Keeps the optional as it came, so a test can tell a form opened without a unit from one
        // that has it.
        tickets.append({userId, processUnit});
    }
    void openTaskCreating(QWidget *, int userId) override { tasks << userId; }
    // A plain label stands in for the conversation and is known by its object name. It is made
    // without a parent, so the caller has to take ownership.
    QWidget *conversationView(QWidget *, const ChatInfo &chat) override
    {
        conversations << chat.id;
        auto *view = new PlainLabel(QStringLiteral("conversation %1").arg(chat.id));
        view->setObjectName(QStringLiteral("ConversationView"));
        return view;
    }
};

// The numbers are parameters because the buttons depend on them; an empty string stands for a
// missing number. The id is always 9, so this answer also serves a leader's page whose own id is
// another.
nlohmann::json profile(const char *alias = "101", const char *extension = "2001",
                       const char *phone = "0901234567")
{
    // The extra braces around the single process unit make it an array of one object; with one
    // pair fewer it would be a bare object.
    return {{"id", 9},
            {"username", "lan.pham"},
            {"name", "Phạm Thị Lan"},
            {"email", "lan@example.com"},
            {"extension_alias", alias},
            {"extension", extension},
            {"phone", phone},
            {"role", "Nhân viên"},
            {"group_name", "Chăm sóc khách hàng"},
            {"organization_name", "Công ty Hoa Sen"},
            {"process_units", {{{"id_process_unit", 5}, {"name", "Phòng CSKH"}}}},
            {"group_manager",
             {{{"id", 3}, {"name", "Trần Văn Minh"}, {"username", "minh.tran"}, {"avatar", ""}},
              {{"id", 4}, {"name", "Lê Thu Hà"}, {"username", "ha.le"}, {"avatar", ""}}}}};
}

class UserDetailTest : public ::testing::Test
{
protected:
    // Builds from the bottom up: client and repository, storage, bloc, then the navigator in a
    // shown window, and last the toast, which needs the navigator.
    UserDetailTest()
    {
        HttpClientOptions options;
        options.caCertificates = backend.caCertificates();
        options.receiveTimeout = std::chrono::seconds(10);
        repository = std::make_shared<InternalChatRepositoryImp>(
            std::make_shared<HttpClient>(options),
            [this] { return std::optional<QString>(backend.address()); });
        // In place before the bloc is built and removed only after the bloc is gone, so the bloc
        // never runs without a global storage.
        StateStorage::setGlobal(std::make_shared<MemoryStateStorage>());
        chats = std::make_shared<InternalChatBloc>(repository);
        // A process-wide switch, turned back in the destructor. Without animations a route count
        // can be read shortly after a push or pop.
        Navigator::setInstantTransitions(true);
        Navigator::Options navigation;
        // Every generated route is a plain Home page, which lies under the profile and is what
        // remains when the profile closes.
        navigation.onGenerateRoute = [](const RouteSettings &) {
            return new PageRoute(new PlainLabel(QStringLiteral("Home")));
        };
        navigator = stage.hold(new Navigator(navigation));
        stage.window->resize(430, 932);
        stage.show();
        // The toast is global as well, so one left by an earlier test is dropped before a new one
        // is tied to this navigator.
        MyToast::reset();
        MyToast::create(navigator);
        spin(20);
    }
    // Takes things down from the top: the toast before the navigator it was created on, the
    // navigator and its pages before the bloc they use, and the storage last.
    ~UserDetailTest() override
    {
        MyToast::reset();
        Navigator::setInstantTransitions(false);
        delete navigator;
        chats.reset();
        StateStorage::setGlobal(nullptr);
    }

    // Returns a QPointer because a failed load closes the page by itself; the pointer then turns
    // null and does not dangle. The name "Lan" passed here differs from the loaded one, so a test
    // can see which of the two is shown.
    QPointer<UserDetail> open(int userId = 9)
    {
        UserDetailDeps deps{RepositoryStaffProfileReading::over(repository), chats, shell};
        QPointer<UserDetail> page = new UserDetail(
            deps, {userId, QStringLiteral("Lan"), QStringLiteral("lan"), QString(), {}});
        // The push is a coroutine. Connecting it to an empty callback, with the navigator as
        // context, lets the test go on without awaiting the page's end.
        auto pushing = navigator->push(new PageRoute(page));
        QCoro::connect(std::move(pushing), navigator, [](const QVariant &) {});
        // Time for the page to be built, not a promise that the profile has arrived; use loaded()
        // for that.
        spin(60);
        return page;
    }

    // False if the page has closed or the wait runs out. It looks at the data only, so the tests
    // spin a little longer before they read labels.
    bool loaded(const QPointer<UserDetail> &page)
    {
        return waitUntil([&] { return page && page->userInfo().has_value(); });
    }

    // The widget of type T that the top page is or holds.
    template <typename T> T *top() const
    {
        // The view itself is tried first, then its descendants. dynamic_cast also accepts
        // subclasses and works for types without Q_OBJECT; null means that the top page has none.
        QWidget *view = navigator->topRoute()->view();
        if (auto *found = dynamic_cast<T *>(view))
            return found;
        for (QWidget *child : view->findChildren<QWidget *>()) {
            if (auto *found = dynamic_cast<T *>(child))
                return found;
        }
        return nullptr;
    }

    static QStringList texts(const QList<QLabel *> &labels)
    {
        QStringList list;
        for (QLabel *label : labels)
            list << label->text();
        return list;
    }

    // Declared first and so destroyed last of these members: the repository's address function
    // reads it through the fixture.
    FakeBackend backend;
    std::shared_ptr<InternalChatRepositoryImp> repository;
    std::shared_ptr<InternalChatBloc> chats;
    std::shared_ptr<RecordingProfileShell> shell = std::make_shared<RecordingProfileShell>();
    ChatStage stage{{430, 932}};
    Navigator *navigator = nullptr;
};

TEST_F(UserDetailTest, LoadsTheProfileAndShowsItsValues)
{
    // The delay keeps the page in its loading state long enough to be checked. Alias and phone are
    // empty, so just one of the three numbers can be dialled.
    backend.on(
        "GET", "/apiv2/internal-chat/get-user",
        FakeResponse::json({{"success", true}, {"data", profile("", "2001", "")}}).after(300));
    QPointer<UserDetail> page = open();
    ASSERT_TRUE(page);
    EXPECT_EQ(page->nameLabel()->text(), "Lan") << "the opener's name until the profile";
    EXPECT_FALSE(page->findChildren<ShimmerBar *>().isEmpty());
    EXPECT_TRUE(page->callValues().isEmpty());
    EXPECT_FALSE(page->callButton()->isTapActive()) << "no numbers before the profile";
    EXPECT_FALSE(page->taskButton()->isTapActive());
    // A ticket needs no number, so its button works before the profile is there, unlike call and
    // task.
    EXPECT_TRUE(page->ticketButton()->isTapActive());
    saveScreenshot(stage.window.get(), QStringLiteral("user_detail_loading"));

    ASSERT_TRUE(backend.waitForRequests(1));
    EXPECT_EQ(backend.lastRequest().rawQuery, "id_user=9");
    ASSERT_TRUE(loaded(page));
    spin(60);
    EXPECT_EQ(page->nameLabel()->text(), "Phạm Thị Lan");
    EXPECT_EQ(page->usernameLabel()->text(), "lan.pham");
    // The order is alias, extension, phone; the two empty ones show the no-information text and
    // keep their places.
    EXPECT_EQ(texts(page->callValues()),
              (QStringList{"Không có thông tin", "2001", "Không có thông tin"}));
    EXPECT_EQ(texts(page->infoValues()),
              (QStringList{"Nhân viên", "lan@example.com", "Công ty Hoa Sen", "Phòng CSKH",
                           "Chăm sóc khách hàng"}));
    EXPECT_EQ(page->leaderRows().size(), 2);
    saveScreenshot(stage.window.get(), QStringLiteral("user_detail_loaded"));

    // A tapped number is dialled with the profile's name; an empty one does nothing.
    click(page->callValues().at(0));
    click(page->callValues().at(1));
    // Two values were tapped and one call was recorded, so the empty one stayed silent. The name
    // is the loaded one, not the opener's "Lan".
    EXPECT_EQ(shell->calls, QStringList{"2001|Phạm Thị Lan"});

    // A leader's row opens that leader's profile above this one.
    const size_t routes = navigator->routes().size();
    // Row 1 is the second manager in the profile, id 4.
    click(page->leaderRows().at(1));
    spin(60);
    ASSERT_EQ(navigator->routes().size(), routes + 1);
    auto *leader = top<UserDetail>();
    ASSERT_NE(leader, nullptr);
    EXPECT_EQ(leader->args().userId, 4);
    EXPECT_EQ(leader->args().tag, QString("4"));
    QPointer<UserDetail> leaderPage = leader;
    EXPECT_TRUE(loaded(leaderPage)) << "the leader's own profile loads";
}

// The header follows the avatar strip up, then stays at the top and shrinks as the sections pass
// beneath it: their top stays at its lower edge until the buttons have slid away and faded. A tap
// on it brings the page back to the top.
TEST_F(UserDetailTest, TheHeaderStaysAtTheTopAndCollapsesAsThePageScrolls)
{
    // Ten more leaders, ids 20 to 29, join the two in the profile. The rows make the page long
    // enough to scroll well past the strip and the whole header.
    nlohmann::json many = profile();
    for (int id = 20; id < 30; ++id)
        many["group_manager"].push_back({{"id", id},
                                         {"name", "Trưởng nhóm " + std::to_string(id)},
                                         {"username", "lead" + std::to_string(id)},
                                         {"avatar", ""}});
    backend.on("GET", "/apiv2/internal-chat/get-user",
               FakeResponse::json({{"success", true}, {"data", many}}));
    QPointer<UserDetail> page = open();
    ASSERT_TRUE(loaded(page));
    spin(60);
    QScrollBar *bar = page->scrollArea()->verticalScrollBar();
    QWidget *header = page->header();
    QWidget *strip = page->findChild<QWidget *>(QStringLiteral("UserDetailStrip"));
    QWidget *sections = page->findChild<QWidget *>(QStringLiteral("UserDetailCallInfo"));
    ASSERT_NE(strip, nullptr);
    ASSERT_NE(sections, nullptr);
    // Measured from the top of the visible area, so the value turns negative once the sections
    // have scrolled out above it.
    const auto sectionsTop = [&] {
        return sections->mapTo(page->scrollArea()->viewport(), QPoint(0, 0)).y();
    };
    // Both heights are taken at rest, before any scrolling, and all later checks are relative to
    // them, so the test holds no pixel sizes of its own.
    const int stripHeight = strip->height();
    const int full = header->height();
    EXPECT_EQ(header->y(), stripHeight) << "below the strip";
    // QRect::bottom() is the last row inside the rectangle, so one more is the first row below the
    // header.
    EXPECT_EQ(sectionsTop(), header->geometry().bottom() + 1);
    EXPECT_TRUE(header->rect().contains(
        QRect(page->chatButton()->mapTo(header, QPoint(0, 0)), page->chatButton()->size())))
        << "the buttons show in full";
    const int buttonsAtRest = page->chatButton()->mapTo(header, QPoint(0, 0)).y();

    bar->setValue(stripHeight / 2);
    // Written as a difference because integer division rounds down: a strip of 121 scrolled by 60
    // leaves the header at 61, not 60.
    EXPECT_EQ(header->y(), stripHeight - stripHeight / 2) << "it follows the strip";
    EXPECT_EQ(page->headerProgress(), 0.0);

    // Twenty pixels beyond the strip go entirely into the header: it stays at 0, loses exactly 20
    // in height, and its progress lies between the two ends.
    bar->setValue(stripHeight + 20);
    EXPECT_EQ(header->y(), 0) << "pinned once the strip is gone";
    EXPECT_GT(page->headerProgress(), 0.0);
    EXPECT_LT(page->headerProgress(), 1.0);
    EXPECT_EQ(header->height(), full - 20);
    EXPECT_EQ(sectionsTop(), header->geometry().bottom() + 1)
        << "the sections stay below it while it collapses";
    EXPECT_GT(page->chatButton()->mapTo(header, QPoint(0, 0)).y(), buttonsAtRest)
        << "the buttons slide down";

    // Guards the next step: on a shorter page the maximum might not collapse the header fully, and
    // the checks would fail for the wrong reason.
    ASSERT_GT(bar->maximum(), stripHeight + full) << "the page must scroll far enough";
    bar->setValue(bar->maximum());
    EXPECT_EQ(header->y(), 0);
    // Exactly 1.0 although the scroll goes far beyond the collapse, so the progress is capped.
    EXPECT_EQ(page->headerProgress(), 1.0);
    EXPECT_LT(header->height(), full * 2 / 3);
    EXPECT_TRUE(header->rect().contains(
        QRect(page->nameLabel()->mapTo(header, QPoint(0, 0)), page->nameLabel()->size())))
        << "the name stays in view";
    EXPECT_LT(sectionsTop(), 0) << "the sections scroll on beneath it";
    saveScreenshot(stage.window.get(), QStringLiteral("user_detail_collapsed"));

    click(page->nameLabel());
    // The way back may take several turns of the event loop, so the bar is awaited; after that the
    // header must have its resting place and full height again.
    ASSERT_TRUE(waitUntil([&] { return bar->value() == 0; }));
    EXPECT_EQ(page->nameLabel()->text(), "Phạm Thị Lan");
    EXPECT_EQ(header->y(), stripHeight);
    EXPECT_EQ(header->height(), full);
    EXPECT_EQ(page->headerProgress(), 0.0);

    // A name too long for the line is cut with an ellipsis, clear of the back arrow.
    navigator->pop();
    // The loaded page keeps its profile, so the long name needs a new answer and a newly opened
    // page.
    many["name"] = "Nguyễn Hoàng Phương Thảo Nguyên Trần Lê Bảo Ngọc Minh Châu Anh";
    backend.on("GET", "/apiv2/internal-chat/get-user",
               FakeResponse::json({{"success", true}, {"data", many}}));
    page = open();
    ASSERT_TRUE(loaded(page));
    spin(60);
    EXPECT_TRUE(page->nameLabel()->text().endsWith(QChar(0x2026)))
        << page->nameLabel()->text().toStdString();
    // The label's text is cut, so the full name has to be found in the tooltip.
    EXPECT_EQ(page->nameLabel()->toolTip(), QString::fromStdString(many["name"]));
    QWidget *back = page->findChild<QWidget *>(QStringLiteral("UserDetailBack"));
    ASSERT_NE(back, nullptr);
    const int textWidth =
        page->nameLabel()->fontMetrics().horizontalAdvance(page->nameLabel()->text());
    // The arrow's width is taken off on both sides, not just on the left. With a header 430 wide
    // and an arrow whose right edge is at 47, for example, the text may take 430 - 2 * 48 = 334.
    EXPECT_LE(textWidth, page->header()->width() - 2 * (back->geometry().right() + 1));
}

TEST_F(UserDetailTest, CallButtonDialsAliasElseExtensionElsePhone)
{
    // Each row empties one more number from the front: with all three the alias "101" is dialled,
    // without it the extension "2001", and with only the phone left "0901".
    const struct
    {
        const char *alias, *extension, *phone, *dialled;
    } cases[] = {
        {"101", "2001", "0901", "101"}, {"", "2001", "0901", "2001"}, {"", "", "0901", "0901"}};
    for (const auto &c : cases) {
        backend.on("GET", "/apiv2/internal-chat/get-user",
                   FakeResponse::json(
                       {{"success", true}, {"data", profile(c.alias, c.extension, c.phone)}}));
        shell->calls.clear();
        QPointer<UserDetail> page = open();
        ASSERT_TRUE(loaded(page));
        spin(30);
        click(page->callButton());
        EXPECT_EQ(shell->calls, QStringList{QString(c.dialled) + "|Phạm Thị Lan"}) << c.dialled;
        // Closes the profile so that the next case opens its own above Home.
        navigator->pop();
        spin(30);
    }
}

TEST_F(UserDetailTest, ButtonsFollowWhoLooksAndWhatTheProfileHolds)
{
    // Chat and call are hidden on one's own profile; chat and ticket need the internal right;
    // call and task need a number.
    const struct
    {
        // The first three fields are the situation, the other five what must follow. Row 2 takes
        // the right away and loses chat and ticket; row 3 takes the numbers away and loses call
        // and task. In row 4 viewer and profile are both 9, so the chat and call values there are
        // never read.
        int me;
        bool internal;
        bool numbers;
        bool chatShown, chatOn, callOn, ticketOn, taskOn;
    } cases[] = {
        {1, true, true, true, true, true, true, true},
        {1, false, true, true, false, true, false, true},
        {1, true, false, true, true, false, true, false},
        {9, true, true, false, false, false, true, true},
    };
    for (const auto &c : cases) {
        // Set before the page is opened, because this shell never reports a later change.
        shell->me = c.me;
        shell->internal = c.internal;
        backend.on("GET", "/apiv2/internal-chat/get-user",
                   FakeResponse::json(
                       {{"success", true}, {"data", c.numbers ? profile() : profile("", "", "")}}));
        shell->tickets.clear();
        shell->tasks.clear();
        QPointer<UserDetail> page = open();
        ASSERT_TRUE(loaded(page));
        spin(30);
        const std::string where = "me " + std::to_string(c.me) + " internal " +
                                  std::to_string(c.internal) + " numbers " +
                                  std::to_string(c.numbers);
        // A hidden button is a null pointer here, not an invisible widget. The call button is
        // hidden along with it, so it is only touched inside the same check.
        EXPECT_EQ(page->chatButton() != nullptr, c.chatShown) << where;
        if (page->chatButton()) {
            EXPECT_EQ(page->chatButton()->isTapActive(), c.chatOn) << where;
            EXPECT_EQ(page->callButton()->isTapActive(), c.callOn) << where;
        }
        EXPECT_EQ(page->ticketButton()->isTapActive(), c.ticketOn) << where;
        EXPECT_EQ(page->taskButton()->isTapActive(), c.taskOn) << where;

        // Both are clicked even when inactive; an empty record then proves that an inactive button
        // does nothing.
        click(page->ticketButton());
        click(page->taskButton());
        EXPECT_EQ(shell->tickets.size(), c.ticketOn ? 1 : 0) << where;
        if (!shell->tickets.isEmpty()) {
            EXPECT_EQ(shell->tickets.first().first, 9);
            // The ticket form gets the profile's process unit, id 5.
            ASSERT_TRUE(shell->tickets.first().second.has_value());
            EXPECT_EQ(shell->tickets.first().second->id, 5);
        }
        // Compared as a standard vector: Qt 6.4 compares two empty lists through a null pointer.
        const std::vector<int> tasks(shell->tasks.begin(), shell->tasks.end());
        EXPECT_EQ(tasks, c.taskOn ? std::vector<int>{9} : std::vector<int>{}) << where;
        if (c.me == 9)
            saveScreenshot(stage.window.get(), QStringLiteral("user_detail_own_profile"));
        navigator->pop();
        spin(30);
    }
}

TEST_F(UserDetailTest, AFailedLoadClosesThePageWithAToast)
{
    // Two ways to fail: an HTTP 500, and an answer that reports success but carries no data. Both
    // must end the same way.
    for (const FakeResponse &answer :
         {FakeResponse::json({{"code", "ERR"}}, 500), FakeResponse::json({{"success", true}})}) {
        backend.on("GET", "/apiv2/internal-chat/get-user", answer);
        const size_t routes = navigator->routes().size();
        QPointer<UserDetail> page = open();
        // The page may already have closed during the spin inside open(), so either sign counts:
        // the page is gone, or the stack is back to its size before the push.
        ASSERT_TRUE(waitUntil([&] { return !page || navigator->routes().size() == routes; }));
        EXPECT_EQ(navigator->routes().size(), routes);
        ASSERT_TRUE(waitUntil([] { return MyToast::current() != nullptr; }, 2000));
        QStringList shown;
        for (QLabel *label : MyToast::current()->findChildren<QLabel *>())
            shown << label->text();
        EXPECT_TRUE(shown.contains("Không thể tải dữ liệu!")) << shown.join('|').toStdString();
        // Clears the first toast, so the second answer has to raise one of its own.
        MyToast::reset();
        MyToast::create(navigator);
    }
}

TEST_F(UserDetailTest, DirectChatShowsTheLoaderThenTheConversation)
{
    backend.on("GET", "/apiv2/internal-chat/get-user",
               FakeResponse::json({{"success", true}, {"data", profile()}}));
    // The delay leaves time to see the loader and to tap a second time while the first request is
    // still running.
    backend.on("POST", "/apiv2/internal-chat/direct-chat",
               FakeResponse::json(
                   {{"success", true}, {"data", {{"internal_chat_id", 44}, {"name", "Lan"}}}})
                   .after(300));
    QPointer<UserDetail> page = open();
    ASSERT_TRUE(loaded(page));
    spin(30);
    // Taken with the profile on top, so one more means the loader or the conversation, and the
    // same number means the profile alone.
    const size_t routes = navigator->routes().size();
    click(page->chatButton());
    spin(30);
    EXPECT_TRUE(page->isOpeningChat());
    EXPECT_EQ(navigator->routes().size(), routes + 1) << "the loader above the page";
    click(page->chatButton()); // ignored while one chat is being opened
    ASSERT_TRUE(waitUntil([&] { return !page->isOpeningChat(); }));
    spin(60);
    EXPECT_EQ(shell->conversations, QList<int>{44});
    // The count is the same as with the loader, so the conversation replaced it; pushed on top it
    // would have made two more.
    EXPECT_EQ(navigator->routes().size(), routes + 1) << "the view took the loader's place";
    auto *view = top<QLabel>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->objectName(), "ConversationView");
    // The record is not cleared in this test, so this counts every direct-chat request since the
    // start.
    int directs = 0;
    for (const auto &request : backend.requests())
        directs += request.path.endsWith(QLatin1String("direct-chat")) ? 1 : 0;
    EXPECT_EQ(directs, 1) << "the second tap was ignored";

    // A failed attempt closes the loader; the profile stays.
    navigator->pop();
    spin(30);
    backend.on("POST", "/apiv2/internal-chat/direct-chat",
               FakeResponse::json({{"code", "ERR"}}, 500));
    click(page->chatButton());
    ASSERT_TRUE(waitUntil([&] { return !page->isOpeningChat(); }));
    spin(60);
    EXPECT_EQ(navigator->routes().size(), routes);
    // The route's view wraps the page: isAncestorOf is false for a widget and itself, so this
    // holds only if the page lies inside the view on top.
    EXPECT_TRUE(navigator->topRoute()->view()->isAncestorOf(page));
}

} // namespace
} // namespace zara::chatting::test
