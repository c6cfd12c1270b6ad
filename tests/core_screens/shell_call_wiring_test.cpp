// The telephony engine inside the shell: a call of the WebSocket path brings the window forward
// once and opens one call screen above the shell, the bubble over Home follows the current call
// and reopens the call screen, dialling goes out only on a registered path, and the path's
// listener hears of the internet coming and going and of the window losing focus. The native
// path runs over a scripted SDK: its call screen opens and leaves with its call, and with
// nothing serving the channel it stays connecting.

#include "auth/auth_controller.h"
#include "calling/native/sip_helper.h"
#include "calling/screens/floating_call_bubble.h"
#include "calling/screens/sip_call_processing.h"
#include "calling/screens/web_rtc_call_processing.h"
#include "calling/session/current_call_bloc.h"
#include "calling/web_rtc/sip_web_rtc_listener.h"
#include "core/console_capture.h"
#include "core/controllers/core_controller.h"
#include "core/controllers/logout_resets.h"
#include "core/display/language_bloc.h"
#include "core/screens/app_main.h"
#include "core/screens/features/calling/web_socket_call_paths.h"
#include "core/screens/home/home.h"
#include "core/screens/navigation/screen_registry.h"
#include "core/screens/root/app.h"
#include "platform/fake_sip_transport.h"
#include "platform/guarded_zone.h"
#include "platform/lifecycle/app_status.h"
#include "platform/service_locator.h"
#include "platform/sip/sip_transaction_layer.h"
#include "platform/sip/sip_ua_call.h"
#include "platform/sip/sip_user_agent.h"
#include "platform/state_storage.h"
#include "platform/tray/recording_tray_icon.h"
#include "platform/window/recording_window_manager.h"
#include "support/async.h"
#include "support/fake_media_session.h"
#include "support/fake_voip_sdk.h"
#include "support/screenshots.h"
#include "ui/buttons/my_icon_button.h"
#include "ui/navigation/navigator.h"
#include "ui/navigation/page_route.h"
#include "ui/navigation/route.h"
#include "ui/scaffold/my_animated_switcher.h"
#include "ui/scaffold/my_scaffold.h"
#include "ui/text/plain_label.h"
#include "ui/toast/my_toast.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <gtest/gtest.h>

using namespace zara;
using namespace zara::calling;
using namespace zara::test;

namespace {

// A tap: press and release at `at`.
void callWiringTap(QWidget &widget, QPoint at)
{
    QMouseEvent press(QEvent::MouseButtonPress, at, widget.mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, at, widget.mapToGlobal(at), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&widget, &press);
    QApplication::sendEvent(&widget, &release);
}

nlohmann::json callWiringAccount()
{
    return {{"sip_server", "pbx.example"},
            {"ws_server", "wss://pbx.example:8443/ws"},
            {"auth_username", "1001-auth"},
            {"call_to_alias", ""},
            {"username", "1001"},
            {"password", "s3cret"},
            {"alias", "Lan"},
            {"protocol", "wss"},
            {"sip_port", 0},
            {"voxenta_company_code", ""}};
}

// The app status as a test reports it.
class CallWiringAppStatus final : public AppStatus
{
public:
    using AppStatus::setInternet;
    using AppStatus::setLifecycle;
};

// The whole program up to the home shell, with the WebSocket path over an in-memory transport.
class ShellCallBed
{
public:
    void start()
    {
        ServiceLocator::instance().reset();
        LogoutResets::global().clear();
        Navigator::setInstantTransitions(true);
        ServiceLocator::instance().registerSingleton<TrayIcon>(
            std::make_shared<RecordingTrayIcon>());
        m_windowPort = std::make_shared<RecordingWindowManager>();
        ServiceLocator::instance().registerSingleton<WindowManager>(m_windowPort);
        ServiceLocator::instance().registerSingleton<AppStatus>(m_status);
        m_window = std::make_unique<QWidget>();
        m_window->resize(900, 700);
        m_window->show();
        appMain(m_window.get(), {});
        ASSERT_TRUE(waitUntil([&] { return m_window->findChild<App *>() != nullptr; }));
        m_app = m_window->findChild<App *>();
        ServiceLocator::instance().get<AuthController>()->onPreloadSuccess(
            m_app->mainNavigator()->topRoute()->view());
        ASSERT_TRUE(waitUntil([&] { return m_app->home() != nullptr; }));

        m_storage.write(QStringLiteral("PreloadsBloc"),
                        {{"sip", callWiringAccount()}, {"presets", nlohmann::json::array()}});
        WebSocketCallPaths::Dependencies deps;
        deps.app = m_app;
        deps.controller = ServiceLocator::instance().get<CoreController>();
        deps.window = m_windowPort;
        deps.storage = &m_storage;
        deps.status = m_status;
        deps.agents = [this] {
            return std::make_unique<SipUserAgent>(fakeMediaFactory(m_media),
                                                  [this](const SipUserAgentSettings &) {
                                                      auto t = std::make_unique<FakeSipTransport>();
                                                      m_transport = t.get();
                                                      return t;
                                                  });
        };
        deps.showMainWindow = [this]() -> QCoro::Task<> {
            ++m_raises;
            co_return;
        };
        BinaryMessenger::link(m_voip.appSide(), m_voip.hostSide());
        deps.messenger = &m_voip.appSide();
        ASSERT_TRUE(deps.controller);
        m_paths = std::make_shared<WebSocketCallPaths>(std::move(deps));
    }
    void stop()
    {
        m_paths.reset();
        m_window.reset();
        spin(100);
        StateStorage::setGlobal(std::make_shared<MemoryStateStorage>());
        ServiceLocator::instance().reset();
        GuardedZone::setReporter({});
        LogoutResets::global().clear();
        // The program's screens stay behind in the registry; the next test defines its own.
        ScreenRegistry::global().clear();
        Navigator::setInstantTransitions(false);
    }

    // Starts the path and plays the registrar's 200 to its REGISTER.
    void registerPath()
    {
        m_paths->startWebSocket();
        ASSERT_TRUE(waitUntil([&] { return m_transport && m_transport->lastRequest("REGISTER"); }));
        answerRegister(200);
        ASSERT_TRUE(waitUntil([&] { return m_paths->api().isRegistered(); }));
    }
    // The registrar's answer to the last REGISTER.
    void answerRegister(int status)
    {
        const SipMessage request = *m_transport->lastRequest("REGISTER");
        SipMessage answer = SipTransactionLayer::responseTo(
            request, status, status == 200 ? "OK" : "Forbidden", "srv");
        if (status == 200)
            answer.addHeader("Contact",
                             request.header("Contact") + ";expires=" + request.header("Expires"));
        m_transport->deliver(answer);
    }
    int registers() const
    {
        if (!m_transport)
            return 0;
        return int(std::count_if(
            m_transport->sentMessages.begin(), m_transport->sentMessages.end(),
            [](const SipMessage &m) { return m.isRequest() && m.method() == "REGISTER"; }));
    }
    // REGISTER requests that end the registration (expires 0).
    int unregisters() const
    {
        if (!m_transport)
            return 0;
        return int(std::count_if(m_transport->sentMessages.begin(), m_transport->sentMessages.end(),
                                 [](const SipMessage &m) {
                                     return m.isRequest() && m.method() == "REGISTER" &&
                                            m.header("Expires") == "0";
                                 }));
    }

    // The text of the toast on screen and how many wait behind it; then starts again with none.
    std::pair<QStringList, int> takeToasts()
    {
        QStringList texts;
        if (QWidget *card = MyToast::current()) {
            for (auto *label : card->findChildren<QLabel *>())
                if (!label->text().isEmpty())
                    texts << label->text();
        }
        const int waiting = MyToast::waiting();
        MyToast::reset();
        MyToast::create(m_app->mainNavigator());
        return {texts, waiting};
    }

    // A call offered by the far end.
    std::shared_ptr<SipUaCall> incoming(const QByteArray &callId)
    {
        SipMessage m = SipMessage::request("INVITE", "sip:1001@x.invalid;transport=ws");
        m.addHeader("Via", "SIP/2.0/WSS 127.0.0.1:8443;branch=z9hG4bK" + callId);
        m.addHeader("From", "\"Lan\" <sip:0912345678@pbx.example>;tag=far");
        m.addHeader("To", "<sip:1001@pbx.example>");
        m.addHeader("Call-ID", callId);
        m.addHeader("CSeq", "1 INVITE");
        m.addHeader("Contact", "<sip:0912345678@127.0.0.1:5070>");
        m.setBody(FakeMediaSession::sdp(SipMediaDirection::sendrecv), "application/sdp");
        m_transport->deliver(m);
        SipUserAgent *agent = m_paths->api().mainAgent();
        EXPECT_TRUE(waitUntil([&] { return agent && agent->hasCalls(); }));
        return agent && agent->hasCalls() ? agent->calls().constLast() : nullptr;
    }

    // How many call screens the application's top navigator holds.
    int callScreens() const
    {
        const auto &routes = m_app->rootNavigator()->routes();
        return int(std::count_if(routes.begin(), routes.end(), [](const Route *route) {
            return route->settings().name == QLatin1String(screen_names::webRtcCallProcessing);
        }));
    }
    bool onTopIsCallScreen() const
    {
        const Route *top = m_app->rootNavigator()->topRoute();
        return top && top->settings().name == QLatin1String(screen_names::webRtcCallProcessing);
    }
    // The call screen on top of the application's navigator, if any.
    WebRtcCallProcessing *topCallScreen() const
    {
        const Route *top = m_app->rootNavigator()->topRoute();
        if (!top || !top->view())
            return nullptr;
        if (auto *screen = qobject_cast<WebRtcCallProcessing *>(top->view()))
            return screen;
        return top->view()->findChild<WebRtcCallProcessing *>();
    }

    std::unique_ptr<QWidget> m_window;
    App *m_app = nullptr;
    std::shared_ptr<RecordingWindowManager> m_windowPort;
    std::shared_ptr<CallWiringAppStatus> m_status = std::make_shared<CallWiringAppStatus>();
    MemoryStateStorage m_storage;
    std::shared_ptr<FakeMediaLog> m_media = std::make_shared<FakeMediaLog>();
    QPointer<FakeSipTransport> m_transport;
    MessengerLink m_voip;
    std::shared_ptr<WebSocketCallPaths> m_paths;
    int m_raises = 0;
};

class ShellCallWiring : public ::testing::Test, protected ShellCallBed
{
protected:
    void SetUp() override { start(); }
    void TearDown() override { stop(); }
};

TEST_F(ShellCallWiring, IncomingCallRaisesTheWindowOnceAndOpensOneCallScreenUntilItEnds)
{
    registerPath();
    const auto call = incoming("in-1");
    ASSERT_TRUE(call);
    ASSERT_TRUE(waitUntil([&] { return callScreens() == 1; }));
    // The real call screen, for this call: the caller and the incoming-call control.
    WebRtcCallProcessing *screen = topCallScreen();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(waitUntil([&] { return screen->remoteText() == QLatin1String("Lan"); }));
    EXPECT_TRUE(waitUntil([&] { return screen->controlArea() == QLatin1String("incoming"); }));
    // Ringing and the answer report further states of the same call: no second screen.
    auto answering = call->answer();
    Q_UNUSED(answering);
    auto bloc = m_app->providers().read<CurrentCallBloc>();
    ASSERT_TRUE(waitUntil([&] { return bloc->hasCall(); }));
    spin(50);
    EXPECT_EQ(callScreens(), 1);
    EXPECT_EQ(m_raises, 1);
    EXPECT_FALSE(m_windowPort->isAlwaysOnTop());

    // The screen of the ended call goes, and only that one; nothing brings it back.
    call->hangup();
    ASSERT_TRUE(waitUntil([&] { return callScreens() == 0; }));
    EXPECT_TRUE(waitUntil([&] { return !bloc->hasCall(); }));
    spin(100);
    EXPECT_EQ(callScreens(), 0);
    EXPECT_EQ(m_raises, 1);
}

// The user leaves the call screen while the call rings, then answers elsewhere: the answer and
// every later report of the call leave the screen closed; only a tap on the bubble reopens it.
TEST_F(ShellCallWiring, CallScreenTheUserLeftStaysClosedUntilTheBubbleIsTapped)
{
    Home *home = m_app->home();
    FloatingCallBubble *bubble = home->callBubble();
    ASSERT_NE(bubble, nullptr);
    registerPath();
    const auto call = incoming("in-3");
    ASSERT_TRUE(call);
    ASSERT_TRUE(waitUntil([&] { return onTopIsCallScreen(); }));
    m_app->rootNavigator()->pop();
    ASSERT_TRUE(waitUntil([&] { return callScreens() == 0; }));

    auto answering = call->answer();
    Q_UNUSED(answering);
    auto bloc = m_app->providers().read<CurrentCallBloc>();
    ASSERT_TRUE(waitUntil([&] { return bloc->hasCall(); }));
    ASSERT_TRUE(waitUntil([&] { return bubble->isVisibleTo(home); }));
    call->mute();
    call->unmute();
    spin(200);
    EXPECT_EQ(callScreens(), 0) << "the answered call's reports pushed the screen again";

    const QPoint onCircle(bubble->width() / 4, bubble->height() / 2);
    callWiringTap(*bubble, onCircle);
    ASSERT_TRUE(waitUntil([&] { return onTopIsCallScreen(); }));
    EXPECT_EQ(callScreens(), 1);
    WebRtcCallProcessing *screen = topCallScreen();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(waitUntil([&] { return screen->controlArea() == QLatin1String("controls"); }));

    // Left again with the screen's back arrow, the call running, it stays closed too.
    auto *frame = screen->findChild<MyScaffold *>();
    ASSERT_NE(frame, nullptr);
    ASSERT_TRUE(waitUntil([&] { return frame->stripBackButton() != nullptr; }));
    MyIconButton *back = frame->stripBackButton();
    callWiringTap(*back, back->rect().center());
    ASSERT_TRUE(waitUntil([&] { return callScreens() == 0; }));
    call->mute();
    spin(200);
    EXPECT_EQ(callScreens(), 0);

    // The screen's own close request takes its page off the stack, and only that page.
    callWiringTap(*bubble, onCircle);
    ASSERT_TRUE(waitUntil([&] { return onTopIsCallScreen(); }));
    Q_EMIT topCallScreen()->closeRequested();
    ASSERT_TRUE(waitUntil([&] { return callScreens() == 0; }));
    EXPECT_EQ(m_app->rootNavigator()->routes().size(), 1u);
    EXPECT_FALSE(call->isFinished());

    // Reopened, it closes itself at the end of the call and stays closed.
    callWiringTap(*bubble, onCircle);
    ASSERT_TRUE(waitUntil([&] { return onTopIsCallScreen(); }));
    call->hangup();
    ASSERT_TRUE(waitUntil([&] { return callScreens() == 0; }));
    ASSERT_TRUE(waitUntil([&] { return !bubble->isVisibleTo(home); }));
    spin(200);
    EXPECT_EQ(callScreens(), 0);
    EXPECT_EQ(m_app->rootNavigator()->routes().size(), 1u);
}

TEST_F(ShellCallWiring, BubbleOverHomeFollowsTheCurrentCallAndReopensTheCallScreen)
{
    Home *home = m_app->home();
    FloatingCallBubble *bubble = home->callBubble();
    ASSERT_NE(bubble, nullptr);
    EXPECT_FALSE(bubble->isVisibleTo(home));

    registerPath();
    const auto call = incoming("in-2");
    ASSERT_TRUE(call);
    auto answering = call->answer();
    Q_UNUSED(answering);
    auto bloc = m_app->providers().read<CurrentCallBloc>();
    ASSERT_TRUE(waitUntil([&] { return bloc->hasCall(); }));
    // Behind the call screen the shell is hidden; the bubble waits in it.
    ASSERT_TRUE(waitUntil([&] { return bubble->isVisibleTo(home); }));
    // Drawn above the tab pages, not behind them.
    const QPoint onCircle(bubble->width() / 4, bubble->height() / 2);
    EXPECT_EQ(home->childAt(bubble->mapTo(home, onCircle)), bubble);

    // The user leaves the call screen to work in a tab; the bubble stays over every tab.
    ASSERT_TRUE(waitUntil([&] { return onTopIsCallScreen(); }));
    m_app->rootNavigator()->pop();
    ASSERT_TRUE(waitUntil([&] { return callScreens() == 0; }));
    home->onTabTapped(1);
    spin(20);
    EXPECT_TRUE(bubble->isVisible());
    EXPECT_EQ(home->childAt(bubble->mapTo(home, onCircle)), bubble);

    callWiringTap(*bubble, onCircle);
    ASSERT_TRUE(waitUntil([&] { return onTopIsCallScreen(); }));
    EXPECT_EQ(callScreens(), 1);

    call->hangup();
    ASSERT_TRUE(waitUntil([&] { return !bubble->isVisibleTo(home); }));
    EXPECT_EQ(callScreens(), 0);
}

TEST_F(ShellCallWiring, DialPortCallsOnlyOnARegisteredPath)
{
    ConsoleCapture console;
    DialPort &port = *m_paths;

    // Nothing started: refused and logged.
    port.dial(QStringLiteral("0912345678"));
    spin(20);
    EXPECT_TRUE(ConsoleCapture::has(QStringLiteral("Dial refused")));
    EXPECT_EQ(m_paths->api().mainAgent(), nullptr);

    // Started, the registrar has not answered yet: refused, no INVITE leaves.
    ConsoleCapture::lines().clear();
    m_paths->startWebSocket();
    ASSERT_TRUE(waitUntil([&] { return m_transport && m_transport->lastRequest("REGISTER"); }));
    port.dial(QStringLiteral("0912345678"));
    spin(20);
    EXPECT_TRUE(ConsoleCapture::has(QStringLiteral("Dial refused")));
    EXPECT_FALSE(m_transport->lastRequest("INVITE").has_value());
    EXPECT_EQ(callScreens(), 0);

    // Registered: the call goes out and its screen opens.
    const SipMessage request = *m_transport->lastRequest("REGISTER");
    SipMessage ok = SipTransactionLayer::responseTo(request, 200, "OK", "srv");
    ok.addHeader("Contact", request.header("Contact") + ";expires=" + request.header("Expires"));
    m_transport->deliver(ok);
    ASSERT_TRUE(waitUntil([&] { return m_paths->api().isRegistered(); }));
    port.dial(QStringLiteral("0912345678"));
    ASSERT_TRUE(waitUntil([&] { return m_transport->lastRequest("INVITE").has_value(); }));
    EXPECT_TRUE(m_transport->lastRequest("INVITE")->requestUri().contains("0912345678"));
    ASSERT_TRUE(waitUntil([&] { return callScreens() == 1; }));
}

TEST_F(ShellCallWiring, NativePathShowsItsCallScreenWhileTheCallLasts)
{
    nlohmann::json account = callWiringAccount();
    account["protocol"] = "tls";
    account["sip_port"] = 5061;
    m_storage.write(QStringLiteral("PreloadsBloc"), {{"sip", account}});
    // These paths are the program's: Home's bubble reads the native path through them.
    ServiceLocator::instance().registerSingleton<SipPaths>(m_paths);
    FakeVoipSdk sdk(m_voip);
    sdk.configs = QVariantMap{{QStringLiteral("audioCodecs"), QStringLiteral("OPUS-1;")}};
    m_paths->startTls();
    ASSERT_TRUE(waitUntil([&] { return sdk.methods().contains("register"); }));
    EXPECT_TRUE(m_paths->tlsStarted());
    EXPECT_EQ(m_paths->helper()->transportState(), SipTransportState::connected);
    sdk.send(QStringLiteral("registered"));

    // The launch-link dial goes out on the native path as digits.
    static_cast<DialPort &>(*m_paths).dial(QStringLiteral("0912 345 678"));
    ASSERT_TRUE(waitUntil([&] { return sdk.methods().contains("startAudioCall"); }));
    EXPECT_EQ(sdk.requests[sdk.methods().indexOf("startAudioCall")].arguments.toString(),
              "0912345678");
    const auto nativeScreens = [&] {
        const auto &routes = m_app->rootNavigator()->routes();
        return int(std::count_if(routes.begin(), routes.end(), [](const Route *route) {
            return route->settings().name == QLatin1String(screen_names::sipCallProcessing);
        }));
    };
    ASSERT_TRUE(waitUntil([&] { return nativeScreens() == 1; }));
    QWidget *shown = m_app->rootNavigator()->topRoute()->view();
    auto *screen = qobject_cast<SipCallProcessing *>(shown);
    if (!screen)
        screen = shown->findChild<SipCallProcessing *>();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(waitUntil([&] { return screen->statusText().startsWith("Đang gọi"); }));
    auto bloc = m_app->providers().read<CurrentCallBloc>();
    sdk.send(QStringLiteral("call_connected"), QStringLiteral("<sip:0912345678@pbx.example>"));
    ASSERT_TRUE(waitUntil([&] {
        const auto *loaded = std::get_if<CallLoaded>(&bloc->state());
        return loaded && loaded->timer;
    }));
    EXPECT_EQ(nativeScreens(), 1) << "one screen for the call";
    // A page pushed over the call screen stays when the call ends.
    QPointer<QLabel> over = new PlainLabel(QStringLiteral("over"));
    auto pushed = m_app->rootNavigator()->push(new PageRoute(over));
    Q_UNUSED(pushed);
    spin(20);
    sdk.send(QStringLiteral("call_disconnected"));
    ASSERT_TRUE(waitUntil([&] { return nativeScreens() == 0; }));
    EXPECT_TRUE(waitUntil([&] { return !bloc->hasCall(); }));
    ASSERT_TRUE(over);
    const QWidget *top = m_app->rootNavigator()->topRoute()->view();
    EXPECT_TRUE(top == over || top->isAncestorOf(over));

    // An incoming native call: its screen opens and the bubble over Home says so.
    sdk.send(QStringLiteral("incoming_call"),
             QStringList{QStringLiteral("\"Mai\" <sip:1002@pbx.example>"), QStringLiteral("true")});
    ASSERT_TRUE(waitUntil([&] { return nativeScreens() == 1; }));
    FloatingCallBubble *bubble = m_app->home()->callBubble();
    ASSERT_NE(bubble, nullptr);
    EXPECT_TRUE(waitUntil([&] { return bubble->ringText() == QStringLiteral("Đang gọi đến..."); }));
    m_paths->disposeTls();
    EXPECT_FALSE(m_paths->tlsStarted());
}

TEST_F(ShellCallWiring, NativePathWithoutAnSdkStaysConnecting)
{
    ConsoleCapture console;
    nlohmann::json account = callWiringAccount();
    account["protocol"] = "tls";
    m_storage.write(QStringLiteral("PreloadsBloc"), {{"sip", account}});
    m_paths->startTls();
    ASSERT_TRUE(waitUntil(
        [&] { return ConsoleCapture::has(QStringLiteral("SipHelper ERROR cannot start!: ")); }));
    ASSERT_TRUE(m_paths->tlsStarted());
    EXPECT_EQ(m_paths->helper()->transportState(), SipTransportState::connecting);
    for (const QString &line : ConsoleCapture::lines())
        EXPECT_FALSE(line.contains(QStringLiteral("s3cret"))) << line.toStdString();
}

struct CallWiringInternetCase
{
    LanguageType language;
    const char *lost;
    const char *back;
};

class ShellCallInternet : public ::testing::TestWithParam<CallWiringInternetCase>,
                          protected ShellCallBed
{
protected:
    void SetUp() override { start(); }
    void TearDown() override { stop(); }
};

// The internet goes while the path is registered and stays away while the path starts again (a
// restart, a new sign-in): the user is told once. The registrar turns the new agent away
// meanwhile; that is no reason to restart while offline. When the internet is back the user is
// told so and the agent registers again at once.
TEST_P(ShellCallInternet, LossIsToldOnceAndTheReturnRegistersTheAgentAgain)
{
    const CallWiringInternetCase &c = GetParam();
    m_app->providers().read<LanguageBloc>()->add(SetLanguageEvent{c.language});
    const QLocale::Language language =
        c.language == LanguageType::vi ? QLocale::Vietnamese : QLocale::English;
    ASSERT_TRUE(waitUntil([&] { return m_app->locale().language() == language; }));
    m_status->setInternet(true);
    registerPath();
    takeToasts();

    m_status->setInternet(false);
    spin(20);
    auto [lost, lostWaiting] = takeToasts();
    EXPECT_EQ(lost, QStringList{QString::fromUtf8(c.lost)});
    EXPECT_EQ(lostWaiting, 0);

    m_paths->disposeWebSocket();
    m_paths->startWebSocket();
    ASSERT_TRUE(waitUntil([&] { return m_transport && m_transport->lastRequest("REGISTER"); }));
    answerRegister(403);
    ASSERT_TRUE(waitUntil([&] {
        return m_paths->api().mainAgent()->registrationState() ==
               SipRegistrationState::registrationFailed;
    }));
    SipUserAgent *agent = m_paths->api().mainAgent();
    spin(2500); // past the first restart delay
    EXPECT_EQ(m_paths->api().mainAgent(), agent) << "the path restarted while offline";
    auto [again, againWaiting] = takeToasts();
    EXPECT_TRUE(again.isEmpty()) << again.join(" | ").toStdString();
    EXPECT_EQ(againWaiting, 0);
    const int registersOffline = registers();

    m_status->setInternet(true);
    ASSERT_TRUE(waitUntil([&] { return registers() == registersOffline + 1; }));
    answerRegister(200);
    EXPECT_TRUE(waitUntil([&] { return m_paths->api().isRegistered(); }));
    auto [back, backWaiting] = takeToasts();
    EXPECT_EQ(back, QStringList{QString::fromUtf8(c.back)});
    EXPECT_EQ(backWaiting, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Languages, ShellCallInternet,
    ::testing::Values(
        CallWiringInternetCase{LanguageType::vi, "Không có kết nối mạng!", "Đã kết nối mạng."},
        CallWiringInternetCase{LanguageType::en, "No internet connection!", "Internet connected."}),
    [](const ::testing::TestParamInfo<CallWiringInternetCase> &info) {
        return std::string(info.param.language == LanguageType::vi ? "vi" : "en");
    });

// The path starts while the window is in the background; the window is used, left for another
// program and hidden in the tray: the agent refreshes its registration but never gives it up,
// so calls still arrive.
TEST_F(ShellCallWiring, WindowInTheBackgroundKeepsTheAgentRegistered)
{
    m_status->setLifecycle(AppLifecycle::inactive);
    registerPath();
    auto *listener = dynamic_cast<SipWebRTCListener *>(m_paths->api().listener());
    ASSERT_NE(listener, nullptr);
    EXPECT_EQ(listener->lifecycle(), AppLifecycle::inactive);

    m_status->setLifecycle(AppLifecycle::resumed);
    EXPECT_EQ(listener->lifecycle(), AppLifecycle::resumed);
    const int before = registers();
    m_status->setLifecycle(AppLifecycle::inactive);
    ASSERT_TRUE(waitUntil([&] { return registers() == before + 1; }));
    answerRegister(200);
    // Past the clean-up that follows a registration (4 s), still in the background.
    spin(4500);
    EXPECT_EQ(unregisters(), 0);
    EXPECT_TRUE(m_paths->api().isRegistered());
    m_status->setLifecycle(AppLifecycle::hidden);
    spin(50);
    EXPECT_EQ(unregisters(), 0);

    const auto call = incoming("in-background");
    ASSERT_TRUE(call);
    EXPECT_TRUE(waitUntil([&] { return callScreens() == 1; }));
}

// For a person to look at (the Screenshots run): an incoming call's screen as the shell opens it
// over Home, <build>/tests/ui_screenshots/shell_call_screen_over_home.png.
TEST(Screenshots, ShellCallScreenOverHome)
{
    ShellCallBed bed;
    bed.start();
    if (!::testing::Test::HasFatalFailure()) {
        bed.registerPath();
        const auto call = bed.incoming("in-shot");
        ASSERT_TRUE(call);
        ASSERT_TRUE(waitUntil([&] { return bed.onTopIsCallScreen(); }));
        WebRtcCallProcessing *screen = bed.topCallScreen();
        ASSERT_NE(screen, nullptr);
        ASSERT_TRUE(waitUntil([&] { return screen->controlArea() == QLatin1String("incoming"); }));
        // The control area has faded in.
        ASSERT_TRUE(waitUntil([&] {
            const auto switchers = screen->findChildren<MyAnimatedSwitcher *>();
            return !switchers.isEmpty() &&
                   std::all_of(switchers.begin(), switchers.end(), [](MyAnimatedSwitcher *s) {
                       return s->child() && !s->isSwitching();
                   });
        }));
        saveScreenshot(bed.m_window.get(), QStringLiteral("shell_call_screen_over_home"), 50);
        call->hangup();
        EXPECT_TRUE(waitUntil([&] { return bed.callScreens() == 0; }));
    }
    bed.stop();
}

} // namespace
