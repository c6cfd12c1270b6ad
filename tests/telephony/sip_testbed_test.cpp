// The SIP user agent against the real test bed (kamailio, rtpengine, sipp) inside a private
// network namespace; see bed/bed.sh and the CTest fixtures.
#include "calling/web_rtc/sip_web_rtc_api.h"
#include "platform/guarded_zone.h"
#include "platform/sip/sip_ua_call.h"
#include "platform/sip/sip_user_agent.h"
#include "platform/sip/sip_user_agent_listener.h"
#include "platform/sip/sip_websocket_transport.h"
#include "platform/state_storage.h"
#include "support/async.h"
#include "support/fake_media_session.h"

#include <QFile>
#include <QProcess>
#include <QSslCertificate>
#include <gtest/gtest.h>

using namespace zara;
using namespace zara::calling;
using namespace zara::test;
using namespace std::chrono_literals;

namespace {

// Empty when the variable is not set, which the fixture and the engine test check before they
// touch the bed.
QString runDir()
{
    return qEnvironmentVariable("ZARA_SIP_BED");
}

QString scenario(const QString &name)
{
    return qEnvironmentVariable("ZARA_SOURCE_DIR") + QStringLiteral("/tests/telephony/scenarios/") +
           name;
}

// The file is read on each call. An unreadable one gives an empty list, and the secure connection
// is then refused just as in the untrusted case below.
QList<QSslCertificate> runAuthority()
{
    return QSslCertificate::fromPath(runDir() + QStringLiteral("/ca.pem"));
}

// Keeps the states in order of arrival, so a test can compare a whole sequence and not only the
// final state. The shared pointer keeps the latest reported call readable after the agent is done
// with it.
struct StateLog : SipUserAgentListener
{
    void callStateChanged(const std::shared_ptr<SipUaCall> &c, CallSipState state) override
    {
        // The call and state are recorded before the hook runs. A hook that hangs up at once may
        // cause further states, and those must land after the one that triggered them.
        call = c;
        calls.append(state);
        if (onCall)
            onCall(c, state);
    }
    void registrationStateChanged(SipRegistrationState state) override
    {
        registrations.append(state);
    }
    void transportStateChanged(SipTransportState state) override { transports.append(state); }
    std::shared_ptr<SipUaCall> call;
    QList<CallSipState> calls;
    QList<SipRegistrationState> registrations;
    QList<SipTransportState> transports;
    std::function<void(const std::shared_ptr<SipUaCall> &, CallSipState)> onCall;
};

// sipp for one scenario; rc 0 means the far end saw everything it expected.
class Sipp
{
public:
    // The process starts in the constructor, and "-m 1" makes it exit after one call, which is
    // what finish waits for. The scenario's file name goes into the log names, so different
    // scenarios keep separate logs in the run directory.
    Sipp(const QString &file, QStringList extra)
    {
        QStringList args = {QStringLiteral("-sf"),
                            scenario(file),
                            QStringLiteral("-i"),
                            QStringLiteral("127.0.0.1"),
                            QStringLiteral("-m"),
                            QStringLiteral("1"),
                            QStringLiteral("-nostdin"),
                            QStringLiteral("-bind_local"),
                            QStringLiteral("-timeout"),
                            QStringLiteral("20s"),
                            QStringLiteral("-trace_err"),
                            QStringLiteral("-error_file"),
                            runDir() + QStringLiteral("/sipp-") + file + QStringLiteral(".err"),
                            QStringLiteral("-trace_msg"),
                            QStringLiteral("-message_file"),
                            runDir() + QStringLiteral("/sipp-") + file + QStringLiteral(".msg")};
        // Error output is merged into standard output, so output() returns both when a check
        // fails.
        m_process.setProcessChannelMode(QProcess::MergedChannels);
        m_process.start(QStringLiteral("sipp"), args + extra);
        m_process.waitForStarted(5000);
    }
    // A failed ASSERT can leave the test while sipp still waits for its call. Killing it frees the
    // fixed port, 5070 or 5071, for the next test.
    ~Sipp()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(2000);
        }
    }
    int finish(int timeoutMs = 20000)
    {
        // The agent lives in this same process and has to keep handling messages while sipp plays
        // its part, so this polls instead of blocking in waitForFinished.
        waitUntil([&] { return m_process.state() == QProcess::NotRunning; }, timeoutMs);
        // Tells a process still running at the deadline apart from an exit code of 0.
        if (m_process.state() != QProcess::NotRunning)
            return -1;
        return m_process.exitCode();
    }
    // Reading drains the buffer, so a second call returns only what arrived since.
    QByteArray output() { return m_process.readAll(); }

    // QProcess can be neither copied nor moved. These factories work because the returned
    // temporary is built directly in the caller's variable.
    static Sipp server(const QString &file)
    {
        return Sipp(file, {QStringLiteral("-p"), QStringLiteral("5070")});
    }
    static Sipp caller(const QString &file, const QString &user)
    {
        // The caller dials the proxy on 5060 with the user as the target, and itself listens on
        // 5071, so it does not collide with a server on 5070.
        return Sipp(file, {QStringLiteral("127.0.0.1:5060"), QStringLiteral("-s"), user,
                           QStringLiteral("-p"), QStringLiteral("5071")});
    }

private:
    QProcess m_process;
};

class SipTestbedTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure here makes gtest skip the test body, but TearDown still runs, so stop
        // must also cope with an agent that was never started.
        ASSERT_FALSE(runDir().isEmpty()) << "ZARA_SIP_BED is not set; run through CTest";
        agent.addListener(&log);
    }
    // The log is declared after the agent and is therefore destroyed first. Waiting for the stop
    // here lets the last states arrive while their listener still exists.
    void TearDown() override { await(agent.stop()); }

    static SipUserAgentSettings settings(const QString &password = QStringLiteral("alicepw"))
    {
        SipUserAgentSettings s;
        s.webSocketUrl = QUrl(QStringLiteral("wss://127.0.0.1:8443"));
        s.sipUri = QStringLiteral("sip:alice@127.0.0.1");
        s.authorizationUser = QStringLiteral("alice");
        s.password = password;
        s.extraAuthorities = runAuthority();
        // Retries begin after 200 ms and are capped at one second, so several fit into the 10 s
        // that the restart test allows.
        s.reconnectFirstDelay = 200ms;
        s.reconnectMaxDelay = 1000ms;
        return s;
    }

    // Start completing does not by itself mean that the registrar has accepted the user, so
    // registration is waited for separately.
    void registerAgent()
    {
        await(agent.start(settings()));
        ASSERT_TRUE(waitUntil([&] { return agent.isRegistered(); }, 5000));
    }

    // Places a call to the sipp answering at 9001 and waits until it is up.
    std::shared_ptr<SipUaCall> establishedCall()
    {
        // EXPECT is used below because ASSERT returns without a value and cannot stand in a
        // function that returns the call.
        auto call = agent.call(QStringLiteral("9001"));
        EXPECT_TRUE(waitUntil([&] { return call->state() == CallSipState::stream; }, 5000))
            << toText(call->state()).toStdString();
        return call;
    }

    // Declared before the agent, whose initializer already uses it.
    std::shared_ptr<FakeMediaLog> media = std::make_shared<FakeMediaLog>();
    SipUserAgent agent{fakeMediaFactory(media)};
    StateLog log;
};

} // namespace

TEST(SipTestbedTransportTest, handshakeOffersSipAndVerifiesTheCertificate)
{
    {
        // The unencrypted port needs no certificate, so this part looks at the subprotocol alone.
        SipWebSocketTransport plain(QUrl(QStringLiteral("ws://127.0.0.1:8080")), {});
        bool opened = false;
        QObject::connect(&plain, &SipTransport::opened, [&] { opened = true; });
        plain.open();
        ASSERT_TRUE(waitUntil([&] { return opened; }));
        EXPECT_EQ(plain.acceptedSubprotocol(), QStringLiteral("sip"));
        plain.close();
    }
    {
        SipWebSocketTransport trusted(QUrl(QStringLiteral("wss://127.0.0.1:8443")), runAuthority());
        bool opened = false;
        QObject::connect(&trusted, &SipTransport::opened, [&] { opened = true; });
        trusted.open();
        ASSERT_TRUE(waitUntil([&] { return opened; }));
        trusted.close();
    }
    {
        // Without the run's authority the server's certificate is not trusted.
        SipWebSocketTransport untrusted(QUrl(QStringLiteral("wss://127.0.0.1:8443")), {});
        bool opened = false;
        QString error;
        QObject::connect(&untrusted, &SipTransport::opened, [&] { opened = true; });
        QObject::connect(&untrusted, &SipTransport::closed, [&](const QString &e) {
            // A close without a reason gets a placeholder text, because the wait below ends only
            // when error is not empty.
            error = e.isEmpty() ? QStringLiteral("closed") : e;
        });
        untrusted.open();
        ASSERT_TRUE(waitUntil([&] { return !error.isEmpty(); }));
        EXPECT_FALSE(opened);
    }
}

TEST_F(SipTestbedTest, registersAndUnregistersOnStop)
{
    registerAgent();
    // TearDown stops the agent once more, so a second stop has to be harmless.
    await(agent.stop());
    EXPECT_EQ(log.registrations, QList<SipRegistrationState>({SipRegistrationState::registered,
                                                              SipRegistrationState::unregistered}));
    EXPECT_EQ(log.transports.last(), SipTransportState::disconnected);
    // No stale contact is left behind: a call to the user finds nobody.
    Sipp caller = Sipp::caller(QStringLiteral("uac-call.xml"), QStringLiteral("alice"));
    // The scenario expects its call to be answered, so a non-zero exit is the wanted result here.
    EXPECT_NE(caller.finish(), 0);
}

TEST_F(SipTestbedTest, wrongPasswordEndsInRegistrationFailed)
{
    await(agent.start(settings(QStringLiteral("wrong"))));
    // The refusal is looked for in the registration state, after start has already returned.
    ASSERT_TRUE(waitUntil(
        [&] { return agent.registrationState() == SipRegistrationState::registrationFailed; }));
}

TEST_F(SipTestbedTest, kamailioRestartGivesDisconnectedReconnectRegister)
{
    registerAgent();
    // Without clearing, the "registered" from the first registration would satisfy the wait below
    // at once, and the first entries would not be those of the restart.
    log.transports.clear();
    log.registrations.clear();
    ASSERT_EQ(QProcess::execute(qEnvironmentVariable("ZARA_SOURCE_DIR") +
                                    QStringLiteral("/tests/telephony/bed/bed.sh"),
                                {QStringLiteral("restart-kamailio"), runDir()}),
              0);
    ASSERT_TRUE(waitUntil(
        [&] { return log.registrations.contains(SipRegistrationState::registered); }, 10000));
    // value(0) yields a default state when the list is empty, so the check fails normally where
    // first() would not be allowed.
    EXPECT_EQ(log.transports.value(0), SipTransportState::disconnected);
    EXPECT_TRUE(log.transports.contains(SipTransportState::connected));
    // The lost connection must be reported as unregistered before the new registration comes in.
    EXPECT_EQ(log.registrations.first(), SipRegistrationState::unregistered);
}

TEST_F(SipTestbedTest, answeredCall)
{
    registerAgent();
    // The far end has to be running before the call is placed, or nothing would be there to answer
    // it.
    Sipp far = Sipp::server(QStringLiteral("uas-answer.xml"));
    auto call = establishedCall();
    call->hangup();
    // Waiting for sipp to exit first also gives the hangup time to complete, so "ended" can be in
    // the log when the sequence is compared.
    EXPECT_EQ(far.finish(), 0) << far.output().constData();
    EXPECT_EQ(log.calls, QList<CallSipState>({CallSipState::initiation, CallSipState::connecting,
                                              CallSipState::progress, CallSipState::accepted,
                                              CallSipState::confirmed, CallSipState::stream,
                                              CallSipState::ended}));
}

TEST_F(SipTestbedTest, busyCall)
{
    registerAgent();
    Sipp far = Sipp::server(QStringLiteral("uas-busy.xml"));
    auto call = agent.call(QStringLiteral("9001"));
    // isFinished is true for a failed call as well as for an ended one; the state checked next
    // tells them apart.
    ASSERT_TRUE(waitUntil([&] { return call->isFinished(); }));
    EXPECT_EQ(call->state(), CallSipState::failed);
    // 486 is SIP's "Busy Here".
    EXPECT_EQ(call->finalStatus(), 486);
    EXPECT_EQ(far.finish(), 0) << far.output().constData();
}

TEST_F(SipTestbedTest, cancelledCall)
{
    registerAgent();
    Sipp far = Sipp::server(QStringLiteral("uas-cancel.xml"));
    auto call = agent.call(QStringLiteral("9001"));
    // SIP allows a CANCEL only once a provisional response has come in, so the hangup waits for
    // progress. A call given up before it is answered finishes as failed, not ended.
    ASSERT_TRUE(waitUntil([&] { return call->state() == CallSipState::progress; }));
    call->hangup();
    EXPECT_EQ(far.finish(), 0) << far.output().constData();
    EXPECT_EQ(call->state(), CallSipState::failed);
}

TEST_F(SipTestbedTest, holdSendsSendonlyReInvite)
{
    registerAgent();
    Sipp far = Sipp::server(QStringLiteral("uas-hold.xml"));
    auto call = establishedCall();
    await(call->hold());
    // Nothing is polled here: the hold flag and the logged state must both be set by the time hold
    // completes.
    EXPECT_TRUE(call->isOnLocalHold());
    EXPECT_EQ(log.calls.last(), CallSipState::hold);
    call->hangup();
    EXPECT_EQ(far.finish(), 0) << far.output().constData();
}

TEST_F(SipTestbedTest, sessionTimerRefreshedByUpdate)
{
    registerAgent();
    Sipp far = Sipp::server(QStringLiteral("uas-timer.xml"));
    auto call = establishedCall();
    // 1500 ms leaves time for the first refresh and is over before a second would be due at 2 s.
    spin(1500); // the 2 s session is refreshed after 1 s
    call->hangup();
    EXPECT_EQ(far.finish(), 0) << far.output().constData();
}

TEST_F(SipTestbedTest, blindTransferEndsTheCallOnSuccess)
{
    registerAgent();
    Sipp far = Sipp::server(QStringLiteral("uas-refer.xml"));
    auto call = establishedCall();
    await(call->refer(QStringLiteral("9002")));
    // There is no hangup in this test: the successful transfer itself has to end the call.
    ASSERT_TRUE(waitUntil([&] { return call->isFinished(); }));
    EXPECT_EQ(call->state(), CallSipState::ended);
    EXPECT_EQ(far.finish(), 0) << far.output().constData();
}

TEST_F(SipTestbedTest, remoteHold)
{
    registerAgent();
    Sipp far = Sipp::server(QStringLiteral("uas-remote-hold.xml"));
    auto call = establishedCall();
    ASSERT_TRUE(waitUntil([&] { return call->isOnRemoteHold(); }));
    // Local and remote hold share this one state, so only isOnLocalHold and isOnRemoteHold show
    // which side asked for it.
    EXPECT_EQ(log.calls.last(), CallSipState::hold);
    call->hangup();
    EXPECT_EQ(far.finish(), 0) << far.output().constData();
}

TEST_F(SipTestbedTest, incomingCallAnswered)
{
    registerAgent();
    // Set before the caller starts, so that the first state is not missed. The inner lambda holds
    // its own reference to the call while the answer is in progress.
    log.onCall = [](const std::shared_ptr<SipUaCall> &call, CallSipState state) {
        if (state == CallSipState::initiation)
            spawn([call]() { return call->answer(); });
    };
    Sipp far = Sipp::caller(QStringLiteral("uac-call.xml"), QStringLiteral("alice"));
    EXPECT_EQ(far.finish(), 0) << far.output().constData();
    // The caller ends this call, so the test only waits. log.call is tested first because it is
    // null until a state has been reported.
    ASSERT_TRUE(waitUntil([&] { return log.call && log.call->isFinished(); }));
    EXPECT_EQ(log.call->remoteIdentity(), QStringLiteral("0912345678"));
    EXPECT_EQ(log.call->remoteDisplayName(), QStringLiteral("Khách hàng"));
    // On an incoming call the stream comes before the confirmation; in the outgoing sequence
    // above, confirmed comes first.
    EXPECT_EQ(log.calls, QList<CallSipState>({CallSipState::initiation, CallSipState::accepted,
                                              CallSipState::stream, CallSipState::confirmed,
                                              CallSipState::ended}));
}

TEST_F(SipTestbedTest, incomingCallRejected)
{
    registerAgent();
    log.onCall = [](const std::shared_ptr<SipUaCall> &call, CallSipState state) {
        // Hanging up during initiation refuses the call, which therefore finishes as failed.
        if (state == CallSipState::initiation)
            call->hangup();
    };
    Sipp far = Sipp::caller(QStringLiteral("uac-rejected.xml"), QStringLiteral("alice"));
    EXPECT_EQ(far.finish(), 0) << far.output().constData();
    EXPECT_EQ(log.calls.last(), CallSipState::failed);
}

TEST(SipTestbedEngineTest, endAgentRefusesTheRejectedCallThenStops)
{
    ASSERT_FALSE(runDir().isEmpty()) << "ZARA_SIP_BED is not set; run through CTest";
    MemoryStateStorage storage;
    // The engine takes its account from this stored state, so no settings object is passed to it.
    storage.write(QStringLiteral("PreloadsBloc"), {{"sip",
                                                    {{"sip_server", "127.0.0.1"},
                                                     {"ws_server", "wss://127.0.0.1:8443"},
                                                     {"auth_username", "alice"},
                                                     {"username", "alice"},
                                                     {"password", "alicepw"},
                                                     {"alias", "Alice"},
                                                     {"protocol", "wss"}}}});
    auto media = std::make_shared<FakeMediaLog>();
    // Declared before the engine so that it outlives the agents the engine owns, which keep its
    // address.
    StateLog log;
    // The bed's certificate comes from the run's own authority.
    SipWebRTCApi engine(
        &storage,
        [&] {
            // The engine calls this whenever it needs an agent and takes ownership of the result;
            // the log is attached first so that it sees the earliest states.
            auto agent = std::make_unique<SipUserAgent>(
                fakeMediaFactory(media), [](const SipUserAgentSettings &s) {
                    return std::make_unique<SipWebSocketTransport>(s.webSocketUrl, runAuthority());
                });
            agent->addListener(&log);
            return agent;
        },
        {}, SipEndAgentTiming{10s, 30s});
    await(engine.end());
    ASSERT_NE(engine.endAgent(), nullptr);
    ASSERT_TRUE(waitUntil([&] { return engine.endAgent()->isRegistered(); }, 5000));

    // No onCall hook is set on this log, so the refusal has to come from the engine itself.
    Sipp far = Sipp::caller(QStringLiteral("uac-rejected.xml"), QStringLiteral("alice"));
    EXPECT_EQ(far.finish(), 0) << far.output().constData();
    EXPECT_EQ(log.calls.last(), CallSipState::failed);
    // The 5 s allowed here is shorter than both timings given to the engine, 10 s and 30 s.
    ASSERT_TRUE(waitUntil([&] { return engine.endAgent() == nullptr; }, 5000));
    // The end agent unregistered on its way out: a second call finds nobody.
    ASSERT_TRUE(waitUntil(
        [&] { return log.registrations.contains(SipRegistrationState::unregistered); }, 5000));
    // A null endAgent alone does not show that the contact is gone, so the second caller starts
    // only after the unregistration was logged.
    Sipp again = Sipp::caller(QStringLiteral("uac-call.xml"), QStringLiteral("alice"));
    EXPECT_NE(again.finish(), 0);
}
