// The call screen against the test bed: keypad digits as RFC 4733 events between two of our
// agents with real media through kamailio, and blind transfers to sipp through the screen's
// transfer sheet (accepted: the call ends; declined: the call goes on), also to a colleague
// picked from the phone book that the transfer pad opens. The outgoing-call
// procedure's INVITE as sipp receives it, and the numbers it refuses before the agent.
#include "calling/contacts/contacts_bloc.h"
#include "calling/customer/calling_repository_imp.h"
#include "calling/screens/call_screen_factory.h"
#include "calling/screens/outgoing_call.h"
#include "calling/screens/phonebook.h"
#include "calling/screens/web_rtc_call_processing.h"
#include "calling/session/call_session_bloc.h"
#include "calling/session/current_call_bloc.h"
#include "platform/guarded_zone.h"
#include "platform/http/http_client.h"
#include "platform/sip/sip_ua_call.h"
#include "platform/sip/sip_user_agent.h"
#include "platform/sip/sip_user_agent_listener.h"
#include "platform/state_storage.h"
#include "platform/webrtc/webrtc_media_session.h"
#include "support/async.h"
#include "support/fake_backend.h"
#include "support/fake_media_session.h"
#include "ui/navigation/navigator.h"
#include "ui/navigation/page_route.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QSslCertificate>
#include <gtest/gtest.h>

using namespace zara;
using namespace zara::calling;
using namespace zara::test;
using namespace std::chrono_literals;

namespace {

// Reads the bed's directory from the environment on each call. An unset variable gives an empty
// string, which the fixture's SetUp turns into a failure before any test body runs. The directory
// holds the certificate file used below and takes sipp's error files.
QString screenBedDir()
{
    return qEnvironmentVariable("ZARA_SIP_BED");
}

SipUserAgentSettings screenBedSettings(const QString &user)
{
    SipUserAgentSettings s;
    s.webSocketUrl = QUrl(QStringLiteral("wss://127.0.0.1:8443"));
    s.sipUri = QStringLiteral("sip:%1@127.0.0.1").arg(user);
    s.authorizationUser = user;
    s.password = user + QStringLiteral("pw");
    // The bed's own authority signs for the wss address above. QSslCertificate::fromPath returns
    // an empty list when the file can't be read, so a missing ca.pem shows up later, as an agent
    // that doesn't register.
    s.extraAuthorities = QSslCertificate::fromPath(screenBedDir() + QStringLiteral("/ca.pem"));
    return s;
}

// An agent of ours that answers every incoming call.
struct ScreenBedAgent : SipUserAgentListener
{
    // The listener is added in the body, once both members exist, because callbacks write to
    // `call`.
    explicit ScreenBedAgent(SipMediaSessionFactory media)
        : agent(std::move(media), {})
    {
        agent.addListener(this);
    }
    // Stopping is awaited here, while the members are still alive, so a state change reported
    // during the stop still finds a valid `call`.
    ~ScreenBedAgent() override { await(agent.stop()); }

    // Keeps whichever call changed state last, outgoing ones included. That is how tests reach a
    // call they did not place through `agent.call` themselves, such as bob's incoming one or one
    // placed by OutgoingCall.
    void callStateChanged(const std::shared_ptr<SipUaCall> &c, CallSipState state) override
    {
        call = c;
        // The direction check keeps an agent from answering the call it is placing itself.
        // Answering is spawned rather than awaited, so the callback returns at once, and the
        // lambda takes its own shared_ptr because `c` is only a reference to the caller's.
        if (state == CallSipState::initiation && c->direction() == SipUaCall::Direction::incoming)
            spawn([c]() { return c->answer(); });
    }

    // Registration is waited for separately, up to 5 s, because tests place calls right after this
    // returns. The method has to stay void: ASSERT_TRUE leaves it with a plain return.
    void start(const QString &user)
    {
        await(agent.start(screenBedSettings(user)));
        ASSERT_TRUE(waitUntil([&] { return agent.isRegistered(); }, 5000));
    }

    SipUserAgent agent;
    std::shared_ptr<SipUaCall> call;
};

// The returned factory keeps a reference to `sessions`, so the list must outlive the agent that
// owns the factory; tests declare the lists before the agents for this reason. Each session made
// is appended, so `last()` is the newest one.
SipMediaSessionFactory screenBedRealMedia(QList<QPointer<WebRtcMediaSession>> &sessions,
                                          double toneHz)
{
    return [&sessions, toneHz]() -> std::unique_ptr<SipMediaSession> {
        WebRtcMediaSettings media;
        media.devices = WebRtcMediaSettings::Devices::test;
        media.testToneHz = toneHz;
        // Both agents run on this machine, so loopback is the address offered for ICE.
        media.iceAddresses = {QStringLiteral("127.0.0.1")};
        auto session = std::make_unique<WebRtcMediaSession>(media);
        // The list only observes: ownership goes to the caller with the return, and the QPointer
        // turns null when the session is deleted.
        sessions.append(session.get());
        return session;
    };
}

// sipp answering at 9001 with one scenario.
class ScreenBedSipp
{
public:
    // Takes one call (-m 1) on port 5070 and then exits, so the exit code tells how that call's
    // scenario went. Since the port is fixed, two instances can't serve at once; a test that needs
    // two scenarios has to run them one after the other. The 20 s timeout ends a sipp that no call
    // reaches.
    explicit ScreenBedSipp(const QString &file)
    {
        const QString dir = screenBedDir();
        m_process.setProcessChannelMode(QProcess::MergedChannels);
        m_process.start(QStringLiteral("sipp"),
                        {QStringLiteral("-sf"),
                         qEnvironmentVariable("ZARA_SOURCE_DIR") +
                             QStringLiteral("/tests/telephony/scenarios/") + file,
                         QStringLiteral("-i"), QStringLiteral("127.0.0.1"), QStringLiteral("-m"),
                         QStringLiteral("1"), QStringLiteral("-nostdin"),
                         QStringLiteral("-bind_local"), QStringLiteral("-timeout"),
                         QStringLiteral("20s"), QStringLiteral("-trace_err"),
                         QStringLiteral("-error_file"),
                         dir + QStringLiteral("/sipp-") + file + QStringLiteral(".err"),
                         QStringLiteral("-p"), QStringLiteral("5070")});
        m_process.waitForStarted(5000);
    }
    // A test that stops at a failed assertion can leave sipp running. Killing it here frees port
    // 5070 for the next one.
    ~ScreenBedSipp()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(2000);
        }
    }
    // Waits for sipp to exit by itself and returns its exit code, 0 when the scenario ran through.
    // A process still running after 20 s gives -1, so a hang can't pass for success.
    int finish()
    {
        waitUntil([&] { return m_process.state() == QProcess::NotRunning; }, 20000);
        return m_process.state() == QProcess::NotRunning ? m_process.exitCode() : -1;
    }
    // Holds both stdout and stderr, as the channels are merged. Reading drains the buffer, so a
    // second call returns only what came since.
    QByteArray output() { return m_process.readAll(); }

private:
    QProcess m_process;
};

class CallScreenBedTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_FALSE(screenBedDir().isEmpty()) << "ZARA_SIP_BED is not set; run through CTest";
    }

    // Shows a call screen for `call` at phone size. The session must follow the agent before the
    // screen is created, as the screen works from that session. The result of the wait is not
    // passed on, so a screen that never gets that far fails in the caller's own assertions. The
    // failure port writes to the fixture's `toasts`, which outlives the screens that tests hold as
    // locals.
    std::unique_ptr<WebRtcCallProcessing> open(SipUserAgent &agent, std::shared_ptr<SipUaCall> call)
    {
        session.follow(&agent);
        WebRtcCallProcessingPorts ports;
        ports.failureToast = [this](const QString &text) { toasts << text; };
        ports.account = [] {
            SipAccount account;
            account.sipServer = account.authUsername = account.username = QStringLiteral("alice");
            account.password = account.alias = QStringLiteral("alice");
            account.protocol = QStringLiteral("wss");
            return std::optional(account);
        };
        std::unique_ptr<WebRtcCallProcessing> screen(
            static_cast<WebRtcCallProcessing *>(createCallScreen(std::move(call), session, ports)));
        screen->resize(430, 932);
        screen->show();
        waitUntil([&] { return screen->isFollowed(); });
        spin(50);
        return screen;
    }

    // Enters the target in the transfer sheet and clicks submit, finding the widgets by object
    // name. It returns without waiting for an outcome; callers then wait for the end label
    // (accepted) or a toast (declined).
    void transferOn(WebRtcCallProcessing &screen, const QString &target)
    {
        screen.showTransfer();
        ASSERT_NE(screen.openSheet(), nullptr);
        auto *field = screen.openSheet()->findChild<QLineEdit *>(QStringLiteral("referTarget"));
        auto *submit =
            screen.openSheet()->findChild<QAbstractButton *>(QStringLiteral("referSubmit"));
        ASSERT_TRUE(field && submit);
        field->setText(target);
        submit->click();
    }

    // `session` is constructed with a reference to `bloc`, so `bloc` has to stay declared first.
    // GoogleTest builds a new fixture for each test, so `toasts` starts empty every time.
    CurrentCallBloc bloc;
    CallSessionBloc session{bloc, {}};
    QStringList toasts;
};

} // namespace

TEST_F(CallScreenBedTest, keypadKeysReachTheOtherAgentAsThreeEvents)
{
    QList<QPointer<WebRtcMediaSession>> aliceMedia;
    QList<QPointer<WebRtcMediaSession>> bobMedia;
    ScreenBedAgent alice(screenBedRealMedia(aliceMedia, 440));
    ScreenBedAgent bob(screenBedRealMedia(bobMedia, 660));
    alice.start(QStringLiteral("alice"));
    bob.start(QStringLiteral("bob"));
    auto call = alice.agent.call(QStringLiteral("bob"));
    auto screen = open(alice.agent, call);
    ASSERT_TRUE(waitUntil([&] { return call->isEstablished() && !bobMedia.isEmpty(); }, 15000));
    // Hearing alice's tone at bob shows that media flows before any key is pressed; digits travel
    // on that same stream.
    ASSERT_TRUE(waitUntil([&] { return bobMedia.last()->stats().loudBuffers > 5; }, 15000));

    screen->showKeypad();
    ASSERT_NE(screen->openSheet(), nullptr);
    // Each key is sent as it is pressed, so "delete" can't take back the 2 and sends nothing
    // itself. Four clicks give three events, and bob must end up with "123", not "13".
    for (const char *key : {"1", "2", "delete", "3"}) {
        auto *button = screen->openSheet()->findChild<QAbstractButton *>(QStringLiteral("key_") +
                                                                         QLatin1String(key));
        ASSERT_NE(button, nullptr) << key;
        button->click();
    }
    ASSERT_TRUE(waitUntil([&] { return bobMedia.last()->stats().dtmf.size() >= 3; }, 10000));
    spin(1500); // anything sent late would arrive by now
    QString digits;
    for (const WebRtcDtmfEvent &event : bobMedia.last()->stats().dtmf)
        digits += event.digit;
    EXPECT_EQ(digits, QStringLiteral("123"));
    EXPECT_TRUE(toasts.isEmpty());
    call->hangup();
    ASSERT_TRUE(waitUntil([&] { return bob.call && bob.call->isFinished(); }));
}

// Both halves use one registered agent, but each has its own block so that the screen and sipp are
// gone before the second sipp needs port 5070.
TEST_F(CallScreenBedTest, acceptedTransferEndsTheCallAndDeclinedOneKeepsIt)
{
    std::shared_ptr<FakeMediaLog> media = std::make_shared<FakeMediaLog>();
    ScreenBedAgent alice(fakeMediaFactory(media));
    alice.start(QStringLiteral("alice"));
    {
        ScreenBedSipp far(QStringLiteral("uas-refer-2002.xml"));
        auto call = alice.agent.call(QStringLiteral("9001"));
        auto screen = open(alice.agent, call);
        ASSERT_TRUE(waitUntil([&] { return call->isEstablished(); }, 5000));
        transferOn(*screen, QStringLiteral("2002"));
        ASSERT_TRUE(waitUntil([&] { return screen->labelType() == MyTimerType::end; }, 10000));
        EXPECT_EQ(screen->statusText(), QStringLiteral("End call"));
        EXPECT_EQ(far.finish(), 0) << far.output().constData();
    }
    {
        ScreenBedSipp far(QStringLiteral("uas-refer-declined.xml"));
        auto call = alice.agent.call(QStringLiteral("9001"));
        auto screen = open(alice.agent, call);
        ASSERT_TRUE(waitUntil([&] { return call->isEstablished(); }, 5000));
        transferOn(*screen, QStringLiteral("2002"));
        ASSERT_TRUE(waitUntil([&] { return !toasts.isEmpty(); }, 10000));
        // Comparing the whole list also covers the first half: a toast raised by the accepted
        // transfer would appear here as an extra entry.
        EXPECT_EQ(toasts, QStringList{QStringLiteral("Unachievable!")});
        // Leaves time for a mistaken teardown to happen before the call is checked as still up.
        spin(500);
        EXPECT_TRUE(call->isEstablished());
        EXPECT_EQ(screen->controlArea(), QStringLiteral("controls"));
        // The declined transfer left the call running, so it is ended from the screen; sipp can
        // then complete its scenario and exit.
        screen->endCall();
        EXPECT_EQ(far.finish(), 0) << far.output().constData();
    }
}

TEST_F(CallScreenBedTest, transferPickedFromThePhoneBookRefersToTheAliasOnTheDomain)
{
    FakeBackend backend;
    backend.on("GET", "/apiv2/v2/user/sip-account/contact",
               FakeResponse::json({{"data",
                                    {{{"contact_name", "Bảo"}, {"sip_alias", "2002"}},
                                     {{"contact_name", "An"}, {"sip_alias", "2003"}}}}}));
    std::shared_ptr<FakeMediaLog> media = std::make_shared<FakeMediaLog>();
    ScreenBedAgent alice(fakeMediaFactory(media));
    alice.start(QStringLiteral("alice"));
    ScreenBedSipp far(QStringLiteral("uas-refer-2002.xml"));
    auto call = alice.agent.call(QStringLiteral("9001"));
    // The fixture's `open` is not used here: the phone book opens as a page of a Navigator, so the
    // call screen must itself be a route in one.
    session.follow(&alice.agent);
    WebRtcCallProcessingPorts ports;
    ports.failureToast = [this](const QString &text) { toasts << text; };
    // Builds a contacts bloc whose HTTP client accepts the fake backend's certificate, with
    // storage in memory so that nothing persists between runs.
    ports.forwardingContacts = [&backend] {
        HttpClientOptions options;
        options.caCertificates = backend.caCertificates();
        return std::make_shared<ContactsBloc>(
            std::make_shared<CallingRepositoryImp>(
                std::make_shared<HttpClient>(options),
                [&backend] { return std::optional<QString>(backend.address()); }),
            std::make_shared<MemoryStateStorage>());
    };
    // The page belongs to the navigator, so this pointer only watches it and turns null if the
    // page is deleted; the last wait checks for that. The route lambda writes to it by reference,
    // so it is declared before the navigator.
    QPointer<WebRtcCallProcessing> screen;
    Navigator::Options options;
    options.onGenerateRoute = [&](const RouteSettings &) {
        screen = static_cast<WebRtcCallProcessing *>(createCallScreen(call, session, ports));
        return new PageRoute(screen);
    };
    Navigator navigator(options);
    navigator.resize(430, 932);
    navigator.show();
    ASSERT_TRUE(waitUntil([&] { return screen && call->isEstablished(); }, 5000));

    screen->showTransfer();
    ASSERT_NE(screen->openSheet(), nullptr);
    screen->openSheet()->findChild<QAbstractButton *>(QStringLiteral("padContactSearch"))->click();
    EXPECT_EQ(screen->openSheet(), nullptr) << "the pad closes first";
    Phonebook *book = nullptr;
    // The book appears only after its route is pushed, and its rows only after the backend has
    // replied, so the lookup is repeated inside the wait. Three lines are one heading and two
    // contacts.
    ASSERT_TRUE(waitUntil(
        [&] {
            book = navigator.findChild<Phonebook *>();
            return book && book->lines().size() == 3;
        },
        5000));
    EXPECT_EQ(book->lines(), QStringList({"[Other]", "An +forward", "Bảo +forward"}));
    // In the list above, counted from 0, index 2 is Bảo, whose alias is 2002. The backend sent Bảo
    // first, so the index follows the displayed order, not the order of the reply.
    book->tapRow(2, QStringLiteral("forward"));
    ASSERT_TRUE(
        waitUntil([&] { return screen && screen->labelType() == MyTimerType::end; }, 10000));
    EXPECT_EQ(far.finish(), 0) << far.output().constData();
    EXPECT_TRUE(toasts.isEmpty());
}

TEST_F(CallScreenBedTest, outgoingCallReachesSippAsTheDigitsOnTheAccountsDomain)
{
    std::shared_ptr<FakeMediaLog> media = std::make_shared<FakeMediaLog>();
    ScreenBedAgent alice(fakeMediaFactory(media));
    alice.start(QStringLiteral("alice"));
    // The session places the call on the agent it follows.
    session.follow(&alice.agent);
    SipAccount account;
    account.protocol = QStringLiteral("wss");
    OutgoingCall::Ports ports;
    ports.currentCall = &bloc;
    ports.session = &session;
    ports.account = [account] { return std::optional(account); };
    ports.agent = [&alice] { return &alice.agent; };
    ports.failureToast = [this](const QString &text) { toasts << text; };
    OutgoingCall procedure(ports);
    QWidget page;

    // Refused before the agent sees it: nothing is placed anywhere.
    for (const char *refused : {"09@evil.example", "sip:09@evil.example", "09;maddr=evil"}) {
        // Each refused text goes through all three entry points. Only dialDirect reports a result;
        // for the other two the proof is the absence of calls checked below.
        EXPECT_FALSE(procedure.dialDirect(QString::fromUtf8(refused))) << refused;
        procedure.call(&page, QString::fromUtf8(refused), QStringLiteral("Evil"), {}, {});
        procedure.dial(&page, QString::fromUtf8(refused), {}, {});
    }
    // Gives a wrongly placed call time to show up before the checks that there is none.
    spin(200);
    EXPECT_TRUE(alice.agent.calls().isEmpty());
    EXPECT_EQ(alice.call, nullptr);
    EXPECT_TRUE(toasts.isEmpty());

    // Started only after the refused numbers, as this sipp takes a single call.
    ScreenBedSipp far(QStringLiteral("uas-dialled.xml"));
    // The space and the hyphen are dropped on the way: "987 654-3210" becomes 9876543210, as the
    // session's party shows at the end.
    procedure.call(&page, QStringLiteral("987 654-3210"), QStringLiteral("Far"), {}, {});
    // Nothing in this test hangs up, so the call has to be ended from sipp's side.
    ASSERT_TRUE(waitUntil([&] { return alice.call && alice.call->isFinished(); }, 10000));
    EXPECT_EQ(far.finish(), 0) << far.output().constData();
    EXPECT_EQ(partyOf(session.state()).number, QStringLiteral("9876543210"));
}

TEST_F(CallScreenBedTest, customerPanelOfARealCallShowsTheBackendsCustomer)
{
    FakeBackend backend;
    backend.on(
        "GET", "/apiv2/v2/ob-campaign/get-phonestock",
        FakeResponse::json({{"success", true},
                            {"data",
                             {{"customer_info", {{"name", "Trần Thị Lan"}, {"rank", "Gold"}}},
                              {"order_info",
                               {{"last_three_order",
                                 {{{"receipt_id", "HD001"}, {"total_amount", 1950000}}}}}}}}}));
    HttpClientOptions options;
    options.caCertificates = backend.caCertificates();
    auto http = std::make_shared<HttpClient>(options);
    // The fixture's session is built with empty dependencies and so has no repository to look
    // customers up in. This test makes its own pair of blocs with one that reaches the fake
    // backend.
    CallSessionDeps deps;
    deps.repository = [http, &backend]() -> std::shared_ptr<CallingRepository> {
        return std::make_shared<CallingRepositoryImp>(
            http, [&backend] { return std::optional<QString>(backend.address()); });
    };
    CurrentCallBloc current;
    CallSessionBloc looked(current, deps);
    std::shared_ptr<FakeMediaLog> media = std::make_shared<FakeMediaLog>();
    ScreenBedAgent alice(fakeMediaFactory(media));
    alice.start(QStringLiteral("alice"));
    looked.follow(&alice.agent);
    ScreenBedSipp far(QStringLiteral("uas-answer.xml"));
    // The contact is named by its mobile number: the session looks that number up.
    OutgoingCall::Ports ports;
    ports.currentCall = &current;
    ports.session = &looked;
    ports.account = [] {
        SipAccount account;
        account.protocol = QStringLiteral("wss");
        return std::optional(account);
    };
    ports.agent = [&alice] { return &alice.agent; };
    OutgoingCall procedure(ports);
    QWidget page;
    // The two numbers have different jobs: 9001 is dialled and reaches sipp, while the name
    // 0987654321 is what the session looks up.
    procedure.call(&page, QStringLiteral("9001"), QStringLiteral("0987654321"), {}, {});
    ASSERT_TRUE(waitUntil([&] { return alice.call && alice.call->isEstablished(); }, 10000));
    std::unique_ptr<WebRtcCallProcessing> screen(
        static_cast<WebRtcCallProcessing *>(createCallScreen(alice.call, looked, {})));
    screen->resize(430, 932);
    screen->show();
    ASSERT_TRUE(waitUntil([&] { return screen->customerDetail().data.has_value(); }, 10000));
    // The lookup drops the leading zero: 0987654321 is requested as 987654321.
    EXPECT_EQ(backend.lastRequest().rawQuery, QByteArray("phone=987654321"));

    screen->showCustomerPanel();
    ASSERT_NE(screen->openSheet(), nullptr);
    auto *name = screen->openSheet()->findChild<QLabel *>(QStringLiteral("customerName"));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->text(), QStringLiteral("Trần Thị Lan"));
    QStringList cells;
    // Cells are gathered by their shared object name and checked by content, so the layout may
    // change without breaking the test. The amount 1950000 must show with dots between thousands,
    // as "1.950.000 đ".
    for (auto *cell : screen->openSheet()->findChildren<QLabel *>(QStringLiteral("cell")))
        cells << cell->text();
    EXPECT_TRUE(cells.contains(QStringLiteral("HD001")));
    EXPECT_TRUE(cells.contains(QStringLiteral("1.950.000 đ")));
    // sipp exits after its one call is over, so the hang-up must come before `finish`.
    alice.call->hangup();
    EXPECT_EQ(far.finish(), 0) << far.output().constData();
}
