// The Home panel of customer conversations: the chat tab guarded by the social chat right, the
// waiting conversation opened once, the search dropped on leaving, and the ZNS list in its tab.
#include "campaigns/call_list/customer_list_client.h"
#include "campaigns/screens/zns/zns_customer_screen.h"
#include "campaigns/zns/zns_customer_bloc.h"
#include "campaigns/zns/zns_send_calls.h"
#include "chatting/social_chat/social_chat_bloc.h"
#include "chatting/social_chat/social_chat_repository_imp.h"
#include "chatting_screens/internal_chat_support.h"
#include "core/global_vars.h"
#include "core/screens/features/chatting/home_social_panel.h"
#include "platform/provider_scope.h"
#include "shared_screens/feature_placeholder.h"
#include "shared_screens/feature_screens.h"
#include "support/screenshots.h"
#include "ui/navigation/navigator.h"
#include "ui/navigation/page_route.h"
#include "ui/navigation/route.h"
#include "ui/purchases/customer_tab_view.h"
#include "ui/scaffold/error_view.h"

#include <QLabel>

using namespace zara;
using namespace zara::chatting;
using namespace zara::chatting::test;
using zara::test::FakeResponse;
using zara::test::spin;
using zara::test::waitUntil;

namespace {

// Serves both the list and the single-conversation answer. The rows differ in their id alone, so
// the tests tell them apart by id or by count, not by text.
json panelConversation(int id)
{
    return {{"conversation_id", id},
            {"display_name", "Khách hàng"},
            {"last_message", "Xin chào shop"},
            {"created_at", "2026-12-01"}};
}

class HomeSocialPanelTest : public InternalChatTest
{
protected:
    // Everything the panel will ask for is answered here, before a test mounts it. The state
    // machines are also made here and handed out through `scope`, so a test and the panel watch
    // the same instances.
    HomeSocialPanelTest()
    {
        // The client is given the fake backend's own CA certificates, so that it can verify a
        // secure connection to it.
        zara::HttpClientOptions options;
        options.caCertificates = backend.caCertificates();
        social = std::make_shared<SocialChatRepositoryImp>(
            std::make_shared<zara::HttpClient>(options),
            [this] { return std::optional<QString>(backend.address()); });
        backend.on(
            "GET", "/apiv2/conversation/get-forms",
            FakeResponse::json(
                {{"success", true},
                 {"data", {{{"form", "open"}, {"label", "Đang mở"}, {"is_default", true}}}}}));
        backend.on("GET", "/apiv2/chat-group",
                   FakeResponse::json({{"success", true}, {"data", json::array()}}));
        // Gives the same 12 rows to any query, a search included, although the meta block speaks
        // of 40 in 3 pages. A search therefore cannot be recognised by its rows; the tests look at
        // the bloc's state and at the query sent.
        backend.on("GET", "/apiv2/v2/conversation", [](const zara::test::CapturedRequest &) {
            json list = json::array();
            for (int id = 1; id <= 12; ++id)
                list.push_back(panelConversation(id));
            return FakeResponse::json(
                {{"meta", {{"total", 40}, {"totalPage", 3}}}, {"data", list}});
        });
        // Answers with id 15 whatever is asked, which matches the waiting conversation used below.
        backend.on("GET", "/apiv2/conversation/info", FakeResponse::json(panelConversation(15)));
        // The ZNS tab's list, registered by name as the shell does.
        auto http = std::make_shared<zara::HttpClient>(options);
        auto address = [this] { return std::optional<QString>(backend.address()); };
        zns.zns = std::make_shared<campaigns::ZnsCustomerBloc>(
            std::make_shared<campaigns::CustomerListRepositoryImp>(http, ApiBaseUrl(address)));
        zns.send = campaigns::RepositoryZnsSendCalls::over(
            std::make_shared<campaigns::SendZnsRepositoryImp>(
                http, FeatureBaseUrl(address, FeatureBaseUrl::Form::ServerWithSlash)));
        // The installed function is held outside the fixture and captures `this`, so it must be
        // removed before the fixture is gone. It returns `zns`, which is why both members are
        // filled first.
        campaigns::ZnsScreens::install([this](QWidget *) { return zns; });
        backend.on("GET", "/apiv2/v3/customer/get-customer-zns-connect-list",
                   FakeResponse::json({{"meta", {{"total", 1}}},
                                       {"data",
                                        {{{"id_campaign_phonestock", 3},
                                          {"contact_name", "Nguyễn Thị Lan"},
                                          {"encrypted_phone", "0912345678"}}}}}));
        // Made before the live controller, which receives this pointer in its constructor.
        socialChats = std::make_shared<SocialChatBloc>(social);
        live = std::make_shared<ChatLiveController>(shell, chats, socialChats);
        scope.add(Provider::of<ChatLiveController>([this](ProviderScope &) { return live; }));
        scope.add(Provider::of<SocialChatBloc>([this](ProviderScope &) { return socialChats; }));
        scope.add(Provider::of<SocialChatRepository>(
            [this](ProviderScope &) -> std::shared_ptr<SocialChatRepository> { return social; }));
        // -1 stands for no conversation. These globals are shared by the whole process, so a value
        // left by an earlier test would otherwise make the panel open a conversation unasked.
        GlobalVars::socialChatId = -1;
        GlobalVars::currentSocialChatId = -1;
    }
    ~HomeSocialPanelTest() override
    {
        // Leaves no waiting conversation for the next test, and removes the ZNS function whose
        // captured `this` would dangle after this destructor.
        GlobalVars::socialChatId = -1;
        campaigns::ZnsScreens::uninstall();
    }

    // The panel as the first page of a stack, as on the Home tab.
    TabChatSocial *mount(ChatStage &stage)
    {
        Navigator::Options options;
        options.onGenerateRoute = [this](const RouteSettings &settings) -> Route * {
            auto *page = new QWidget;
            auto *column = new QVBoxLayout(page);
            // The panel is created when the navigator builds its first page, not directly by
            // `mount`. The member is how `mount` and the tests get hold of it.
            m_panel = new TabChatSocial(false, page);
            column->addWidget(m_panel);
            return new PageRoute(page, settings);
        };
        m_navigator = stage.hold(new Navigator(std::move(options), stage.window.get()));
        // Attached to the window before it is shown, so that the widgets inside can find the
        // providers when they start.
        scope.attachTo(stage.window.get());
        // The social tab, mounted beside Home, loads the list.
        socialChats->add(RefreshSocialChatEvent{});
        stage.show();
        // An EXPECT, because ASSERT macros cannot be used in a function that returns a value.
        // After a timeout the failure is recorded and the caller still gets the pointer, which may
        // be null.
        EXPECT_TRUE(waitUntil([&] { return m_panel && m_panel->content(); }));
        return m_panel;
    }

    ProviderScope scope;
    campaigns::ZnsScreensDeps zns;
    std::shared_ptr<SocialChatRepositoryImp> social;
    std::shared_ptr<SocialChatBloc> socialChats;
    Navigator *m_navigator = nullptr;
    TabChatSocial *m_panel = nullptr;
};

} // namespace

TEST_F(HomeSocialPanelTest, ChatTabFollowsTheSocialRightInTheActiveLanguage)
{
    // The first two rows change the right within one language, and the last two change the
    // language with the right withheld, so a failure points to one of the two causes.
    const struct
    {
        bool right;
        QLocale::Language language;
        const char *denied; // the no-permission text, none with the right
        const char *chatChip;
    } cases[] = {
        {true, QLocale::Vietnamese, nullptr, "Tin nhắn"},
        {false, QLocale::Vietnamese, "Bạn không có quyền truy cập chức năng này.", "Tin nhắn"},
        {false, QLocale::English, "You do not have permission to access this function.", "Chat"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.chatChip);
        // Set before mounting, since the panel decides between the list and the no-permission view
        // from this right.
        shell->rights.social = c.right;
        ChatStage stage({1200, 800}, c.language);
        TabChatSocial *panel = mount(stage);
        ChatCs *chat = panel->chat();
        ASSERT_TRUE(chat);
        // Without the right the chat tab itself still exists, but its list is not created;
        // `list()` is null and the error view stands in its place.
        EXPECT_EQ(chat->list() != nullptr, c.right);
        EXPECT_EQ(static_cast<CustomTab *>(panel->chips()[0])->label(),
                  QString::fromUtf8(c.chatChip));
        if (c.denied) {
            auto *view = chat->findChild<ErrorView *>(QStringLiteral("noPermission"));
            ASSERT_TRUE(view);
            EXPECT_EQ(view->messageLabel()->text(), QString::fromUtf8(c.denied));
        }
    }
}

TEST_F(HomeSocialPanelTest, WaitingConversationOpensOnceAndLeavingDropsTheSearch)
{
    // Has to be set before mounting: the panel finds it while starting up and opens the
    // conversation by itself.
    GlobalVars::socialChatId = 15;
    ChatStage stage({1200, 800});
    TabChatSocial *panel = mount(stage);
    // Compares the whole list, so a conversation opened twice would give {15, 15} and fail.
    ASSERT_TRUE(waitUntil([&] { return shell->socialPages == QList<int>{15}; }));
    // Taking the conversation also clears the global. This is what keeps a later return to the
    // chat chip from opening it again.
    EXPECT_EQ(GlobalVars::socialChatId, -1);
    EXPECT_EQ(shell->currentSocial, 15);
    // Two routes are the panel's page and the conversation above it. The pop that follows goes
    // back to the panel, where the rest of the test happens.
    ASSERT_TRUE(waitUntil([&] { return m_navigator->routes().size() == 2u; }));
    m_navigator->popUntilFirst();

    // A running search; the ZNS chip shows the ZNS list in list mode and drops the search.
    ASSERT_TRUE(waitUntil([&] { return panel->chat()->list()->rows().size() == 12; }));
    panel->chat()->list()->search(QStringLiteral("Lan"));
    // The search has to be in force before the tab changes; otherwise there would be nothing to
    // drop and the check below would prove nothing.
    ASSERT_TRUE(
        waitUntil([&] { return socialChats->state().kind == SocialChatKind::SearchLoaded; }));
    // Clears the list load and the search from the record, so that the first conversation query
    // found afterwards is the one caused by leaving the tab.
    backend.clearRequests();
    panel->setIndex(1);
    // The cast gives null for another kind of page, so this also checks that chip 1 shows the ZNS
    // screen.
    auto *list = dynamic_cast<campaigns::ZnsCustomerScreen *>(panel->content());
    ASSERT_TRUE(list);
    EXPECT_FALSE(list->params().isSelectMode);
    EXPECT_EQ(list->titleBar(), nullptr);
    ASSERT_TRUE(waitUntil([&] { return list->rows().size() == 1; }));
    ASSERT_TRUE(
        waitUntil([&] { return !queriesTo(QStringLiteral("/apiv2/v2/conversation")).isEmpty(); }));
    // An empty name has to be sent as an empty value. "sender_name=" is accepted before '&' or at
    // the end of the query, while "sender_name=Lan" matches neither form.
    const QString query = queriesTo(QStringLiteral("/apiv2/v2/conversation")).first();
    EXPECT_TRUE(query.contains(QStringLiteral("sender_name=&")) ||
                query.endsWith(QStringLiteral("sender_name=")));

    // Back on the chat chip: a new list, nothing opened again.
    panel->setIndex(0);
    // Nothing can be waited for when the point is that nothing happens, so a second opening is
    // given 300 ms to show itself before the list of pages is compared.
    spin(300);
    ASSERT_TRUE(panel->chat() && panel->chat()->list());
    EXPECT_EQ(shell->socialPages, QList<int>{15});
}

TEST(Screenshots, HomeSocialPanel)
{
    // Derives from the fixture to reuse its setup in a plain TEST. The object is not run by the
    // framework, so SetUp and TearDown are not called on it; what it needs has to come from the
    // constructor.
    class Stage final : public HomeSocialPanelTest
    {
    public:
        // Overridden because the framework declares it pure virtual; without it the class could
        // not be instantiated.
        void TestBody() override {}
        // Returns void, as the ASSERT macros need. A failed one leaves this function, and the
        // stage is still destroyed normally.
        void run()
        {
            ChatStage stage({1200, 1000});
            TabChatSocial *panel = mount(stage);
            ASSERT_TRUE(waitUntil([&] { return panel->chat()->list()->rows().size() == 12; }));
            // Gives the rows time to be laid out and painted before the picture is taken.
            spin(200);
            zara::test::saveScreenshot(stage.window.get(), QStringLiteral("home_social_panel"));
            panel->setIndex(1);
            auto *list = dynamic_cast<campaigns::ZnsCustomerScreen *>(panel->content());
            ASSERT_TRUE(list);
            ASSERT_TRUE(waitUntil([&] { return list->rows().size() == 1; }));
            zara::test::saveScreenshot(stage.window.get(), QStringLiteral("home_social_panel_zns"));
        }
    } stage;
    stage.run();
}
