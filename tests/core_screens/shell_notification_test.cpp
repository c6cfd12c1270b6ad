// Desktop notifications: a live internal-chat message for the signed-in user is shown by a
// notification server on a private session bus; its click brings the window forward (the host's
// "showMainWindow") and opens the conversation in the internal chat tab. Without a server the
// tray balloon takes the message as it is written.

#include "auth/bloc/authentication_bloc.h"
#include "auth/remote/auth_repository.h"
#include "chatting/social_chat/social_chat_bloc.h"
#include "chatting/social_chat/social_chat_repository_imp.h"
#include "core/bus/app_bloc.h"
#include "core/bus/chat_notification_opener.h"
#include "core/display/size_height_bloc.h"
#include "core/realtime/mqtt_bloc.h"
#include "core/screens/features/chatting/chat_screens_wiring.h"
#include "core/screens/features/chatting/home_social_panel.h"
#include "core/screens/home/home.h"
#include "notifications/native_notification_service.h"
#include "platform/channels/binary_messenger.h"
#include "platform/channels/messenger_link.h"
#include "platform/channels/method_channel.h"
#include "platform/http/http_client.h"
#include "platform/mqtt/mqtt_client.h"
#include "platform/notifications/freedesktop_notifier.h"
#include "platform/secure/secret_protector.h"
#include "platform/service_locator.h"
#include "platform/state_storage.h"
#include "platform/tray/recording_tray_icon.h"
#include "shell_test_support.h"
#include "support/broker_process.h"
#include "support/fake_backend.h"
#include "ui/navigation/navigator.h"

#include <gtest/gtest.h>

using namespace zara;
using zara::test::BrokerProcess;
using zara::test::spin;
using zara::test::waitUntil;

namespace zara::test {

// A desktop notification server as the freedesktop interface describes it: it keeps what it
// was asked to show and can play a click (the "default" action) or a close.
class FakeNotificationServer final : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
public:
    // One record for each Notify call, with the id that was handed back to the caller; click()
    // needs that id.
    struct Shown
    {
        QString appName;
        QString summary;
        QString body;
        QStringList actions;
        uint id = 0;
    };

    explicit FakeNotificationServer(QDBusConnection bus)
        : m_bus(std::move(bus))
    {
    }
    // The bus is shared by the suite. Giving up the name lets the next server publish itself, and
    // lets the test without a server find nobody. The name goes first, so no client can find the
    // name without its object.
    ~FakeNotificationServer() override
    {
        m_bus.unregisterService(QStringLiteral("org.freedesktop.Notifications"));
        m_bus.unregisterObject(QStringLiteral("/org/freedesktop/Notifications"));
    }
    // The object is registered before the name, so a client that sees the name can already call
    // it. If the first step fails, the name is not claimed and the result is false.
    bool publish()
    {
        return m_bus.registerObject(QStringLiteral("/org/freedesktop/Notifications"), this,
                                    QDBusConnection::ExportAllSlots) &&
               m_bus.registerService(QStringLiteral("org.freedesktop.Notifications"));
    }

    const QList<Shown> &shown() const { return m_shown; }
    // Set this before a client asks. Without it the server answers with an empty list.
    void setCapabilities(const QStringList &capabilities) { m_capabilities = capabilities; }

    // Plays the user's choice as the ActionInvoked signal, with the id first and the action key
    // second, as the interface orders them. The id is not checked against the shown notifications.
    void click(uint id, const QString &action = QStringLiteral("default"))
    {
        QDBusMessage signal = QDBusMessage::createSignal(
            QStringLiteral("/org/freedesktop/Notifications"),
            QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("ActionInvoked"));
        signal << id << action;
        m_bus.send(signal);
    }

public Q_SLOTS:
    // QtDBus sends the return value as the first output and the non-const references after it, so
    // the caller receives four strings: name, vendor, version and protocol version.
    QString GetServerInformation(QString &vendor, QString &version, QString &protocolVersion)
    {
        vendor = QStringLiteral("tests");
        version = QStringLiteral("1");
        protocolVersion = QStringLiteral("1.2");
        return QStringLiteral("fake-notifications");
    }
    QStringList GetCapabilities() { return m_capabilities; }
    // The parameter types and their order form the D-Bus signature and must stay, even where a
    // value is unused. The id of a notification to replace is ignored, so a second call adds a
    // second record.
    uint Notify(const QString &appName, uint, const QString &, const QString &summary,
                const QString &body, const QStringList &actions, const QVariantMap &, int)
    {
        // The counter is raised before use: the first notification gets id 1, the second 2. Zero
        // is not given out, as the interface requires.
        m_shown.push_back({appName, summary, body, actions, ++m_lastId});
        return m_lastId;
    }

private:
    QDBusConnection m_bus;
    QList<Shown> m_shown;
    QStringList m_capabilities;
    uint m_lastId = 0;
};

} // namespace zara::test

namespace {

// With the factory's type spelled out as std::function, the callers below can hand over plain
// lambdas and name only the provided type.
template <typename T, typename Make> Provider notificationProvide(Make make)
{
    return Provider::of<T>(std::function<std::shared_ptr<T>(ProviderScope &)>(std::move(make)));
}

// Both model() and the publishing tests use this topic; if they differed, no message would reach
// the app.
const QString kNotificationTopic = QStringLiteral("zara/notifications");

// The fixture prepares the process-wide state only. Each test decides for itself whether a
// notification server exists and builds the service, and the shell if it needs one.
class ShellNotifications : public ::testing::Test
{
protected:
    // Neither process is started here. A test starts what it uses, so those without messages need
    // no broker.
    static void SetUpTestSuite()
    {
        s_bus = new test::PrivateBus;
        s_broker = new BrokerProcess;
    }
    static void TearDownTestSuite()
    {
        delete s_broker;
        delete s_bus;
    }

    void SetUp() override
    {
        Navigator::setInstantTransitions(true);
        // The service locator and the stored state are global, so both are emptied before a test
        // and again after it.
        ServiceLocator::instance().reset();
        StateStorage::setGlobal(std::make_shared<MemoryStateStorage>());
        m_tray = std::make_shared<RecordingTrayIcon>();
        // The host's side of the channel: it counts the calls to raise the window.
        MethodChannel(QStringLiteral("zara.channel"), &MessengerLink::global().hostSide())
            .setMethodCallHandler([this](MethodCall call) -> QCoro::Task<MethodResult> {
                // The handler writes into the fixture through "this". It sits on a global link, so
                // TearDown() has to take it off before the fixture is destroyed.
                m_hostCalls << call.method;
                co_return MethodResult::success();
            });
    }
    void TearDown() override
    {
        // The shell goes first, while the service, the locator and the scope it was built on still
        // exist.
        m_home.reset();
        m_service.reset();
        MethodChannel(QStringLiteral("zara.channel"), &MessengerLink::global().hostSide())
            .setMethodCallHandler({});
        // The app's side is emptied too. One test checks that no handler is found there, which
        // must not depend on what ran before it.
        MethodChannel(QStringLiteral("zara.channel"), &MessengerLink::global().appSide())
            .setMethodCallHandler({});
        ServiceLocator::instance().reset();
        StateStorage::setGlobal(std::make_shared<MemoryStateStorage>());
        Navigator::setInstantTransitions(false);
    }

    // Waits until the set-up has ended, whether or not it found a server; isInitialized() tells
    // which. A test that needs the set-up still running has to build the service itself.
    void makeService(std::shared_ptr<DesktopNotifier> notifier)
    {
        // The last argument is what a click calls once the window has been raised; it leads from
        // the notification to the app bus.
        m_service = std::make_shared<notifications::NativeNotificationService>(
            std::move(notifier), m_tray, &MessengerLink::global().appSide(),
            openChatFromNotification);
        ServiceLocator::instance().registerSingleton<notifications::NativeNotificationService>(
            m_service);
        test::await(m_service->initialize());
    }

    // The home shell of user 42 with these rights, with the app-wide state and the real-time
    // client.
    void makeShell(nlohmann::json permissions = nlohmann::json::object())
    {
        // The signed-in user as the sign-in state keeps it.
        StateStorage::global()->write(QStringLiteral("AuthenticationBloc"),
                                      {{"information",
                                        {{"id_user", 42},
                                         {"username", "agent01"},
                                         {"full_name", "Agent One"},
                                         {"permissions", std::move(permissions)}}}});
        // The sign-in state was written to the storage above, before the authentication bloc and
        // Home are made, so they begin with user 42 signed in.
        m_scope.add(notificationProvide<AppBloc>(
            [](ProviderScope &) { return std::make_shared<AppBloc>(); }));
        m_scope.add(notificationProvide<SizeHeightBloc>(
            [](ProviderScope &) { return std::make_shared<SizeHeightBloc>(); }));
        // The repository is null because no login takes place: the user comes from the stored
        // state. An action that needs the backend would have nothing to call here.
        m_scope.add(notificationProvide<AuthenticationBloc>([](ProviderScope &) {
            return std::make_shared<AuthenticationBloc>(std::shared_ptr<AuthRepository>(),
                                                        SecretProtector::instance(),
                                                        StateStorage::shared());
        }));
        MQTTBloc::Timing timing;
        timing.acknowledgeTimeoutMs = 1000;
        // The factory is kept by the scope after this method returns, so it holds its own copy of
        // the local timing.
        m_scope.add(notificationProvide<MQTTBloc>([timing](ProviderScope &) {
            return std::make_shared<MQTTBloc>([] { return QStringLiteral("agent01"); },
                                              s_broker->clientTls(), timing);
        }));
        // Home receives pointers to the modules and the scope. Providers a test adds itself must
        // therefore be in the scope before makeShell() is called.
        m_home = std::make_unique<Home>(m_modules, &m_scope);
        m_home->resize(900, 700);
        m_home->show();
        spin(30);
    }

    MqttModel model() const
    {
        MqttModel m;
        m.success = true;
        m.data.server = QStringLiteral("127.0.0.1");
        m.data.servicePort = QString::number(s_broker->port());
        m.data.username = s_broker->options().user;
        m.data.password = s_broker->options().password;
        m.data.topic = kNotificationTopic;
        return m;
    }

    // A second client that plays the sending side. MQTT allows one connection for a client id and
    // drops the older one, so this id must differ from that of the app's client.
    std::unique_ptr<MqttClient> publisher()
    {
        auto client = std::make_unique<MqttClient>(s_broker->clientTls());
        MqttConnectOptions o;
        o.url = QUrl(QStringLiteral("wss://127.0.0.1:%1").arg(s_broker->port()));
        o.clientId = QStringLiteral("backend");
        o.username = s_broker->options().user;
        o.password = s_broker->options().password;
        // EXPECT is used because ASSERT returns without a value and would not compile in a
        // function that returns a client.
        EXPECT_TRUE(test::await(client->connectToBroker(o)));
        return client;
    }

    // The default receiver is the id that makeShell() signs in. The sender appears twice, as
    // "userId" outside and "sender_id" inside. Here the inner "data" is a nested object, unlike in
    // the CHAT message further down.
    static QByteArray internalMessage(int chatId, int senderId, const QString &sender,
                                      const QString &content, int receiver = 42)
    {
        const nlohmann::json message = {{"eventName", "new-message"},
                                        {"message", "m"},
                                        {"type", "text"},
                                        {"receivers", {receiver}},
                                        {"userId", senderId},
                                        {"data",
                                         {{"action", "new"},
                                          {"object", "INTERNAL_CHAT"},
                                          {"data",
                                           {{"internal_chat_id", chatId},
                                            {"sender_id", senderId},
                                            {"sender_name", sender.toStdString()},
                                            {"content", content.toStdString()}}}}}};
        return QByteArray::fromStdString(message.dump());
    }

    static inline test::PrivateBus *s_bus = nullptr;
    static inline BrokerProcess *s_broker = nullptr;
    test::NoModules m_modules;
    // Declared before m_home, so that it is destroyed after it: Home keeps working on this scope.
    ProviderScope m_scope;
    std::unique_ptr<Home> m_home;
    std::shared_ptr<RecordingTrayIcon> m_tray;
    std::shared_ptr<notifications::NativeNotificationService> m_service;
    // Method names in the order of the calls, so a comparison with a one-item list also rules out
    // a repeated call.
    QStringList m_hostCalls;
};

} // namespace

TEST_F(ShellNotifications, InternalMessageIsShownAndItsClickOpensTheConversationTab)
{
    // The bus has an address once it was started. Starting it only then lets the tests run alone
    // or in any order.
    ASSERT_TRUE(s_bus->address().isEmpty() ? s_bus->start() : true);
    ASSERT_TRUE(s_broker->start()) << s_broker->error().toStdString();
    // The server and the app use separate connections, so calls and signals cross the bus as they
    // do between two processes.
    test::FakeNotificationServer server(s_bus->connect(QStringLiteral("server")));
    ASSERT_TRUE(server.publish());
    makeService(std::make_shared<FreedesktopNotifier>(s_bus->connect(QStringLiteral("app"))));
    ASSERT_TRUE(m_service->isInitialized());
    makeShell();
    auto bus = m_scope.read<AppBloc>();
    QStringList events;
    // Records the order in which the bus states pass. A state holds one alternative at a time, so
    // one change adds at most one entry.
    QObject::connect(bus.get(), &BlocBase::stateChanged, m_home.get(), [&] {
        if (const auto *opened = std::get_if<app_states::InternalChatOpenedMQTT>(&bus->state()))
            events << QStringLiteral("open %1").arg(opened->id);
        if (const auto *changed = std::get_if<app_states::IndexChanged>(&bus->state()))
            events << QStringLiteral("tab %1").arg(changed->index);
    });
    auto realtime = m_scope.read<MQTTBloc>();
    realtime->add(MQTTConnect{model()});
    ASSERT_TRUE(
        waitUntil([&] { return std::holds_alternative<MQTTConnected>(realtime->state()); }));
    // Being connected is not enough: a broker does not keep an ordinary message for a client that
    // subscribes later. Publishing before this point could lose the messages.
    ASSERT_TRUE(s_broker->waitForEvent(QStringLiteral("subscribe")));

    auto backend = publisher();
    // A message to somebody else raises nothing; the user's own message and a colleague's do,
    // one notification each.
    backend->publish(kNotificationTopic, internalMessage(41, 7, QStringLiteral("Lan"),
                                                         QStringLiteral("not for you"), 8));
    backend->publish(kNotificationTopic,
                     internalMessage(41, 42, QStringLiteral("Agent One"), QStringLiteral("mine")));
    // Quotes, a variable, backticks, a line break and accented letters would change if the text
    // passed through a shell or a wrong encoding. The check below asks for the identical string.
    const QString text = QStringLiteral("Chào \"bạn\"; $HOME `id`\nhẹn gặp");
    backend->publish(kNotificationTopic, internalMessage(41, 7, QStringLiteral("Lan"), text));
    ASSERT_TRUE(waitUntil([&] { return server.shown().size() >= 2; }));
    // The wait above ends at two notifications. The pause gives a surplus third one time to arrive
    // before the exact count is taken.
    spin(200);
    ASSERT_EQ(server.shown().size(), 2);
    // The message for user 8 was published first, so it would be in this place if the receiver
    // were not checked.
    EXPECT_EQ(server.shown().first().body, QStringLiteral("mine"));
    // Refers into the server's list and holds only as long as no further notification is added.
    const auto &shown = server.shown().last();
    EXPECT_EQ(shown.appName, QStringLiteral("ZARA"));
    EXPECT_EQ(shown.summary, QStringLiteral("Lan"));
    EXPECT_EQ(shown.body, text);
    // In the freedesktop interface a click on the notification itself is reported as the action
    // "default", so the app has to offer it.
    EXPECT_TRUE(shown.actions.contains(QStringLiteral("default")));
    // The balloon is the fallback; an entry here would mean that the message was shown twice.
    EXPECT_TRUE(m_tray->messages().isEmpty());
    EXPECT_TRUE(m_hostCalls.isEmpty());

    // Another action than the click does nothing; the click raises the window, then the bus
    // opens the conversation and the shell shows the internal chat tab.
    server.click(shown.id, QStringLiteral("dismissed"));
    // Nothing can be waited for when nothing should happen, so a fixed pause comes before the
    // check.
    spin(200);
    EXPECT_TRUE(m_hostCalls.isEmpty());
    server.click(shown.id);
    ASSERT_TRUE(waitUntil([&] { return m_home->selectedIndex() == 1; }));
    EXPECT_EQ(m_hostCalls, QStringList{QStringLiteral("showMainWindow")});
    // The order matters: the conversation is announced on the bus first, then the tab changes. The
    // 41 is the chat id carried by the message.
    EXPECT_EQ(events, QStringList({QStringLiteral("open 41"), QStringLiteral("tab 1")}));
    EXPECT_EQ(m_home->currentPageKey(), QStringLiteral("ChatInternal"));
}

TEST_F(ShellNotifications, ClickAfterTheScreenIsGoneOnlyRaisesTheWindow)
{
    ASSERT_TRUE(s_bus->address().isEmpty() ? s_bus->start() : true);
    test::FakeNotificationServer server(s_bus->connect(QStringLiteral("server2")));
    ASSERT_TRUE(server.publish());
    makeService(std::make_shared<FreedesktopNotifier>(s_bus->connect(QStringLiteral("app2"))));
    ASSERT_TRUE(m_service->isInitialized());
    // Made on the heap so that the test can destroy it between showing and clicking, as when the
    // user closes a screen.
    auto *context = new QWidget;
    test::await(m_service->show(QStringLiteral("Lan"), QStringLiteral("hi"), 5,
                                QStringLiteral("CHAT"), context));
    ASSERT_EQ(server.shown().size(), 1);
    // The notification stays on the desktop after its screen is gone, and its click still has to
    // be handled without this widget.
    delete context;
    server.click(server.shown().first().id);
    ASSERT_TRUE(waitUntil([&] { return !m_hostCalls.isEmpty(); }));
    // Raising the window is the first effect of the click. The pause lets whatever follows it run
    // while the widget no longer exists.
    spin(100);
    EXPECT_EQ(m_hostCalls, QStringList{QStringLiteral("showMainWindow")});
}

TEST_F(ShellNotifications, WithoutANotificationServerTheBalloonShowsTheMessageAsWritten)
{
    ASSERT_TRUE(s_bus->address().isEmpty() ? s_bus->start() : true);
    // A bus where nobody serves notifications.
    makeService(std::make_shared<FreedesktopNotifier>(s_bus->connect(QStringLiteral("lonely"))));
    // The set-up ends without a server and leaves the service uninitialized; show() then takes the
    // tray.
    EXPECT_FALSE(m_service->isInitialized());

    const QString title = QStringLiteral("Lan \"Nguyễn\"");
    const QString body = QStringLiteral("a $x `y`; z\nline");
    QWidget context;
    test::await(m_service->show(title, body, 3, QStringLiteral("INTERNAL_CHAT"), &context));
    ASSERT_EQ(m_tray->messages().size(), 1);
    // Title and body are compared as a whole list, so added escapes or a cut at the line break
    // would fail.
    EXPECT_EQ(m_tray->messages().first(), QStringList({title, body}));
    // The host's calls find no handler of ours before a desktop notification was shown.
    auto answer = test::await(
        MethodChannel(QStringLiteral("zara.channel"), &MessengerLink::global().hostSide())
            .invokeMethod(QStringLiteral("notificationClicked")));
    // The call goes from the host's side to the app's. "Not implemented" is the channel's answer
    // when nobody has set a handler there.
    EXPECT_TRUE(answer.isNotImplemented());
}

// Start-up does not wait for the desktop set-up: a notification asked for while it is under way
// waits for it and reaches the desktop, not the balloon.
TEST_F(ShellNotifications, NotificationAskedForDuringTheSetUpWaitsForIt)
{
    ASSERT_TRUE(s_bus->address().isEmpty() ? s_bus->start() : true);
    test::FakeNotificationServer server(s_bus->connect(QStringLiteral("server3")));
    ASSERT_TRUE(server.publish());
    // Built by hand because makeService() would wait for the set-up, and this test needs it
    // unfinished.
    m_service = std::make_shared<notifications::NativeNotificationService>(
        std::make_shared<FreedesktopNotifier>(s_bus->connect(QStringLiteral("app3"))), m_tray,
        &MessengerLink::global().appSide(), openChatFromNotification);
    // A QCoro task starts running when it is called, so the set-up is under way here. Its D-Bus
    // replies need the event loop, which has not run yet, so the next check still sees false.
    auto setUp = m_service->initialize();
    ASSERT_FALSE(m_service->isInitialized());

    QWidget context;
    // Awaiting show() runs the event loop, which also lets the set-up finish. One notification on
    // the server and none in the tray prove that the request was held and not diverted.
    test::await(m_service->show(QStringLiteral("Lan"), QStringLiteral("hi"), 7,
                                QStringLiteral("CHAT"), &context));
    EXPECT_TRUE(m_service->isInitialized());
    EXPECT_EQ(server.shown().size(), 1);
    EXPECT_TRUE(m_tray->messages().isEmpty());
    // The task is awaited before the test ends so that the set-up does not outlive it. It has to
    // be moved, since a task cannot be copied.
    test::await(std::move(setUp));
}

TEST_F(ShellNotifications, ChatTextIsShownAsWrittenWhateverTheServerReads)
{
    ASSERT_TRUE(s_bus->address().isEmpty() ? s_bus->start() : true);
    const QString text = QStringLiteral("<b>x</b> & <a href=\"y\">z</a>");
    struct Case
    {
        QStringList capabilities;
        QString sent;
    };
    // A server that announces "body-markup" reads the body as markup, so "<b>" must be sent as
    // "&lt;b&gt;" to appear as typed. A server without it prints the body literally, and escapes
    // would become visible; there the text goes out unchanged.
    const QList<Case> cases = {
        {{QStringLiteral("actions"), QStringLiteral("body-markup")},
         QStringLiteral("&lt;b&gt;x&lt;/b&gt; &amp; &lt;a href=&quot;y&quot;&gt;z&lt;/a&gt;")},
        {{QStringLiteral("actions")}, text},
    };
    // Numbers the connections, so each round uses names of its own.
    int n = 0;
    for (const Case &c : cases) {
        ++n;
        // Lives for one round. Its destructor frees the service name, without which publish()
        // would fail in the second round.
        test::FakeNotificationServer server(
            s_bus->connect(QStringLiteral("markup-server%1").arg(n)));
        // The list is set before the notifier's initialize(), so the notifier cannot read an empty
        // one.
        server.setCapabilities(c.capabilities);
        ASSERT_TRUE(server.publish());
        FreedesktopNotifier notifier(s_bus->connect(QStringLiteral("markup-app%1").arg(n)));
        test::await(notifier.initialize(QStringLiteral("ZARA")));
        test::await(notifier.notify(QStringLiteral("Lan <i>"), text));
        // The capabilities are added to the failure text to show which of the two cases went
        // wrong.
        ASSERT_EQ(server.shown().size(), 1) << c.capabilities.join(',').toStdString();
        EXPECT_EQ(server.shown().first().body, c.sent) << c.capabilities.join(',').toStdString();
        // The summary stays unescaped in both cases, because the interface allows markup in the
        // body only.
        EXPECT_EQ(server.shown().first().summary, QStringLiteral("Lan <i>"));
    }
}

#include "shell_notification_test.moc"

// One live CHAT message for the signed-in user, with the social tab and the Home panel both
// mounted: one reload of the list, one notification; its click opens the conversation once.
TEST_F(ShellNotifications, SocialMessageReloadsAndNotifiesOnceAndItsClickOpensItOnce)
{
    ASSERT_TRUE(s_bus->address().isEmpty() ? s_bus->start() : true);
    ASSERT_TRUE(s_broker->start()) << s_broker->error().toStdString();
    test::FakeNotificationServer server(s_bus->connect(QStringLiteral("server")));
    ASSERT_TRUE(server.publish());
    makeService(std::make_shared<FreedesktopNotifier>(s_bus->connect(QStringLiteral("app"))));
    // Serves the conversation list over HTTPS and records the requests; the test counts those
    // records to find doubled work.
    test::FakeBackend api;
    api.on("GET", "/apiv2/conversation/get-forms",
           test::FakeResponse::json(
               {{"success", true},
                {"data", {{{"form", "open"}, {"label", "Mở"}, {"is_default", true}}}}}));
    api.on("GET", "/apiv2/conversation/get-types",
           test::FakeResponse::json({{"success", true}, {"data", nlohmann::json::object()}}));
    api.on("GET", "/apiv2/chat-group",
           test::FakeResponse::json({{"success", true}, {"data", nlohmann::json::array()}}));
    // One conversation with id 5. The live message below carries the same id, so it concerns an
    // entry that is already in the list.
    api.on(
        "GET", "/apiv2/v2/conversation",
        test::FakeResponse::json(
            {{"meta", {{"total", 1}, {"totalPage", 1}}},
             {"data",
              {{{"conversation_id", 5}, {"display_name", "Lan"}, {"created_at", "2026-12-01"}}}}}));
    api.on("GET", "/apiv2/conversation/info",
           test::FakeResponse::json({{"conversation_id", 5}, {"display_name", "Lan"}}));
    HttpClientOptions options;
    // The test server uses its own certificate authority, which the client has to accept for the
    // HTTPS calls to succeed.
    options.caCertificates = api.caCertificates();
    auto repository = std::make_shared<chatting::SocialChatRepositoryImp>(
        std::make_shared<HttpClient>(options),
        [&api] { return std::optional<QString>(api.address()); });
    // The repository and the bloc are provided before makeShell(), since the shell built there
    // looks them up. Both factories use the same repository object.
    m_scope.add(notificationProvide<chatting::SocialChatRepository>(
        [repository](ProviderScope &) -> std::shared_ptr<chatting::SocialChatRepository> {
            return repository;
        }));
    m_scope.add(notificationProvide<chatting::SocialChatBloc>([repository](ProviderScope &) {
        return std::make_shared<chatting::SocialChatBloc>(repository);
    }));
    // The chat screens are registered before the shell that shows them is built.
    ChatScreensWiring::defineScreens();
    makeShell({{"conversation", {"index"}}});
    // The Home panel's list beside the tab's.
    auto *panel = new TabChatSocial(false, m_home.get());
    panel->resize(800, 600);
    panel->show();
    auto list = m_scope.read<chatting::SocialChatBloc>();
    // The first load has to be complete, or its request could be counted as the reload that the
    // message causes.
    ASSERT_TRUE(waitUntil([&] { return list->state().data.chatList.size() == 1; }));
    auto realtime = m_scope.read<MQTTBloc>();
    realtime->add(MQTTConnect{model()});
    ASSERT_TRUE(
        waitUntil([&] { return std::holds_alternative<MQTTConnected>(realtime->state()); }));
    ASSERT_TRUE(s_broker->waitForEvent(QStringLiteral("subscribe")));
    // Late requests from mounting the two lists and from connecting get time to arrive. The log is
    // then cleared, so the counts below start at zero.
    spin(300);
    api.clearRequests();

    // The user concerned is in "userId" here, and there is no list of receivers. The inner "data"
    // is JSON written out as a string, so the app has to parse it a second time.
    auto chat = [](int userId, const char *from) {
        const nlohmann::json detail = {
            {"conversation_id", 5}, {"sender_name", "Lan"}, {"content", "Cho hỏi giá"}};
        const nlohmann::json message = {
            {"eventName", "new-message"},
            {"message", "m"},
            {"userId", userId},
            {"data",
             {{"action", "new"}, {"object", "CHAT"}, {"from", from}, {"data", detail.dump()}}}};
        return QByteArray::fromStdString(message.dump());
    };
    auto backend = publisher();
    backend->publish(kNotificationTopic, chat(8, "7"));  // somebody else's
    backend->publish(kNotificationTopic, chat(42, "7")); // the signed-in user's
    ASSERT_TRUE(waitUntil([&] { return !server.shown().isEmpty(); }));
    // The first notification ends the wait. The longer pause lets a second one, or a second reload
    // from the other mounted list, show up before counting.
    spin(500);
    ASSERT_EQ(server.shown().size(), 1);
    EXPECT_EQ(server.shown().first().summary, QStringLiteral("Lan"));
    EXPECT_EQ(server.shown().first().body, QStringLiteral("Cho hỏi giá"));
    // Counts by path, as other requests may be in the log. Two messages were sent and two lists
    // are mounted, yet the result must be 1: the message for user 8 causes no reload, and both
    // lists share the other one.
    int reloads = 0;
    for (const auto &request : api.requests())
        reloads += request.path == QStringLiteral("/apiv2/v2/conversation") ? 1 : 0;
    EXPECT_EQ(reloads, 1);

    server.click(server.shown().first().id);
    ASSERT_TRUE(waitUntil([&] { return m_home->selectedIndex() == 0; }));
    // The conversation is fetched over HTTP after the click. The pause covers that request and a
    // possible duplicate.
    spin(500);
    // The log was not cleared before the click, so the count also covers the time since the
    // messages were sent: a fetch caused by the mere arrival would raise it to 2.
    int fetches = 0;
    for (const auto &request : api.requests())
        fetches += request.path == QStringLiteral("/apiv2/conversation/info") ? 1 : 0;
    EXPECT_EQ(fetches, 1);
}
