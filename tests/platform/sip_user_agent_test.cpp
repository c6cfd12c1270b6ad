/*
 * Plays the server side of SIP conversations against a SipUserAgent whose connection is an
 * in-memory fake. A test starts the agent, waits until a given request shows up among the fake's
 * sent messages, delivers a response built from that request, and then checks what goes out next.
 * Two listeners write into one shared log, so the order of reports across both can be compared as
 * a list of strings. The fixture keeps a bare pointer to the fake while the agent owns it. The
 * table of reconnect delays is checked without an agent.
 */
#include "platform/fake_sip_transport.h"
#include "platform/sip/sip_digest.h"
#include "platform/sip/sip_transaction_layer.h"
#include "platform/sip/sip_ua_call.h"
#include "platform/sip/sip_user_agent.h"
#include "platform/sip/sip_user_agent_listener.h"
#include "support/async.h"
#include "support/fake_media_session.h"

#include <QElapsedTimer>
#include <gtest/gtest.h>

using namespace zara;
using namespace zara::test;
using namespace std::chrono_literals;

namespace {

// Records every report as text, tagged with the listener's name.
struct RecordingListener : SipUserAgentListener
{
    // Both listeners are given the same list by reference, so the log shows how their reports
    // interleave and not just the order within one of them.
    RecordingListener(QString name, QStringList &log)
        : name(std::move(name))
        , log(log)
    {
    }
    void callStateChanged(const std::shared_ptr<SipUaCall> &c, CallSipState state) override
    {
        // Holding the shared pointer keeps the call usable for checks after the agent has dropped
        // it from its own list.
        call = c;
        states.append(state);
        log.append(name + ':' + toText(state));
    }
    void registrationStateChanged(SipRegistrationState state) override
    {
        log.append(name + ':' + toText(state));
    }
    void transportStateChanged(SipTransportState state) override
    {
        log.append(name + ':' + toText(state));
    }
    QString name;
    QStringList &log;
    std::shared_ptr<SipUaCall> call;
    // Call states alone, without registration or transport reports, so a whole call history can be
    // compared with one list.
    QList<CallSipState> states;
};

class SipUserAgentTest : public ::testing::Test
{
protected:
    // The factory runs when the agent wants a transport: it notes the raw address for the test,
    // then hands ownership to the agent. The pointer is therefore good just as long as the agent
    // keeps that transport.
    SipUserAgentTest()
        : agent(fakeMediaFactory(media), [this](const SipUserAgentSettings &) {
            auto t = std::make_unique<FakeSipTransport>();
            transport = t.get();
            return t;
        })
    {
        settings.webSocketUrl = QUrl(QStringLiteral("wss://pbx.example:8443/ws"));
        settings.sipUri = QStringLiteral("sip:1001@pbx.example");
        // Differs from the user part of the SIP address, so a digest made with the wrong one of
        // the two names is noticed.
        settings.authorizationUser = QStringLiteral("1001-auth");
        settings.password = QStringLiteral("s3cret");
        // Milliseconds in place of seconds keep the reconnect test short; a wait between attempts
        // is still there.
        settings.reconnectFirstDelay = 10ms;
        settings.reconnectMaxDelay = 40ms;
        agent.addListener(&first);
        agent.addListener(&second);
    }
    // The agent reports the end of its calls while it goes; the listeners are gone by then.
    ~SipUserAgentTest() override
    {
        // Members are destroyed in reverse order of declaration, so both listeners and the log go
        // before the agent. Left registered, they would be called after their destruction.
        agent.removeListener(&first);
        agent.removeListener(&second);
    }

    // Waits until at least `count` requests of this method have been sent over the fake's whole
    // life, then returns the latest of them. The count is a running total: after registerFully()
    // has used two REGISTERs, the next one is asked for with 3.
    SipMessage waitForRequest(const QByteArray &method, int count = 1)
    {
        EXPECT_TRUE(waitUntil([&] {
            // The pointer is null until the agent has asked its factory for a transport, so the
            // condition has to hold off until then.
            return transport && std::count_if(transport->sentMessages.begin(),
                                              transport->sentMessages.end(), [&](const auto &m) {
                                                  return m.isRequest() && m.method() == method;
                                              }) >= count;
        })) << method.constData();
        return transport->lastRequest(method).value_or(SipMessage());
    }

    void answer(const SipMessage &request, int status, const QByteArray &reason,
                const QList<SipMessage::Header> &extra = {})
    {
        // Building the response from the request itself lets the agent match it to the transaction
        // that is waiting; a response made from an older request would go to a different one.
        SipMessage response = SipTransactionLayer::responseTo(request, status, reason, "srv");
        for (const auto &h : extra)
            response.addHeader(h.name, h.value);
        transport->deliver(response);
    }

    // Takes a started agent through challenge and acceptance. It counts from the first REGISTER,
    // so it must come before any other registration on this fake, and it leaves two REGISTERs
    // sent. A failed ASSERT in here leaves just this helper, and the calling test goes on.
    void registerFully()
    {
        // start() already brings out a REGISTER by itself; asking again while that one is
        // unanswered must not add another, or the counts in the tests would be off.
        agent.registerAccount();
        const SipMessage first = waitForRequest("REGISTER");
        answer(first, 401, "Unauthorized",
               {{"WWW-Authenticate", "Digest realm=\"pbx.example\", nonce=\"abc\", qop=\"auth\""}});
        const SipMessage second = waitForRequest("REGISTER", 2);
        // Echoes the Contact of the accepted request and grants it 600 seconds, which is the
        // lifetime the refresh is timed from.
        answer(second, 200, "OK", {{"Contact", second.header("Contact") + ";expires=600"}});
        ASSERT_TRUE(waitUntil([&] { return agent.isRegistered(); }));
    }

    // A request from the far end, as the proxy would deliver it.
    static SipMessage farRequest(const QByteArray &method, const QByteArray &callId,
                                 const QByteArray &toTag = {}, quint32 cseq = 1)
    {
        SipMessage m = SipMessage::request(method, "sip:abc@x.invalid;transport=ws");
        // The branch is made from Call-ID, method and CSeq: ("INVITE", "in1", 1) gives
        // z9hG4bKin1INVITE1. Equal arguments thus make a retransmission, and a new CSeq makes a
        // new transaction. The prefix is the one SIP prescribes for branches.
        m.addHeader("Via", "SIP/2.0/WSS 127.0.0.1:8443;branch=z9hG4bK" + callId + method +
                               QByteArray::number(cseq));
        m.addHeader("Record-Route", "<sip:127.0.0.1:8443;transport=ws;lr>");
        m.addHeader("From", "\"Khách\" <sip:0912345678@pbx.example>;tag=far");
        // Without a tag the request stands outside any dialog, as a first INVITE does. A later
        // request of the same call needs the tag the agent chose in its responses.
        m.addHeader("To", "<sip:1001@pbx.example>" + (toTag.isEmpty() ? "" : ";tag=" + toTag));
        m.addHeader("Call-ID", callId);
        m.addHeader("CSeq", QByteArray::number(cseq) + ' ' + method);
        m.addHeader("Contact", "<sip:0912345678@127.0.0.1:5070>");
        return m;
    }

    // Stands ahead of the agent because members are initialised in order of declaration and the
    // agent's constructor is given a factory made from it.
    std::shared_ptr<FakeMediaLog> media = std::make_shared<FakeMediaLog>();
    // Declared before the agent, so that the null is in place before the agent gets the factory
    // that overwrites it.
    FakeSipTransport *transport = nullptr;
    SipUserAgent agent;
    // Handed over at start(), so a test that wants other timings changes them before that call.
    SipUserAgentSettings settings;
    QStringList log;
    RecordingListener first{QStringLiteral("a"), log};
    RecordingListener second{QStringLiteral("b"), log};
};

} // namespace

// Follows one registration from connecting to acceptance: a plain REGISTER, the 401 challenge, and
// a second REGISTER with credentials whose digest is worked out again here.
TEST_F(SipUserAgentTest, registersWithDigestAndReportsToListenersInOrder)
{
    await(agent.start(settings));
    const SipMessage request = waitForRequest("REGISTER");
    // The request is addressed to the domain without a user part; the account itself is named in
    // From and To.
    EXPECT_EQ(request.requestUri(), "sip:pbx.example");
    EXPECT_TRUE(request.header("From").startsWith("<sip:1001@pbx.example>;tag="));
    EXPECT_EQ(request.header("To"), "<sip:1001@pbx.example>");
    EXPECT_EQ(request.header("Expires"), "600");
    EXPECT_TRUE(request.headerValues("Via").value(0).startsWith("SIP/2.0/WSS "));
    EXPECT_TRUE(request.header("Contact").contains(";transport=ws>"));
    answer(request, 401, "Unauthorized",
           {{"WWW-Authenticate", "Digest realm=\"pbx.example\", nonce=\"n1\", qop=\"auth\""}});
    const SipMessage withAuth = waitForRequest("REGISTER", 2);
    // The retry belongs to the same registration, so it keeps the Call-ID and raises the CSeq.
    // With an unchanged CSeq a registrar could take it for an old request.
    EXPECT_EQ(withAuth.callId(), request.callId());
    EXPECT_GT(withAuth.cseqNumber(), request.cseqNumber());
    const QByteArray authorization = withAuth.header("Authorization");
    EXPECT_TRUE(authorization.contains("username=\"1001-auth\"")) << authorization.constData();
    EXPECT_TRUE(authorization.contains("uri=\"sip:pbx.example\""));
    EXPECT_FALSE(authorization.contains("s3cret"));
    // The response checks out against the password.
    const auto challenge =
        SipDigest::parseChallenge("Digest realm=\"pbx.example\", nonce=\"n1\", qop=\"auth\"");
    // The client picks the cnonce at random, so it has to be read back from the header before the
    // digest can be repeated. The 8 is the length of `cnonce="`.
    const QByteArray cnonce =
        authorization.mid(authorization.indexOf("cnonce=\"") + 8).split('"')[0];
    // Comes out equal to the header's value if the agent used this user, password, method and URI
    // together with the nonce of the challenge.
    const QByteArray expected = SipDigest::response(
        *challenge, {"1001-auth", "s3cret", "REGISTER", "sip:pbx.example", {}, cnonce, 1}, "auth");
    EXPECT_TRUE(authorization.contains("response=\"" + expected + '"'));
    answer(withAuth, 200, "OK", {{"Contact", withAuth.header("Contact") + ";expires=600"}});
    ASSERT_TRUE(waitUntil([&] { return agent.isRegistered(); }));
    // Each report reaches the first listener added and then the second before the next report
    // begins. The 401 in between leaves no entry.
    EXPECT_EQ(log,
              QStringList({"a:TransportState.connecting", "b:TransportState.connecting",
                           "a:TransportState.connected", "b:TransportState.connected",
                           "a:RegistrationState.registered", "b:RegistrationState.registered"}));
}

// A second 401 after credentials were sent means they were refused, so the agent must give up and
// not answer the challenge once more.
TEST_F(SipUserAgentTest, refusedCredentialsEndInRegistrationFailed)
{
    await(agent.start(settings));
    const QList<SipMessage::Header> challenge = {
        {"WWW-Authenticate", "Digest realm=\"pbx.example\", nonce=\"n1\""}};
    answer(waitForRequest("REGISTER"), 401, "Unauthorized", challenge);
    answer(waitForRequest("REGISTER", 2), 401, "Unauthorized", challenge);
    ASSERT_TRUE(waitUntil(
        [&] { return agent.registrationState() == SipRegistrationState::registrationFailed; }));
    // Leaves time for a third REGISTER to slip out; the count below is worth something only after
    // such a pause.
    spin(30);
    EXPECT_EQ(std::count_if(transport->sentMessages.begin(), transport->sentMessages.end(),
                            [](const auto &m) { return m.method() == "REGISTER"; }),
              2);
}

// Asks for three changes while the first REGISTER is still unanswered. They come out as two
// further requests, because the two calls to registerAccount() in a row want the same thing.
TEST_F(SipUserAgentTest, registersOneAtATime)
{
    await(agent.start(settings));
    waitForRequest("REGISTER");
    agent.unregisterAccount();
    agent.registerAccount();
    agent.registerAccount();
    // Nothing is expected to happen here, so there is no condition to wait for, just a stretch of
    // time in which a premature request would show.
    spin(30);
    EXPECT_EQ(transport->sentMessages.size(), 1); // the rest waits for the first answer
    answer(transport->sentMessages.last(), 200, "OK");
    const SipMessage unregister = waitForRequest("REGISTER", 2);
    // An Expires of 0 is how SIP asks for a binding to be removed, so this REGISTER is the
    // unregistration.
    EXPECT_EQ(unregister.header("Expires"), "0");
    answer(unregister, 200, "OK");
    const SipMessage again = waitForRequest("REGISTER", 3);
    EXPECT_EQ(again.header("Expires"), "600");
    answer(again, 200, "OK");
    spin(30);
    // One initial, one unregistration and one new registration make three; a fourth would come
    // from the repeated registerAccount().
    EXPECT_EQ(transport->sentMessages.size(), 3);
}

TEST_F(SipUserAgentTest, stopUnregistersThenClosesExplicitly)
{
    await(agent.start(settings));
    registerFully();
    // The task is kept and not awaited yet. stop() waits for the answer to its unregistration, and
    // that answer is given further down by this same test.
    auto stopping = agent.stop();
    const SipMessage unregister = waitForRequest("REGISTER", 3);
    EXPECT_EQ(unregister.header("Expires"), "0");
    // The connection must still be open at this point, or the answer to the unregistration could
    // not arrive.
    EXPECT_EQ(transport->explicitCloses, 0);
    FakeSipTransport *closing = transport;
    answer(unregister, 200, "OK");
    await(std::move(stopping));
    EXPECT_EQ(closing->explicitCloses, 1);
    EXPECT_FALSE(agent.isRunning());
    EXPECT_EQ(agent.registrationState(), SipRegistrationState::unregistered);
    EXPECT_EQ(agent.transportState(), SipTransportState::disconnected);
}

// A listener that answers the unregistration by registering again (as the shell's call listener
// does) gets no REGISTER out of a stopping agent, so the close cuts nothing off and no failed
// registration is reported.
TEST_F(SipUserAgentTest, stopSendsNoRegistrationAskedWhileItStops)
{
    await(agent.start(settings));
    registerFully();
    // Drops the reports of connecting and registering, so the comparison at the end covers the
    // stop alone.
    log.clear();
    auto stopping = agent.stop();
    const SipMessage unregister = waitForRequest("REGISTER", 3);
    FakeSipTransport *closing = transport;
    answer(unregister, 200, "OK");
    // Falls between the delivered answer and the end of stop(), the moment at which a listener's
    // reaction to the unregistration would arrive.
    agent.registerAccount();
    await(std::move(stopping));
    // Two REGISTERs from registering and one from unregistering; the request made during the stop
    // adds none.
    EXPECT_EQ(closing->sentMessages.size(), 3);
    EXPECT_EQ(log.filter(QStringLiteral("a:")),
              QStringList({"a:RegistrationState.unregistered", "a:TransportState.disconnected"}));
    EXPECT_EQ(agent.registrationState(), SipRegistrationState::unregistered);
}

TEST_F(SipUserAgentTest, droppedConnectionReconnectsAndRegistersAgain)
{
    await(agent.start(settings));
    registerFully();
    log.clear();
    transport->drop();
    // No wait is needed here: the state has changed by the time drop() returns.
    EXPECT_EQ(agent.transportState(), SipTransportState::disconnected);
    const SipMessage again = waitForRequest("REGISTER", 3);
    // The same fake is opened a second time, which is why the REGISTER count above carries on at 3
    // and does not begin again.
    EXPECT_EQ(transport->opens, 2);
    answer(again, 200, "OK");
    ASSERT_TRUE(waitUntil([&] { return agent.isRegistered(); }));
    // The loss is told from the transport upwards, and registration is reported as gone although
    // no unregistration was sent. The way back follows the order of a first start.
    EXPECT_EQ(log.filter(QStringLiteral("a:")),
              QStringList({"a:TransportState.disconnected", "a:RegistrationState.unregistered",
                           "a:TransportState.connecting", "a:TransportState.connected",
                           "a:RegistrationState.registered"}));
}

TEST_F(SipUserAgentTest, registrationIsRefreshedBeforeItLapses)
{
    // 600 s granted last 2.4 s on this clock; the refresh goes well before they run out.
    settings.registrationSecond = 4ms;
    await(agent.start(settings));
    // Started before registering, so the time measured includes the registration and is slightly
    // longer than the wait for the refresh.
    QElapsedTimer clock;
    clock.start();
    registerFully();
    const SipMessage registered = transport->lastRequest("REGISTER").value_or(SipMessage());
    const SipMessage refresh = waitForRequest("REGISTER", 3);
    const qint64 elapsed = clock.elapsed();
    // The refresh has to fall between 1200 ms and 2400 ms, in the second half of the granted time.
    // Earlier would load the server for nothing, later would let the registration lapse.
    EXPECT_GT(elapsed, 300 * 4);
    EXPECT_LT(elapsed, 600 * 4);
    EXPECT_EQ(refresh.header("Expires"), "600");
    EXPECT_EQ(refresh.callId(), registered.callId());
    EXPECT_GT(refresh.cseqNumber(), registered.cseqNumber());
    // The refresh has not been answered yet, and the account still counts as registered while it
    // is under way.
    EXPECT_TRUE(agent.isRegistered());
}

TEST(SipReconnectDelayTest, doublesFromTwoSecondsToAMinuteWithJitter)
{
    // The delay is the first delay doubled per attempt and then capped: attempt 4 gives 2000 * 16
    // = 32000, attempt 5 would give 64000 and is held at 60000. Jitter then takes off up to a
    // fifth: 0.5 turns 2000 into 1800, and 0.999 turns 60000 into 60000 * 0.8002 = 48012.
    const struct
    {
        int attempt;
        double jitter;
        qint64 expected;
    } cases[] = {{0, 0.0, 2000},  {1, 0.0, 4000},   {2, 0.0, 8000}, {4, 0.0, 32000},
                 {5, 0.0, 60000}, {50, 0.0, 60000}, {0, 0.5, 1800}, {5, 0.999, 48012}};
    for (const auto &c : cases)
        EXPECT_EQ(SipUserAgent::reconnectDelay(c.attempt, 2000ms, 60000ms, c.jitter).count(),
                  c.expected)
            << c.attempt << ' ' << c.jitter;
}

TEST_F(SipUserAgentTest, answersOptionsAndRefusesWhatItDoesNotDo)
{
    await(agent.start(settings));
    waitForRequest("REGISTER");
    // Comes first to show that unreadable input neither stops the agent nor keeps it from
    // answering the requests that follow.
    transport->deliver(QByteArray("this is not SIP\r\n\r\n"));
    transport->deliver(farRequest("OPTIONS", "o1"));
    SipMessage reliable = farRequest("INVITE", "r1");
    // The body is a normal offer, so the required extension is the one reason to turn this INVITE
    // down.
    reliable.addHeader("Require", "100rel");
    reliable.setBody(FakeMediaSession::sdp(SipMediaDirection::sendrecv), "application/sdp");
    transport->deliver(reliable);
    transport->deliver(farRequest("MESSAGE", "m1"));
    transport->deliver(farRequest("BYE", "unknown", "nope"));
    // The BYE for an unknown dialog was delivered last, so its 481 serves as the sign that the
    // requests before it have been dealt with too.
    ASSERT_TRUE(waitUntil([&] { return transport->lastResponse(481).has_value(); }));
    const auto options = transport->lastResponse(200);
    ASSERT_TRUE(options);
    EXPECT_EQ(options->cseqMethod(), "OPTIONS");
    EXPECT_TRUE(options->header("Allow").contains("INVITE"));
    const auto badExtension = transport->lastResponse(420);
    ASSERT_TRUE(badExtension);
    EXPECT_EQ(badExtension->header("Unsupported"), "100rel");
    EXPECT_TRUE(transport->lastResponse(405).has_value());
    // The INVITE was refused before it became a call, so the list stays empty and no listener
    // hears of a call state.
    EXPECT_TRUE(agent.calls().isEmpty());
    EXPECT_TRUE(first.states.isEmpty());
}

TEST_F(SipUserAgentTest, incomingCallRingsAnswersAndEnds)
{
    await(agent.start(settings));
    registerFully();
    SipMessage invite = farRequest("INVITE", "in1");
    invite.addHeader("Supported", "timer");
    invite.addHeader("Session-Expires", "1800");
    invite.setBody(FakeMediaSession::sdp(SipMediaDirection::sendrecv), "application/sdp");
    transport->deliver(invite);
    ASSERT_TRUE(waitUntil([&] { return transport->lastResponse(180).has_value(); }));
    ASSERT_TRUE(first.call);
    const auto call = first.call;
    EXPECT_EQ(call->direction(), SipUaCall::Direction::incoming);
    EXPECT_EQ(call->remoteIdentity(), QStringLiteral("0912345678"));
    EXPECT_EQ(call->remoteDisplayName(), QStringLiteral("Khách"));
    EXPECT_EQ(agent.calls().value(0), call);
    // This tag names the agent's side of the dialog. The 200 must repeat it, and the ACK,
    // re-INVITE and BYE below carry it to be matched to this call.
    const QByteArray localTag = transport->lastResponse(180)->toTag();
    EXPECT_FALSE(localTag.isEmpty());
    // A retransmission of the INVITE (same branch, same CSeq) is answered again with the last
    // response and makes no second call.
    transport->deliver(invite);
    ASSERT_TRUE(waitUntil([&] {
        return std::count_if(transport->sentMessages.begin(), transport->sentMessages.end(),
                             [](const SipMessage &m) { return m.statusCode() == 180; }) == 2;
    }));
    // Compares the raw bytes of the last two messages, so a response that was built anew, with
    // another tag for instance, would not pass.
    EXPECT_EQ(transport->sent.last(), transport->sent.at(transport->sent.size() - 2));
    EXPECT_EQ(agent.calls().size(), 1);

    await(call->answer());
    const auto ok = transport->lastResponse(200);
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok->toTag(), localTag);
    EXPECT_TRUE(ok->body().contains("a=sendrecv"));
    // The caller offered a session timer without saying who refreshes it; the answer keeps the
    // 1800 seconds and leaves refreshing to the caller.
    EXPECT_EQ(ok->header("Session-Expires"), "1800;refresher=uac");
    EXPECT_EQ(ok->headerValues("Record-Route").size(), 1);
    // An ACK for a 200 takes the CSeq number of its INVITE, here 1. Its arrival is what moves the
    // call on to confirmed.
    transport->deliver(farRequest("ACK", "in1", localTag));
    ASSERT_TRUE(waitUntil([&] { return call->state() == CallSipState::confirmed; }));

    // Remote hold and release by re-INVITE.
    SipMessage hold = farRequest("INVITE", "in1", localTag, 2);
    hold.setBody(FakeMediaSession::sdp(SipMediaDirection::sendonly), "application/sdp");
    transport->deliver(hold);
    ASSERT_TRUE(waitUntil([&] { return call->isOnRemoteHold(); }));
    // The far end now only sends, so the matching answer is to only receive. The latest 200 at
    // this point is the one for the re-INVITE.
    EXPECT_TRUE(transport->lastResponse(200)->body().contains("a=recvonly"));

    transport->deliver(farRequest("BYE", "in1", localTag, 3));
    ASSERT_TRUE(waitUntil([&] { return call->isFinished(); }));
    EXPECT_EQ(transport->lastResponse(200)->cseqMethod(), "BYE");
    EXPECT_EQ(first.states, QList<CallSipState>({CallSipState::initiation, CallSipState::accepted,
                                                 CallSipState::stream, CallSipState::confirmed,
                                                 CallSipState::hold, CallSipState::ended}));
    EXPECT_TRUE(agent.calls().isEmpty());
    // The media session is closed exactly once over the whole call, hold included.
    EXPECT_EQ(media->closed, 1);
}

TEST_F(SipUserAgentTest, incomingCallCancelledOrRejected)
{
    await(agent.start(settings));
    registerFully();
    SipMessage invite = farRequest("INVITE", "c1");
    transport->deliver(invite);
    ASSERT_TRUE(waitUntil([&] { return transport->lastResponse(180).has_value(); }));
    SipMessage cancel = farRequest("CANCEL", "c1");
    // A CANCEL is matched to its INVITE by the Via branch. farRequest() would have put the method
    // name into a branch of its own, which would match nothing.
    cancel.setHeader("Via", invite.header("Via"));
    cancel.setHeader("CSeq", "1 CANCEL");
    transport->deliver(cancel);
    // The 487 answers the INVITE, not the CANCEL, and closes the transaction that was still open.
    ASSERT_TRUE(waitUntil([&] { return transport->lastResponse(487).has_value(); }));
    EXPECT_EQ(first.states.last(), CallSipState::failed);

    transport->deliver(farRequest("INVITE", "c2"));
    ASSERT_TRUE(waitUntil([&] { return agent.hasCalls(); }));
    // Hanging up an incoming call that was not answered yet refuses it with 486, and the response
    // is out by the time hangup() returns.
    agent.calls().first()->hangup();
    const auto busy = transport->lastResponse(486);
    ASSERT_TRUE(busy);
    EXPECT_EQ(busy->callId(), "c2");
    // Both calls here were never answered, so they finish as failed; ended is what the answered
    // calls report.
    EXPECT_EQ(first.states.last(), CallSipState::failed);
    EXPECT_FALSE(agent.hasCalls());
}

TEST_F(SipUserAgentTest, answeredCallWithoutAckIsEndedByBye)
{
    // Cuts the wait for the ACK to a fraction of a second. It has to be set before start(), which
    // takes the settings.
    settings.transactionTimeout = 200ms;
    await(agent.start(settings));
    registerFully();
    SipMessage invite = farRequest("INVITE", "noack");
    invite.setBody(FakeMediaSession::sdp(SipMediaDirection::sendrecv), "application/sdp");
    transport->deliver(invite);
    ASSERT_TRUE(waitUntil([&] { return agent.hasCalls(); }));
    const auto call = agent.calls().first();
    await(call->answer());
    ASSERT_TRUE(waitUntil([&] { return call->isFinished(); }, 2000));
    // The call had been answered, so giving up on the ACK counts as an end and not as a failure,
    // and the far end is told with a BYE.
    EXPECT_EQ(call->state(), CallSipState::ended);
    EXPECT_EQ(waitForRequest("BYE").callId(), "noack");
}

TEST_F(SipUserAgentTest, outgoingCallIsAuthenticatedAndCancelledAfterRinging)
{
    await(agent.start(settings));
    registerFully();
    const auto call = agent.call(QStringLiteral("0987654321"));
    const SipMessage invite = waitForRequest("INVITE");
    EXPECT_EQ(invite.requestUri(), "sip:0987654321@pbx.example");
    EXPECT_EQ(invite.header("Session-Expires"), "90");
    EXPECT_TRUE(invite.body().contains("m=audio"));
    answer(invite, 407, "Proxy Authentication Required",
           {{"Proxy-Authenticate", "Digest realm=\"pbx.example\", nonce=\"n2\""}});
    const SipMessage retried = waitForRequest("INVITE", 2);
    EXPECT_TRUE(retried.header("Proxy-Authorization").contains("username=\"1001-auth\""));
    // The refused INVITE needs its own ACK, which carries the CSeq of that first INVITE and not
    // the higher one of the retry.
    EXPECT_EQ(transport->lastRequest("ACK")->cseqNumber(), invite.cseqNumber());
    answer(retried, 180, "Ringing");
    ASSERT_TRUE(waitUntil([&] { return call->state() == CallSipState::progress; }));
    call->hangup();
    const SipMessage cancel = waitForRequest("CANCEL");
    // The CANCEL must repeat the branch and the CSeq number of the INVITE that is ringing, the
    // second one, or the server could not tell what to cancel.
    EXPECT_EQ(cancel.viaBranch(), retried.viaBranch());
    EXPECT_EQ(cancel.cseqNumber(), retried.cseqNumber());
    // The 407 round adds no state of its own, and the call is reported as failed without the test
    // answering the CANCEL.
    EXPECT_EQ(first.states, QList<CallSipState>({CallSipState::initiation, CallSipState::connecting,
                                                 CallSipState::progress, CallSipState::failed}));
}
