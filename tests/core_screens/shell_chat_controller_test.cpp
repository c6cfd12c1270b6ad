// Opening a direct internal conversation from a profile, against the fake backend over HTTPS:
// only with the internal chat permission; a loader covers the wait and is replaced by the
// conversation page (or, in the workspace, the bus switches to the chat tab); a failed fetch
// only closes the loader.

#include "auth/bloc/authentication_bloc.h"
#include "auth/remote/auth_repository.h"
#include "chatting/internal_chat/internal_chat_repository_imp.h"
#include "core/bus/app_bloc.h"
#include "core/screens/controllers/app_core_controller.h"
#include "core/screens/navigation/screen_placeholder.h"
#include "core/screens/navigation/screen_registry.h"
#include "data/models/chat_info.h"
#include "platform/http/http_client.h"
#include "platform/provider_scope.h"
#include "platform/secure/secret_protector.h"
#include "platform/state_storage.h"
#include "support/async.h"
#include "support/fake_backend.h"
#include "ui/navigation/navigator.h"
#include "ui/navigation/page_route.h"

#include <QLabel>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace zara;
using zara::test::CapturedRequest;
using zara::test::FakeBackend;
using zara::test::FakeResponse;
using zara::test::spin;
using zara::test::waitUntil;

namespace {

// Provider::of takes a std::function, and a lambda's type cannot be deduced through it. The caller
// therefore names only T, Make is deduced, and the conversion happens here.
template <typename T, typename Make> Provider chatControllerProvide(Make make)
{
    return Provider::of<T>(std::function<std::shared_ptr<T>(ProviderScope &)>(std::move(make)));
}

// A screen of the workspace inside its navigator, below the providers the controller reads.
class ShellChatController : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A process-wide switch, as are the storage and the screen registry below. TearDown puts
        // each of them back so that the next test starts clean.
        Navigator::setInstantTransitions(true);
        StateStorage::setGlobal(std::make_shared<MemoryStateStorage>());
        HttpClientOptions options;
        // The fake backend speaks HTTPS with its own certificates, so the client has to be given
        // their CA before the first request.
        options.caCertificates = backend.caCertificates();
        m_http = std::make_shared<HttpClient>(options);
        // The builder keeps its arguments in m_opened, so an empty map later means that no
        // conversation page was built. It captures the fixture, which is why TearDown clears the
        // registry.
        ScreenRegistry::global().define(QStringLiteral("internal_chat_detail"),
                                        [this](QWidget *, const QVariantMap &args) {
                                            m_opened = args;
                                            return new QLabel(QStringLiteral("conversation"));
                                        });
    }
    void TearDown() override
    {
        // The window goes before the scope attached to it, so no widget outlives the providers it
        // may read.
        m_window.reset();
        m_scope.reset();
        ScreenRegistry::global().clear();
        StateStorage::setGlobal(std::make_shared<MemoryStateStorage>());
        Navigator::setInstantTransitions(false);
    }

    // withPermission: the signed-in user may use the internal chat.
    void build(bool withPermission)
    {
        nlohmann::json permissions = nlohmann::json::object();
        if (withPermission)
            permissions["internal-chat"] = {"index"};
        // Signing in is done through storage: the entry must be there before an AuthenticationBloc
        // is made from the same storage. Without the permission the user is still signed in, with
        // an empty permissions object.
        StateStorage::global()->write(
            QStringLiteral("AuthenticationBloc"),
            {{"information",
              {{"id_user", 42}, {"username", "agent01"}, {"permissions", permissions}}}});
        m_scope = std::make_unique<ProviderScope>();
        m_scope->add(chatControllerProvide<AuthenticationBloc>([](ProviderScope &) {
            return std::make_shared<AuthenticationBloc>(std::shared_ptr<AuthRepository>(),
                                                        SecretProtector::instance(),
                                                        StateStorage::shared());
        }));
        m_scope->add(chatControllerProvide<AppBloc>(
            [](ProviderScope &) { return std::make_shared<AppBloc>(); }));
        m_scope->add(
            chatControllerProvide<chatting::InternalChatRepository>([this](ProviderScope &) {
                return std::make_shared<chatting::InternalChatRepositoryImp>(
                    m_http, [this] { return std::optional<QString>(backend.address()); });
            }));
        m_window = std::make_unique<QWidget>();
        m_scope->attachTo(m_window.get());
        auto *layout = new QVBoxLayout(m_window.get());
        Navigator::Options options;
        // The route's label is the context handed to the controller, which has to sit below both
        // the navigator and the provider scope. m_profile stays null until this factory has run.
        options.onGenerateRoute = [this](const RouteSettings &settings) -> Route * {
            m_profile = new QLabel(QStringLiteral("profile"));
            return new PageRoute(m_profile, settings);
        };
        m_navigator = new Navigator(std::move(options), m_window.get());
        layout->addWidget(m_navigator);
        m_window->resize(500, 700);
        m_window->show();
        spin(20);
    }

    // Names run from the bottom route to the top one, so "/" comes first and whatever covers the
    // profile comes last.
    QStringList routeNames() const
    {
        QStringList names;
        for (const Route *route : m_navigator->routes())
            names << route->name();
        return names;
    }

    // Declared first and so destroyed last: the HTTP client that talks to it is gone by then.
    FakeBackend backend;
    AppCoreController controller{true};
    std::shared_ptr<HttpClient> m_http;
    std::unique_ptr<ProviderScope> m_scope;
    std::unique_ptr<QWidget> m_window;
    // Owned by m_window as its child; the pointer is dead once TearDown has reset the window.
    Navigator *m_navigator = nullptr;
    QLabel *m_profile = nullptr;
    QVariantMap m_opened;
};

// The id in the answer becomes the chat id that the page or the bus receives, while the request
// carries the user's id.
nlohmann::json shellDirectChat(int id)
{
    return {{"data", {{"internal_chat_id", id}, {"name", "Lan"}, {"unread_count", 0}}}};
}

} // namespace

TEST_F(ShellChatController, WithoutThePermissionNothingHappens)
{
    build(false);
    test::await(controller.onDirectChat(m_profile, 7));
    test::await(controller.onDirectChatDesktop(m_profile, 7));
    spin(100);
    // One route is the profile alone, so neither a loader nor a conversation page was pushed by
    // either call.
    EXPECT_EQ(m_navigator->routes().size(), 1u);
    EXPECT_TRUE(backend.requests().isEmpty());
}

TEST_F(ShellChatController, TheLoaderGivesWayToTheConversationPage)
{
    build(true);
    backend.on("POST", "/apiv2/internal-chat/direct-chat", [&](const CapturedRequest &) {
        // While the request runs, the loader covers the profile.
        EXPECT_EQ(m_navigator->routes().size(), 2u);
        return FakeResponse::json(shellDirectChat(3));
    });
    test::await(controller.onDirectChat(m_profile, 7));
    ASSERT_EQ(backend.requests().size(), 1);
    // The body names user 7 while the answer names chat 3. The differing numbers show below that
    // the page gets the chat from the answer.
    EXPECT_EQ(nlohmann::json::parse(backend.requests()[0].body.toStdString()),
              nlohmann::json({{"id_user", 7}}));
    // Two routes are also what the loader and the profile make together, so the count alone proves
    // little. The names checked after the extra spin tell the conversation page from the loader.
    ASSERT_TRUE(waitUntil([&] { return m_navigator->routes().size() == 2u; }));
    spin(50);
    EXPECT_EQ(routeNames(),
              QStringList({QStringLiteral("/"), QStringLiteral("internal_chat_detail")}));
    EXPECT_EQ(m_opened.value(QStringLiteral("chat")).value<ChatInfo>().id, 3);
    EXPECT_FALSE(m_opened.value(QStringLiteral("desktop")).toBool());
}

TEST_F(ShellChatController, AFailedFetchOnlyClosesTheLoader)
{
    build(true);
    backend.on("POST", "/apiv2/internal-chat/direct-chat",
               FakeResponse::json({{"message", "boom"}}, 500));
    test::await(controller.onDirectChat(m_profile, 7));
    spin(50);
    // The loader is off the stack again and nothing took its place; the awaited call itself
    // returns normally despite the 500.
    EXPECT_EQ(routeNames(), QStringList{QStringLiteral("/")});
    EXPECT_TRUE(m_opened.isEmpty());
}

TEST_F(ShellChatController, InTheWorkspaceTheBusOpensTheChatTabAndTheLoaderCloses)
{
    build(true);
    backend.on("POST", "/apiv2/internal-chat/direct-chat", FakeResponse::json(shellDirectChat(5)));
    auto bus = m_scope->read<AppBloc>();
    QStringList events;
    QObject::connect(bus.get(), &BlocBase::stateChanged, m_window.get(), [&] {
        // The state holds one alternative at a time, so a single change adds at most one entry to
        // events.
        if (const auto *changed = std::get_if<app_states::IndexChanged>(&bus->state()))
            events << QStringLiteral("tab %1").arg(changed->index);
        if (const auto *opened = std::get_if<app_states::InternalChatOpenedDesktop>(&bus->state()))
            events << QStringLiteral("open %1").arg(opened->chat.id);
    });
    test::await(controller.onDirectChatDesktop(m_profile, 7));
    ASSERT_TRUE(waitUntil([&] { return events.size() == 2; }));
    // The order matters as well as the content: the tab is switched first, then chat 5 from the
    // answer is opened in it.
    EXPECT_EQ(events, QStringList({QStringLiteral("tab 1"), QStringLiteral("open 5")}));
    spin(50);
    // Nothing may be pushed on this navigator here. The registered page builder was not called
    // either, as the empty m_opened shows.
    EXPECT_EQ(routeNames(), QStringList{QStringLiteral("/")});
    EXPECT_TRUE(m_opened.isEmpty());
}
