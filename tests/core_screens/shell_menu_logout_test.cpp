// Logout from the menu tab against the fake HTTPS backend and the real broker: the backend
// confirms first, only then does the real-time connection close, the session cache empty and the
// login page replace the whole navigation; a failed logout keeps everything and says so.
#include "auth/bloc/authentication_bloc.h"
#include "core/bus/app_bloc.h"
#include "core/display/size_height_bloc.h"
#include "core/realtime/mqtt_bloc.h"
#include "core/screens/controllers/app_core_controller.h"
#include "core/screens/features/menu/menu_shell_bridge.h"
#include "core/screens/home/home.h"
#include "core/screens/navigation/navigation_keys.h"
#include "core/screens/navigation/screen_registry.h"
#include "menu/screens/menu_main.h"
#include "menu/screens/menu_tab.h"
#include "platform/secure/secret_protector.h"
#include "shell_test_support.h"
#include "support/broker_process.h"
#include "support/sign_in_fixture.h"
#include "ui/buttons/box_button.h"
#include "ui/navigation/navigator.h"
#include "ui/navigation/page_route.h"
#include "ui/sheets/confirmation.h"
#include "ui/toast/my_toast.h"
#include "ui/ui_test_support.h"

#include <QLabel>

using namespace zara;
using namespace zara::test;

namespace {

// The wrap into std::function fixes the factory's signature, so a caller names just T and passes a
// plain lambda.
template <typename T, typename Make> Provider logoutProvide(Make make)
{
    return Provider::of<T>(std::function<std::shared_ptr<T>(ProviderScope &)>(std::move(make)));
}

class ShellMenuLogout : public SignInFixture
{
protected:
    // This only creates the object; SetUp() starts the process. The tests of the suite then share
    // one running broker.
    static void SetUpTestSuite() { s_broker = new BrokerProcess; }
    static void TearDownTestSuite() { delete s_broker; }

    void SetUp() override
    {
        SignInFixture::SetUp();
        // The start is skipped when an earlier test left the broker running. A failure here ends
        // SetUp(), and GoogleTest then does not run the test body.
        ASSERT_TRUE(s_broker->isRunning() || s_broker->start()) << s_broker->error().toStdString();
        // The broker outlives a test, so a "disconnect" from the previous test's closing client
        // would otherwise count in this one.
        s_broker->clearEvents();
        Navigator::setInstantTransitions(true);
        ScreenRegistry::global().clear();
        MenuShellBridge::registerScreens();
        ScreenRegistry::global().define(QStringLiteral("login"),
                                        [](QWidget *, const QVariantMap &) {
                                            auto *page = new QLabel(QStringLiteral("login page"));
                                            page->setObjectName(QStringLiteral("loginPage"));
                                            return page;
                                        });
        ServiceLocator::instance().registerSingleton<CoreController>(
            std::make_shared<AppCoreController>(true));
        // The answer has to be in place before the LoginEvent below is added.
        backend.on("GET", "/apiv2/auth/zara", FakeResponse::json(agentAnswer()));

        m_scope.add(
            logoutProvide<AppBloc>([](ProviderScope &) { return std::make_shared<AppBloc>(); }));
        m_scope.add(logoutProvide<SizeHeightBloc>(
            [](ProviderScope &) { return std::make_shared<SizeHeightBloc>(); }));
        m_scope.add(logoutProvide<AuthenticationBloc>([](ProviderScope &) {
            return std::make_shared<AuthenticationBloc>(repository(), SecretProtector::instance(),
                                                        StateStorage::shared());
        }));
        m_scope.add(logoutProvide<AuthRepository>([](ProviderScope &) { return repository(); }));
        MQTTBloc::Timing timing;
        timing.acknowledgeTimeoutMs = 1000;
        // The timing is captured by value because it is a local of SetUp(), while the factory is
        // stored in the scope. s_broker is static and needs no capture.
        m_scope.add(logoutProvide<MQTTBloc>([timing](ProviderScope &) {
            return std::make_shared<MQTTBloc>([] { return QStringLiteral("agent01"); },
                                              s_broker->clientTls(), timing);
        }));

        // Signed in, live, with the menu tab shown under the main navigator.
        auto session = m_scope.read<AuthenticationBloc>();
        session->add(LoginEvent{"agent01", "pw", backend.address()});
        ASSERT_TRUE(waitUntil(
            [&] { return std::holds_alternative<AuthenticationLoaded>(session->state()); }));
        // The connection must be up before a test starts; otherwise "no disconnect seen" would
        // also hold for a client that never connected.
        auto realtime = m_scope.read<MQTTBloc>();
        realtime->add(MQTTConnect{model()});
        ASSERT_TRUE(
            waitUntil([&] { return std::holds_alternative<MQTTConnected>(realtime->state()); }));
        Navigator::Options options;
        options.key = &NavigationKeys::mainNavState();
        // The route name is not looked at: a route generated here shows a Home. That Home gets
        // pointers into the fixture, so m_modules and m_scope must outlive m_main.
        options.onGenerateRoute = [this](const RouteSettings &settings) -> Route * {
            return new PageRoute(new Home(m_modules, &m_scope), settings);
        };
        m_main = std::make_unique<Navigator>(options);
        m_main->resize(900, 700);
        m_main->show();
        MyToast::create(m_main.get());
        spin(50);
        // The menu tab is made when it is first shown.
        auto *home = m_main->findChild<Home *>();
        ASSERT_TRUE(home);
        // The index is looked up by key, so a change in the tab order does not break the test. A
        // key that is not in the list would give -1.
        const int menuTab = int(Home::pageKeys().indexOf(QStringLiteral("Menu")));
        home->selectTab(QStringLiteral("Menu"), menuTab);
        ASSERT_TRUE(waitUntil([&] { return m_main->findChild<menu::MenuMain *>() != nullptr; }));
        m_menu = m_main->findChild<menu::MenuMain *>();
        ASSERT_TRUE(m_menu);
    }
    // The toast was created on m_main and goes before it. The short spin lets deferred deletions
    // run before the screens are cleared, and the global transition switch returns to false for
    // other suites.
    void TearDown() override
    {
        MyToast::reset();
        m_main.reset();
        spin(30);
        ScreenRegistry::global().clear();
        Navigator::setInstantTransitions(false);
        SignInFixture::TearDown();
    }

    MqttModel model() const
    {
        MqttModel m;
        m.success = true;
        m.data.server = QStringLiteral("127.0.0.1");
        m.data.servicePort = QString::number(s_broker->port());
        m.data.username = s_broker->options().user;
        m.data.password = s_broker->options().password;
        m.data.topic = QStringLiteral("zara/menu");
        return m;
    }

    // The logout button, then the confirmation's accept button.
    void logOut()
    {
        click(m_menu->logoutButton());
        // The sheet opens through the event loop, so it is looked for after a short spin.
        spin(30);
        auto *sheet = m_main->findChild<Confirmation *>();
        ASSERT_TRUE(sheet);
        click(sheet->acceptButton());
    }

    // One single route means that Home was removed and not just covered by the login page.
    bool showsLogin() const
    {
        return m_main->routes().size() == 1 && m_main->topRoute()->view() &&
               m_main->topRoute()->view()->objectName() == QStringLiteral("loginPage");
    }

    static inline BrokerProcess *s_broker = nullptr;
    NoModules m_modules;
    ProviderScope m_scope;
    std::unique_ptr<Navigator> m_main;
    // Belongs to the widget tree under m_main. After a successful logout that tree is replaced, so
    // read the button before waiting for the login page.
    menu::MenuMain *m_menu = nullptr;
};

} // namespace

TEST_F(ShellMenuLogout, TheConnectionClosesOnlyAfterTheBackendConfirmedTheLogout)
{
    // The answer is held back for 400 ms. The checks made 150 ms after the request was seen fall
    // inside that gap.
    backend.on("POST", "/apiv2/account/logout", FakeResponse::json({{"success", true}}).after(400));
    // A token must exist beforehand, or the check for an empty cache at the end would prove
    // nothing.
    ASSERT_FALSE(repository()->cacheAccessToken().value_or(QString()).isEmpty());
    logOut();
    // Waiting for the request itself, and not for a fixed time, starts the measured pause when the
    // logout has reached the backend.
    ASSERT_TRUE(waitUntil([&] {
        for (const CapturedRequest &request : backend.requests()) {
            if (request.path == QStringLiteral("/apiv2/account/logout"))
                return true;
        }
        return false;
    }));
    // The backend has not answered yet: the connection is still up, the button busy.
    spin(150);
    EXPECT_TRUE(s_broker->events(QStringLiteral("disconnect")).isEmpty());
    EXPECT_TRUE(std::holds_alternative<MQTTConnected>(m_scope.read<MQTTBloc>()->state()));
    EXPECT_TRUE(m_menu->logoutButton()->options().loading);

    // From here on the delayed answer is let through. The page change comes through the event loop
    // as well, so it is waited for before the caches are read.
    ASSERT_TRUE(s_broker->waitForEvent(QStringLiteral("disconnect")));
    EXPECT_TRUE(backend.waitUntilAnswered());
    ASSERT_TRUE(waitUntil([&] { return showsLogin(); }));
    EXPECT_FALSE(repository()->cacheAccessToken().has_value());
    EXPECT_FALSE(repository()->cacheLoginModel().has_value());
    EXPECT_FALSE(repository()->cacheUrl().has_value());
    EXPECT_TRUE(
        std::holds_alternative<AuthenticationInitial>(m_scope.read<AuthenticationBloc>()->state()));
}

TEST_F(ShellMenuLogout, AFailedLogoutKeepsTheSessionAndTheConnection)
{
    backend.on("POST", "/apiv2/account/logout", FakeResponse::json({{"code", "E"}}, 500));
    logOut();
    // current() may be null until the toast appears, hence the check before its text is searched.
    ASSERT_TRUE(waitUntil([] {
        QWidget *card = MyToast::current();
        return card && showsText(card, QStringLiteral("Không thể thực hiện!"));
    }));
    // A wrong disconnect could arrive a little after the toast; without this pause the empty event
    // list would be read too early.
    spin(200);
    EXPECT_TRUE(s_broker->events(QStringLiteral("disconnect")).isEmpty());
    EXPECT_TRUE(std::holds_alternative<MQTTConnected>(m_scope.read<MQTTBloc>()->state()));
    EXPECT_FALSE(showsLogin());
    EXPECT_TRUE(repository()->cacheAccessToken().has_value());
    // The button has to leave its busy state so that the user can try again. m_menu is still valid
    // here because Home was not replaced.
    EXPECT_FALSE(m_menu->logoutButton()->options().loading);
}
