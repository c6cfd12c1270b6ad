// The home shell: six tab stacks that stay alive offstage, tab taps, unread badges and the
// retries of the real-time connection (against the test broker).

#include "chatting/social_chat/social_chat_bloc.h"
#include "chatting/social_chat/social_chat_repository_imp.h"
#include "core/bus/app_bloc.h"
#include "core/display/size_height_bloc.h"
#include "core/preloads/preloads_bloc.h"
#include "core/realtime/mqtt_bloc.h"
#include "core/screens/home/home.h"
#include "core/screens/home/home_tab_rail.h"
#include "core/screens/navigation/keyboard_listener_manager.h"
#include "core/screens/navigation/screen_placeholder.h"
#include "core/screens/navigation/screen_registry.h"
#include "data/preloads_fixture.h"
#include "platform/http/http_client.h"
#include "platform/state_storage.h"
#include "shell_test_support.h"
#include "support/broker_process.h"
#include "support/fake_backend.h"
#include "support/fake_connectivity_checker.h"
#include "ui/navigation/navigator.h"
#include "ui/navigation/navigator_key.h"
#include "ui/navigation/page_route.h"
#include "ui/navigation/page_transition.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <gtest/gtest.h>
#include <limits>

using namespace zara;
using zara::test::BrokerProcess;
using zara::test::spin;
using zara::test::waitUntil;

namespace {

template <typename T, typename Make> Provider shellProvide(Make make)
{
    return Provider::of<T>(std::function<std::shared_ptr<T>(ProviderScope &)>(std::move(make)));
}

class ShellHome : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Pages registered by an earlier start-up of this run are not the shell's to test here.
        ScreenRegistry::global().clear();
        Navigator::setInstantTransitions(true);
        m_scope.add(
            shellProvide<AppBloc>([](ProviderScope &) { return std::make_shared<AppBloc>(); }));
        m_scope.add(shellProvide<SizeHeightBloc>(
            [](ProviderScope &) { return std::make_shared<SizeHeightBloc>(); }));
    }
    void TearDown() override
    {
        m_home.reset();
        spin(30);
        m_pushes.clear();
        Navigator::setInstantTransitions(false);
        ScreenRegistry::global().clear();
    }

    Home &home()
    {
        if (!m_home) {
            m_home = std::make_unique<Home>(m_modules, &m_scope);
            m_home->resize(900, 700);
            m_home->show();
            spin(30);
        }
        return *m_home;
    }

    // The inner navigator that the root of tab i made for itself.
    static Navigator *inner(int i) { return Home::innerKeyOf(Home::pageKeys()[i])->currentState(); }

    void tap(int i)
    {
        home().rail()->button(i)->click();
        // The bus's answer comes back on the next turns of the event loop.
        spin(30);
    }

    test::NoModules m_modules;
    ProviderScope m_scope;
    // The pushes' tasks, kept until their pages are gone.
    std::vector<QCoro::Task<QVariant>> m_pushes;
    std::unique_ptr<Home> m_home;
};

} // namespace

TEST_F(ShellHome, StartsOnTheHomeTabAndMakesEachOtherTabWithItsPlaceholderWhenFirstShown)
{
    Home &shell = home();
    EXPECT_EQ(shell.selectedIndex(), 3);
    EXPECT_EQ(shell.currentPageKey(), QStringLiteral("Home"));
    EXPECT_TRUE(shell.rail()->button(3)->isChecked());
    EXPECT_EQ(shell.rail()->button(3)->text(), QStringLiteral("Trang chủ"));
    // Only the tab shown has its navigator and root at start, and after the first frame the chat
    // tabs, which follow the conversations the bus opens.
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(inner(i) != nullptr, i <= 1 || i == 3) << Home::pageKeys()[i].toStdString();
    for (int i = 0; i < 6; ++i) {
        const QString key = Home::pageKeys()[i];
        tap(i);
        ASSERT_TRUE(inner(i)) << key.toStdString();
        EXPECT_EQ(shell.tabNavigator(i)->routes().size(), 1u);
        // Each placeholder says which screen it stands for.
        auto *placeholder = qobject_cast<ScreenPlaceholder *>(inner(i)->topRoute()->view());
        ASSERT_TRUE(placeholder);
        EXPECT_EQ(placeholder->screenName(), QStringLiteral("tab.") + key);
        EXPECT_TRUE(
            placeholder->findChild<QLabel *>()->text().contains(QStringLiteral("tab.") + key));
        EXPECT_TRUE(shell.page(i)->isVisible()) << key.toStdString();
    }
}

TEST_F(ShellHome, TheChatTabsAreMadeOnceTheShellHasComeInNotDuringItsEntrance)
{
    Navigator::setInstantTransitions(false);
    Navigator::Options options;
    options.onGenerateRoute = [](const RouteSettings &settings) {
        return new PageRoute(new QLabel(QStringLiteral("splash")), settings);
    };
    Navigator navigator(std::move(options));
    navigator.resize(900, 700);
    navigator.show();
    spin(30);
    auto *shell = new Home(m_modules, &m_scope);
    auto pushed = navigator.push(new PageTransition(shell, PageTransitionType::fade));
    ASSERT_TRUE(navigator.isTransitioning());
    navigator.grab(); // a frame of the entrance, which draws the shell from out of sight
    spin(30);
    ASSERT_TRUE(navigator.isTransitioning());
    EXPECT_FALSE(inner(0)) << "the social chat tab";
    EXPECT_FALSE(inner(1)) << "the internal chat tab";

    ASSERT_TRUE(waitUntil([&] { return !navigator.isTransitioning(); }));
    EXPECT_TRUE(waitUntil([&] { return inner(0) && inner(1); }));
    Q_UNUSED(pushed);
}

TEST_F(ShellHome, TappingTheShownTabReturnsItToItsFirstPageWhileTheOthersKeepTheirs)
{
    Home &shell = home();
    auto pushOn = [this](int i) {
        m_pushes.push_back(inner(i)->push(new PageRoute(
            new QLabel(QStringLiteral("pushed")), RouteSettings{QStringLiteral("detail"), {}})));
    };
    // Every tab made (offstage) and given a second page.
    for (int i = 0; i < 6; ++i) {
        ASSERT_TRUE(shell.tabNavigator(i));
        pushOn(i);
    }

    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(Home::pageKeys()[i].toStdString());
        // Switching to a tab shows its pages as they were left.
        tap(i);
        EXPECT_EQ(shell.selectedIndex(), i);
        EXPECT_TRUE(shell.rail()->button(i)->isChecked());
        EXPECT_EQ(inner(i)->routes().size(), 2u);
        EXPECT_TRUE(shell.tabNavigator(i)->isVisible());

        // A tap on the tab already shown returns it to its first page and keeps it selected.
        tap(i);
        EXPECT_EQ(shell.selectedIndex(), i);
        EXPECT_EQ(inner(i)->routes().size(), 1u);
        for (int other = 0; other < 6; ++other) {
            if (other != i)
                EXPECT_EQ(inner(other)->routes().size(), 2u) << other;
        }
        pushOn(i);
    }
}

// A session whose server gave no answer opens a Home that says so above every tab's pages, in
// plain text, until the preloads load again.
TEST_F(ShellHome, AnUnreachableServerIsSaidAboveThePagesUntilThePreloadsLoad)
{
    test::PreloadsFixture preloads;
    preloads.answerPreloads();
    auto storage = std::make_shared<MemoryStateStorage>();
    auto bloc = std::make_shared<PreloadsBloc>(
        preloads.repository, std::make_shared<test::FakeConnectivityChecker>(true), storage);
    m_scope.add(shellProvide<PreloadsBloc>([bloc](ProviderScope &) { return bloc; }));

    Home &shell = home();
    QLabel *line = shell.serverLine();
    ASSERT_NE(line, nullptr);
    EXPECT_FALSE(line->isVisible()) << "a normal start says nothing";

    shell.setServerUnreachable(true);
    spin(30);
    EXPECT_TRUE(line->isVisible());
    EXPECT_EQ(line->textFormat(), Qt::PlainText);
    // No language is installed here: the core texts' English.
    EXPECT_TRUE(line->text().startsWith(QStringLiteral("The server of this session cannot be")))
        << line->text().toStdString();
    for (int i = 0; i < Home::pageKeys().size(); ++i) {
        tap(i);
        EXPECT_TRUE(line->isVisible()) << i;
        const QPoint pageTop = shell.tabNavigator(i)->mapTo(&shell, QPoint(0, 0));
        EXPECT_GE(pageTop.y(), line->geometry().bottom()) << "the line covers no page: " << i;
    }

    bloc->add(GetInformationEvent{});
    EXPECT_TRUE(waitUntil([&] { return !line->isVisible(); }))
        << "the server answers again: the line goes";
}

TEST_F(ShellHome, TheBusSelectsTheTabItNames)
{
    Home &shell = home();
    auto bus = m_scope.read<AppBloc>();
    bus->add(app_events::ChangeIndex{1});
    ASSERT_TRUE(waitUntil([&] { return shell.selectedIndex() == 1; }));
    EXPECT_EQ(shell.currentPageKey(), QStringLiteral("ChatInternal"));
    EXPECT_TRUE(shell.rail()->button(1)->isChecked());
    // An index outside the rail changes nothing.
    bus->add(app_events::ChangeIndex{9});
    spin(50);
    EXPECT_EQ(shell.selectedIndex(), 1);
}

TEST_F(ShellHome, UnreadBadgesAddOnlyPositiveCountsAndCapAt99)
{
    struct Case
    {
        QList<qint64> counts;
        QString badge;
    };
    constexpr qint64 intMost = std::numeric_limits<int>::max();
    const std::vector<Case> cases = {
        {{40, 70}, QStringLiteral("99+")},
        {{3, 4}, QStringLiteral("7")},
        {{0, 0}, QString()},
        {{99}, QStringLiteral("99")},
        {{100}, QStringLiteral("99+")},
        // An unknown count (-1) never lowers the sum.
        {{-1, 5}, QStringLiteral("5")},
        {{-1, -1}, QString()},
        {{}, QString()},
        // Huge counts saturate instead of wrapping round to nothing or a small number.
        {{intMost, 1}, QStringLiteral("99+")},
        {{intMost, intMost, intMost}, QStringLiteral("99+")},
        {{(qint64(1) << 32) + 1}, QStringLiteral("99+")},
        {{std::numeric_limits<qint64>::max(), 5}, QStringLiteral("99+")},
    };
    for (const Case &c : cases) {
        QStringList shown;
        for (qint64 n : c.counts)
            shown << QString::number(n);
        SCOPED_TRACE(shown.join(QLatin1Char(',')).toStdString());
        EXPECT_EQ(Home::badgeText(Home::unreadTotal(c.counts)), c.badge);
    }

    // The rail draws what it is given on the chat tabs.
    HomeTabRail *rail = home().rail();
    rail->setBadge(1, QStringLiteral("99+"));
    EXPECT_EQ(rail->badge(1), QStringLiteral("99+"));
    EXPECT_EQ(rail->badge(0), QString());
}

// The chat module's social list is asked for when the shell opens, and the sum of its unread
// counts becomes the social tab's badge.
TEST_F(ShellHome, TheSocialListLoadsAtOnceAndItsUnreadSumIsTheSocialBadge)
{
    test::FakeBackend backend;
    backend.on("GET", "/apiv2/conversation/get-forms",
               test::FakeResponse::json(
                   {{"success", true},
                    {"data", {{{"form", "all"}, {"label", "All"}, {"is_default", true}}}}}));
    auto conversation = [](qint64 id, qint64 unread) {
        return nlohmann::json{{"conversation_id", id}, {"unread_count", unread}};
    };
    backend.on("GET", "/apiv2/v2/conversation",
               test::FakeResponse::json(
                   {{"meta", {{"total", 3}, {"totalPage", 1}}},
                    {"data", {conversation(1, 3), conversation(2, 0), conversation(3, 4)}}}));
    StateStorage::setGlobal(std::make_shared<MemoryStateStorage>());
    HttpClientOptions options;
    options.caCertificates = backend.caCertificates();
    options.receiveTimeout = std::chrono::seconds(10);
    auto repository = std::make_shared<chatting::SocialChatRepositoryImp>(
        std::make_shared<HttpClient>(options),
        [&backend] { return std::optional<QString>(backend.address()); });
    auto social = std::make_shared<chatting::SocialChatBloc>(repository);
    m_scope.add(
        shellProvide<chatting::SocialChatBloc>([social](ProviderScope &) { return social; }));

    HomeTabRail *rail = home().rail();
    ASSERT_TRUE(waitUntil([&] { return rail->badge(0) == QStringLiteral("7"); }))
        << rail->badge(0).toStdString();
    int listRequests = 0;
    for (const auto &request : backend.requests())
        listRequests += request.path == QStringLiteral("/apiv2/v2/conversation") ? 1 : 0;
    EXPECT_EQ(listRequests, 1);
    EXPECT_EQ(rail->badge(1), QString());

    m_home.reset();
    spin(30);
    StateStorage::setGlobal(nullptr);
}

TEST_F(ShellHome, RegisteredScreensReplacePlaceholdersByName)
{
    QWidget context;
    QWidget *unknown = ScreenRegistry::global().create(QStringLiteral("login"), &context);
    ASSERT_TRUE(qobject_cast<ScreenPlaceholder *>(unknown));
    EXPECT_EQ(unknown->objectName(), QStringLiteral("placeholder:login"));
    delete unknown;

    QVariantMap received;
    QWidget *receivedContext = nullptr;
    ScreenRegistry::global().define(QStringLiteral("tab.Menu"),
                                    [&](QWidget *from, const QVariantMap &args) -> QWidget * {
                                        receivedContext = from;
                                        received = args;
                                        return new QLabel(QStringLiteral("the real menu"));
                                    });
    QWidget *made = ScreenRegistry::global().create(QStringLiteral("tab.Menu"), &context,
                                                    {{QStringLiteral("userId"), 7}});
    EXPECT_EQ(qobject_cast<QLabel *>(made)->text(), QStringLiteral("the real menu"));
    EXPECT_EQ(receivedContext, &context);
    EXPECT_EQ(received.value(QStringLiteral("userId")).toInt(), 7);
    delete made;

    // The shell builds a tab from the registered root.
    Home &shell = home();
    EXPECT_EQ(qobject_cast<QLabel *>(shell.page(5))->text(), QStringLiteral("the real menu"));
}

// The real-time connection: a tap while it is up retries nothing; a lost connection is retried
// by the chat tabs' live-event controller.
class ShellHomeRealtime : public ShellHome
{
protected:
    static void SetUpTestSuite() { s_broker = new BrokerProcess; }
    static void TearDownTestSuite()
    {
        delete s_broker;
        s_broker = nullptr;
    }
    void SetUp() override
    {
        ShellHome::SetUp();
        ASSERT_TRUE(s_broker->start()) << s_broker->error().toStdString();
        MQTTBloc::Timing timing;
        timing.acknowledgeTimeoutMs = 1000;
        timing.firstReconnectDelayMs = 50;
        timing.maxReconnectDelayMs = 100;
        m_scope.add(shellProvide<MQTTBloc>([timing](ProviderScope &) {
            return std::make_shared<MQTTBloc>([] { return QStringLiteral("agent01"); },
                                              s_broker->clientTls(), timing);
        }));
    }
    void TearDown() override
    {
        ShellHome::TearDown();
        s_broker->stop();
    }

    MqttModel model() const
    {
        MqttModel m;
        m.success = true;
        m.data.server = QStringLiteral("127.0.0.1");
        m.data.servicePort = QString::number(s_broker->port());
        m.data.username = s_broker->options().user;
        m.data.password = s_broker->options().password;
        m.data.topic = QStringLiteral("zara/shell");
        return m;
    }

    static inline BrokerProcess *s_broker = nullptr;
};

TEST_F(ShellHomeRealtime, ALostConnectionIsRetriedUntilTheBrokerReturns)
{
    Home &shell = home();
    auto realtime = m_scope.read<MQTTBloc>();
    int connecting = 0;
    QObject::connect(realtime.get(), &BlocBase::stateChanged, &shell, [&] {
        if (std::holds_alternative<MQTTConnecting>(realtime->state()))
            ++connecting;
    });
    realtime->add(MQTTConnect{model()});
    ASSERT_TRUE(
        waitUntil([&] { return std::holds_alternative<MQTTConnected>(realtime->state()); }));
    EXPECT_TRUE(shell.rail()->isConnected());

    // Connected: a tap retries nothing.
    connecting = 0;
    tap(2);
    spin(300);
    EXPECT_EQ(connecting, 0);

    // The broker goes away and comes back: the chat tabs' live-event controller asks to
    // reconnect after each failed or lost connection (the client's back-off spaces the
    // attempts), so the client finds the broker again without a tap.
    const BrokerProcess::Options same = [&] {
        BrokerProcess::Options o = s_broker->options();
        o.port = s_broker->port();
        return o;
    }();
    s_broker->stop();
    ASSERT_TRUE(waitUntil([&] { return !shell.rail()->isConnected(); }));
    ASSERT_TRUE(s_broker->start(same)) << s_broker->error().toStdString();
    ASSERT_TRUE(
        waitUntil([&] { return std::holds_alternative<MQTTConnected>(realtime->state()); }));
    EXPECT_GE(connecting, 1);
    EXPECT_TRUE(shell.rail()->isConnected());
}

TEST(ShellKeyboard, EscapeCallsTheCallbackAndOtherKeysDoNothing)
{
    int calls = 0;
    KeyboardListenerManager viewer([&] { ++calls; }, new QLabel(QStringLiteral("picture")));
    viewer.show();
    auto send = [&](QEvent::Type type, int key) {
        QKeyEvent event(type, key, Qt::NoModifier);
        QCoreApplication::sendEvent(&viewer, &event);
    };
    for (int key : {Qt::Key_F1, Qt::Key_Return, Qt::Key_Space})
        send(QEvent::KeyPress, key);
    EXPECT_EQ(calls, 0);
    send(QEvent::KeyRelease, Qt::Key_Escape);
    EXPECT_EQ(calls, 0);
    send(QEvent::KeyPress, Qt::Key_Escape);
    EXPECT_EQ(calls, 1);
}

TEST_F(ShellHome, TabRootsSignalTheirStartPageDecorationsOnEveryChangeButAPushOfTheFirstPage)
{
    home();
    auto sizes = m_scope.read<SizeHeightBloc>();
    int heard = 0;
    QObject::connect(sizes.get(), &BlocBase::stateChanged, m_home.get(), [&] { ++heard; });
    ASSERT_TRUE(m_home->tabNavigator(4)); // the tab is made on first use
    Navigator *tab = inner(4);
    auto first = tab->push(new PageRoute(new QLabel, RouteSettings{QStringLiteral("/"), {}}));
    spin(30);
    EXPECT_EQ(heard, 0);
    auto detail = tab->push(new PageRoute(new QLabel, RouteSettings{QStringLiteral("detail"), {}}));
    spin(30);
    EXPECT_EQ(heard, 1);
    tab->pop();
    spin(30);
    EXPECT_EQ(heard, 2);
    Q_UNUSED(first);
    Q_UNUSED(detail);
}

TEST_F(ShellHome, BackPopsTheTabThenGoesToTheFirstTabThenLetsTheShellGo)
{
    Home &shell = home();
    auto pushed = inner(3)->push(new PageRoute(new QLabel(QStringLiteral("detail")),
                                               RouteSettings{QStringLiteral("d"), {}}));
    spin(30);
    // A page of the current tab goes first.
    shell.handleBack();
    EXPECT_EQ(inner(3)->routes().size(), 1u);
    EXPECT_EQ(shell.selectedIndex(), 3);
    EXPECT_FALSE(shell.canPop());
    // With nothing left to pop, back goes to the first tab...
    shell.handleBack();
    EXPECT_EQ(shell.currentPageKey(), QStringLiteral("ChatSocial"));
    EXPECT_EQ(shell.selectedIndex(), 0);
    EXPECT_TRUE(shell.rail()->button(0)->isChecked());
    EXPECT_FALSE(shell.canPop());
    // ...and from there the shell itself may be popped.
    shell.handleBack();
    EXPECT_TRUE(shell.canPop());
    Q_UNUSED(pushed);
}
