// The conversation view's header rename and its floating date chip and jump button, and the
// internal chat tab's reloads when its page gains the focus or the program comes back to the
// foreground.
#include "chatting/screens/internal/chat_update2.h"
#include "chatting/screens/internal/internal_chat.h"
#include "chatting/screens/internal/internal_chat_desktop.h"
#include "chatting/screens/internal/internal_chat_detail.h"
#include "chatting/screens/internal/message_area_floaters.h"
#include "chatting/screens/my_chat_text_field.h"
#include "chatting/social_chat/social_chat_bloc.h"
#include "chatting/social_chat/social_chat_repository_imp.h"
#include "internal_chat_support.h"
#include "platform/lifecycle/app_status.h"
#include "support/multipart_parts.h"
#include "support/screenshots.h"
#include "ui/buttons/my_icon_button.h"
#include "ui/lists/lazy_list_view.h"
#include "ui/selectors/search_selector2.h"
#include "ui/text_fields/custom_text_field.h"
#include "ui/ui_test_support.h"

#include <QApplication>
#include <QEnterEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>

using namespace zara::chatting;
using namespace zara::chatting::test;
using zara::test::FakeResponse;
using zara::test::spin;
using zara::test::waitUntil;

namespace {

// The program's life-cycle as a test reports it.
class TestAppStatus final : public zara::AppStatus
{
public:
    using AppStatus::setLifecycle;
};

// Forty messages of one morning, newest first.
json morning()
{
    json messages = json::array();
    for (int id = 40; id >= 1; --id) {
        json message =
            messageJson(id, 1, "Báo giá đã gửi khách, anh xem giúp nhé", id % 2 ? 7 : 42);
        const QDateTime at(QDate(2026, 3, 5), QTime(8, 0).addSecs(id * 60));
        message["created_at"] = at.toString("dd-MM-yyyy HH:mm:ss").toStdString();
        message["created_at_timestamp"] = at.toSecsSinceEpoch();
        messages.push_back(message);
    }
    return messages;
}

// The view of the conversation "Sales" alone on the stage, shown; its pages still to come.
InternalChatDetail *showSalesView(ChatStage &stage, const InternalChatDeps &deps)
{
    InternalChatDetail::Options options;
    options.chatInfo = zara::fromJson<zara::ChatInfo>(chatJson(1, "Sales"));
    auto *view =
        stage.hold(new InternalChatDetail(deps, options, unit(), unit(), stage.window.get()));
    stage.show();
    return view;
}

} // namespace

// A name typed into the header goes out trimmed through the conversation update; the header then
// shows the saved name, or the old one when the save failed.
TEST_F(InternalChatTest, HeaderRenamesTheConversationAndKeepsTheOldNameOnFailure)
{
    backend.on("GET", "/apiv2/internal-chat/details",
               FakeResponse::json(messagePage(json::array(), false)));
    const struct
    {
        const char *name;
        bool fails;
        const char *shown;
    } cases[] = {{"failed", true, "Sales"}, {"saved", false, "Kho"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        backend.on("POST", "/apiv2/internal-chat/update",
                   c.fails ? FakeResponse::json({{"message", "down"}}, 500)
                           : FakeResponse::json({{"data", chatJson(1, "Kho")}}));
        backend.clearRequests();
        shell->updated.clear();
        ChatStage stage({1000, 700});
        auto *screen =
            stage.hold(new InternalChat(deps(), unit(), defaultSx(), stage.window.get()));
        stage.show();
        ASSERT_TRUE(waitUntil([&] { return screen->rows().size() == 2; }));
        screen->choose(screen->rows().first());
        ASSERT_TRUE(waitUntil([&] { return screen->detail() && screen->detail()->page() == 0; }));
        zara::CustomTextField *field = screen->detail()->nameField();
        ASSERT_TRUE(waitUntil([&] { return field->lineEdit()->text() == "Sales"; }));

        QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
        QApplication::sendEvent(field, &enter);
        ASSERT_NE(field->editButton(), nullptr) << "the pencil shows under the mouse";
        zara::test::click(field->editButton());
        ASSERT_TRUE(waitUntil([&] { return field->lineEdit()->hasFocus(); }));
        field->lineEdit()->setText(QStringLiteral("  Kho  "));
        screen->detail()->composer()->textField()->setFocus();

        ASSERT_TRUE(waitUntil([&] {
            return !queriesTo("/apiv2/internal-chat/update").isEmpty() &&
                   (c.fails || !shell->updated.isEmpty());
        }));
        zara::test::CapturedRequest update;
        for (const auto &request : backend.requests())
            if (request.path == QLatin1String("/apiv2/internal-chat/update"))
                update = request;
        const auto parts = zara::test::formParts(update);
        EXPECT_EQ(zara::test::partValue(parts, "name"), "Kho");
        EXPECT_EQ(zara::test::partValue(parts, "internal_chat_id"), "1");
        // The shell's bus hands the saved record to the views.
        if (!c.fails)
            shell->open(chat_openings::Updated{shell->updated.last()});
        spin(200);
        EXPECT_EQ(field->lineEdit()->text(), QString::fromUtf8(c.shown));
        EXPECT_FALSE(field->isEditing());
    }
}

// However long the name, the header fits the pane.
TEST_F(InternalChatTest, LongNameDoesNotWidenTheView)
{
    backend.on("GET", "/apiv2/internal-chat/details",
               FakeResponse::json(messagePage(json::array(), false)));
    ChatStage stage({600, 700});
    const std::string name(400, 'N');
    InternalChatDetail::Options options;
    options.chatInfo = zara::fromJson<zara::ChatInfo>(chatJson(1, name.c_str()));
    auto *view =
        stage.hold(new InternalChatDetail(deps(), options, unit(), unit(), stage.window.get()));
    stage.show();
    ASSERT_TRUE(waitUntil([&] { return view->nameField()->lineEdit()->text().size() == 400; }));
    spin(50);
    EXPECT_LE(view->minimumSizeHint().width(), 600);
    EXPECT_LE(view->nameField()->geometry().right(), view->width());
}

// Scrolling away from the newest message shows the day of the oldest message on screen for a
// second and the jump button while beyond 256 pixels; the button brings the newest back.
TEST_F(InternalChatTest, ScrollingShowsTheDateChipAndTheJumpToNewest)
{
    backend.on("GET", "/apiv2/internal-chat/details",
               FakeResponse::json(messagePage(morning(), false)));
    ChatStage stage({800, 700});
    InternalChatDetail *view = showSalesView(stage, deps());
    ASSERT_TRUE(waitUntil([&] { return view->page() == 1; }));
    MessageAreaFloaters *floaters = view->floaters();
    QLabel *chip = floaters->dateChip();
    QToolButton *jump = floaters->jumpButton();
    spin(100);
    EXPECT_FALSE(chip->isVisible());
    EXPECT_FALSE(jump->isVisible());

    view->messageList()->setScrollOffset(100);
    ASSERT_TRUE(waitUntil([&] { return chip->isVisible(); }));
    EXPECT_EQ(chip->text(), QStringLiteral("05/03"));
    EXPECT_FALSE(jump->isVisible()) << "100 pixels are within reach of the newest";
    view->messageList()->setScrollOffset(300);
    ASSERT_TRUE(waitUntil([&] { return jump->isVisible(); }));
    // The chip goes a second after it came, though the scroll went on.
    ASSERT_TRUE(waitUntil([&] { return !chip->isVisible(); }));
    view->messageList()->setScrollOffset(320);
    EXPECT_TRUE(floaters->dateShown()) << "the next scroll brings it back";

    zara::test::click(jump);
    ASSERT_TRUE(waitUntil([&] { return view->messageList()->scrollOffset() == 0; }));
    ASSERT_TRUE(waitUntil([&] { return !jump->isVisible(); }));
}

// While only the cached rows are shown the chip tells today, whatever their day.
TEST_F(InternalChatTest, DateChipOverCachedRowsTellsToday)
{
    backend.on("GET", "/apiv2/internal-chat/details",
               FakeResponse::json(messagePage(morning(), false)).after(3000));
    QList<zara::ChatDetail> cached;
    for (const json &message : morning())
        cached << zara::fromJson<zara::ChatDetail>(message);
    chats->add(UpdateInternalChatDetail{1, cached});
    ASSERT_TRUE(waitUntil([&] { return !chats->state().data.chatDetailCache.isEmpty(); }));
    ChatStage stage({800, 700});
    InternalChatDetail *view = showSalesView(stage, deps());
    ASSERT_TRUE(waitUntil([&] { return view->messageList()->count() == cached.size(); }));
    view->messageList()->setScrollOffset(300);
    ASSERT_TRUE(waitUntil([&] { return view->floaters()->dateChip()->isVisible(); }));
    EXPECT_EQ(view->floaters()->dateChip()->text(), QStringLiteral("Hôm nay"));
}

// The tab's page reloads the social groups each time it gains the focus; the list loads again
// each time the program comes back to the foreground.
TEST_F(InternalChatTest, FocusReloadsTheGroupsAndResumingReloadsTheList)
{
    backend.on("GET", "/apiv2/chat-group", FakeResponse::json({{"data", json::array()}}));
    zara::HttpClientOptions http;
    http.caCertificates = backend.caCertificates();
    auto social =
        std::make_shared<SocialChatRepositoryImp>(std::make_shared<zara::HttpClient>(http), [this] {
            return std::optional<QString>(backend.address());
        });
    auto socialChats = std::make_shared<SocialChatBloc>(social);
    auto status = std::make_shared<TestAppStatus>();
    InternalChatDeps d = deps();
    d.live = std::make_shared<ChatLiveController>(shell, chats, socialChats);
    d.status = status;

    ChatStage stage({1000, 700});
    auto *tab = stage.hold(new InternalChatting(d, nullptr, {}, stage.window.get()));
    stage.show();
    ASSERT_TRUE(waitUntil([&] {
        return tab->desktop()->listScreen() && tab->desktop()->listScreen()->rows().size() == 2;
    }));
    auto groups = [&] { return queriesTo("/apiv2/chat-group").size(); };
    auto lists = [&] { return queriesTo("/apiv2/internal-chat").size(); };
    ASSERT_TRUE(waitUntil([&] { return groups() == 1; })) << "shown in the foreground";

    const struct
    {
        const char *name;
        std::function<void()> act;
        int groups, lists;
    } steps[] = {
        {"shown again", [&] { tab->hide(), tab->show(); }, 1, 0},
        {"shown in the background",
         [&] {
             status->setLifecycle(zara::AppLifecycle::paused);
             tab->hide(), tab->show();
         },
         0, 0},
        {"back in the foreground", [&] { status->setLifecycle(zara::AppLifecycle::resumed); }, 1,
         1},
        {"back while hidden",
         [&] {
             tab->hide();
             status->setLifecycle(zara::AppLifecycle::inactive);
             status->setLifecycle(zara::AppLifecycle::resumed);
         },
         0, 1},
    };
    for (const auto &step : steps) {
        SCOPED_TRACE(step.name);
        const int groupsBefore = int(groups()), listsBefore = int(lists());
        step.act();
        waitUntil([&] {
            return groups() - groupsBefore >= step.groups && lists() - listsBefore >= step.lists;
        });
        spin(200);
        EXPECT_EQ(groups() - groupsBefore, step.groups);
        EXPECT_EQ(lists() - listsBefore, step.lists);
    }
}

// The screenshots of a conversation scrolled away from its newest messages (the date chip and the
// jump button over the messages), of its name being edited and of its members page.
class ScrolledConversationShot final : public InternalChatTest
{
public:
    void TestBody() override {}
    void take();
};

TEST(Screenshots, InternalChatScrolled)
{
    ScrolledConversationShot().take();
}

void ScrolledConversationShot::take()
{
    backend.on("GET", "/apiv2/internal-chat/details",
               FakeResponse::json(messagePage(morning(), false)));
    ChatStage stage({1000, 720});
    InternalChatDetail *view = showSalesView(stage, deps());
    ASSERT_TRUE(waitUntil([&] { return view->page() == 1; }));
    view->messageList()->setScrollOffset(600);
    ASSERT_TRUE(waitUntil([&] { return view->floaters()->jumpButton()->isVisible(); }));
    spin(850);
    zara::test::saveScreenshot(stage.window.get(), QStringLiteral("internal_chat_scrolled"));

    // The name being edited in the header, with its done mark.
    zara::CustomTextField *field = view->nameField();
    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
    QApplication::sendEvent(field, &enter);
    ASSERT_NE(field->editButton(), nullptr);
    zara::test::click(field->editButton());
    ASSERT_TRUE(waitUntil([&] { return field->lineEdit()->hasFocus(); }));
    field->lineEdit()->setText(QStringLiteral("Sales miền Nam"));
    spin(100);
    zara::test::saveScreenshot(stage.window.get(), QStringLiteral("internal_chat_renaming"));

    // The members page over the staff list, the conversation's members ticked.
    backend.on("GET", "/apiv2/internal-chat/get-users",
               FakeResponse::json({{"data",
                                    {{{"id_user", 42}, {"name", "Me Myself"}},
                                     {{"id_user", 7}, {"name", "Lan Pham"}},
                                     {{"id_user", 9}, {"name", "Trần Văn Bảo"}},
                                     {{"id_user", 11}, {"name", "Nguyễn Thị Hoa"}}}}}));
    chats->add(GetInternalChatEvent{});
    ASSERT_TRUE(waitUntil([&] { return chats->state().data.users.size() == 4; }));
    ChatStage pageStage({600, 720});
    auto *page = pageStage.hold(new ChatUpdate2(
        deps(), view->currentChat(), [](const zara::ChatInfo &) {}, unit(), unit(),
        pageStage.window.get()));
    pageStage.show();
    ASSERT_TRUE(
        waitUntil([&] { return page->selector() && !page->selector()->shown().isEmpty(); }));
    spin(100);
    zara::test::saveScreenshot(pageStage.window.get(),
                               QStringLiteral("internal_chat_members_page"));
}
