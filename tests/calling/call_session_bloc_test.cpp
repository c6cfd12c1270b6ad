// The call session with a real user agent over the in-memory transport: one incoming call driven
// through ringing, answer, mute, hold, a DTMF digit, a transfer and the end, step by step against
// the states it must reach; the actions it refuses; and the party dialled.
#include "calling/session/call_session_bloc.h"
#include "calling/session/current_call_bloc.h"
#include "calling/session/stop_watch_timer.h"
#include "platform/fake_sip_transport.h"
#include "platform/sip/sip_transaction_layer.h"
#include "platform/sip/sip_ua_call.h"
#include "platform/sip/sip_user_agent.h"
#include "support/async.h"
#include "support/fake_media_session.h"
#include "support/sip_test_calls.h"

#include <gtest/gtest.h>

using namespace zara;
using namespace zara::calling;
using namespace zara::test;

namespace {

class CallSessionBlocTest : public ::testing::Test, protected SipAgentBed
{
protected:
    CallSessionBlocTest() { session.follow(&agent); }

    // The far end takes our hold re-INVITE.
    // The far end answers the hold's re-INVITE, by default as it should.
    void acceptHold(const QByteArray &answer = FakeMediaSession::sdp(SipMediaDirection::recvonly))
    {
        ASSERT_TRUE(waitUntil([&] {
            const auto invite = transport->lastRequest("INVITE");
            return invite && invite->body().contains("sendonly");
        }));
        SipMessage ok =
            SipTransactionLayer::responseTo(*transport->lastRequest("INVITE"), 200, "OK", "srv");
        ok.setBody(answer, "application/sdp");
        transport->deliver(ok);
    }

    const CallSessionLive *live() const { return std::get_if<CallSessionLive>(&session.state()); }

    CurrentCallBloc currentCall;
    CallSessionBloc session{currentCall, {}};
};

TEST_F(CallSessionBlocTest, followsOneCallFromRingingToItsEnd)
{
    // What the session must show after each step; `sent` is the SIP request or media effect the
    // step must have caused.
    struct Step
    {
        const char *name;
        std::function<void()> act;
        std::function<bool()> sent;
        MyTimerType phase;
        bool answered;
        bool muted;
        bool held;
        bool ending;
    };
    std::shared_ptr<SipUaCall> call;
    const Step steps[] = {
        {"ringing",
         [&] {
             call = ring("session", "0912345678");
             session.add(CallSessionOpen{call});
         },
         [&] { return live() && live()->call == call; }, MyTimerType::connecting, false, false,
         false, false},
        {"answer",
         [&] {
             session.add(CallSessionAnswer{});
             ASSERT_TRUE(acknowledge());
         },
         [&] { return call->isEstablished(); }, MyTimerType::accepted, true, false, false, false},
        {"mute", [&] { session.add(CallSessionToggleMute{}); }, [&] { return call->isMuted(); },
         MyTimerType::accepted, true, true, false, false},
        {"hold",
         [&] {
             session.add(CallSessionToggleHold{});
             acceptHold();
         },
         [&] { return live()->held; }, MyTimerType::accepted, true, true, true, false},
        {"digit", [&] { session.add(CallSessionDigit{QStringLiteral("7")}); },
         [&] { return media->dtmf == QStringList{QStringLiteral("7")}; }, MyTimerType::accepted,
         true, true, true, false},
        {"transfer", [&] { session.add(CallSessionTransfer{QStringLiteral("20 02")}); },
         [&] {
             const auto refer = transport->lastRequest("REFER");
             return refer && refer->header("Refer-To") == "<sip:2002@pbx.example>";
         },
         MyTimerType::accepted, true, true, true, false},
        {"hang up",
         [&] {
             // The far end takes the transfer first: nothing is left waiting for it.
             transport->deliver(SipTransactionLayer::responseTo(*transport->lastRequest("REFER"),
                                                                202, "Accepted", "srv"));
             session.add(CallSessionHangUp{});
         },
         [&] { return transport->lastRequest("BYE").has_value(); }, MyTimerType::end, true, true,
         true, true},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.name);
        step.act();
        ASSERT_TRUE(waitUntil(step.sent));
        ASSERT_TRUE(waitUntil([&] { return live() && live()->phase == step.phase; }));
        spin(10);
        const CallSessionLive &s = *live();
        EXPECT_EQ(s.call, call);
        EXPECT_TRUE(s.incoming);
        EXPECT_EQ(s.remoteNumber, QStringLiteral("0912345678"));
        EXPECT_EQ(s.answered, step.answered);
        EXPECT_EQ(s.muted, step.muted);
        EXPECT_EQ(s.held, step.held);
        EXPECT_EQ(s.ending, step.ending);
        EXPECT_EQ(s.failures, 0);
    }
}

TEST_F(CallSessionBlocTest, refusedActionsCountAsFailuresAndChangeNothingElse)
{
    const auto call = ring("refused", "0912345678");
    session.add(CallSessionOpen{call});
    ASSERT_TRUE(waitUntil([&] { return live() && live()->call == call; }));
    struct Case
    {
        const char *name;
        CallSessionEvent event;
        int failures;
    };
    const Case cases[] = {
        {"a digit before the call is up", CallSessionDigit{QStringLiteral("5")}, 1},
        {"a transfer target without digits", CallSessionTransfer{QStringLiteral("abc>")}, 2},
        {"muting a ringing call is allowed", CallSessionToggleMute{}, 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        session.add(c.event);
        spin(20);
        EXPECT_EQ(live()->failures, c.failures);
    }
    EXPECT_TRUE(media->dtmf.isEmpty());
    EXPECT_FALSE(transport->lastRequest("REFER").has_value());
    EXPECT_FALSE(live()->answered);
    EXPECT_EQ(live()->phase, MyTimerType::connecting);
}

// What the far end's media cannot carry is told, not shown as done: a hold answered with a
// refused stream leaves the call as it was; a digit without agreed telephone events is not sent.
TEST_F(CallSessionBlocTest, aRefusedHoldOrADigitWithoutEventsIsAFailure)
{
    const auto call = ring("refusing", "0912345678");
    session.add(CallSessionOpen{call});
    session.add(CallSessionAnswer{});
    ASSERT_TRUE(acknowledge());
    ASSERT_TRUE(waitUntil([&] { return call->isEstablished(); }));

    session.add(CallSessionToggleHold{});
    QByteArray refused = FakeMediaSession::sdp(SipMediaDirection::sendrecv);
    refused.replace("m=audio 40010", "m=audio 0");
    acceptHold(refused);
    ASSERT_TRUE(waitUntil([&] { return live()->failures == 1; }));
    EXPECT_FALSE(live()->held);
    EXPECT_FALSE(call->isOnLocalHold());

    media->refuseDtmf = true;
    session.add(CallSessionDigit{QStringLiteral("7")});
    ASSERT_TRUE(waitUntil([&] { return live()->failures == 2; }));
    EXPECT_TRUE(media->dtmf.isEmpty());
}

TEST_F(CallSessionBlocTest, aTransferTargetCarryingOtherTextIsRefusedOnAnAnsweredCall)
{
    const auto call = ring("foreign-target", "0912345678");
    session.add(CallSessionOpen{call});
    ASSERT_TRUE(waitUntil([&] { return live() && live()->call == call; }));
    session.add(CallSessionAnswer{});
    ASSERT_TRUE(acknowledge());
    ASSERT_TRUE(waitUntil([&] { return call->isEstablished(); }));
    session.add(CallSessionTransfer{QStringLiteral("2002>\r\nX-Evil: 1")});
    ASSERT_TRUE(waitUntil([&] { return live()->failures == 1; }));
    spin(10);
    EXPECT_FALSE(transport->lastRequest("REFER").has_value());
}

TEST_F(CallSessionBlocTest, partyOutlivesTheCallUntilClearedAndOtherCallsLeaveTheFollowedOneAlone)
{
    session.add(CallSessionDialled{QStringLiteral("Lan"), QStringLiteral("0912345678")});
    const CallSessionState dialled =
        CallSessionIdle{{QStringLiteral("Lan"), QStringLiteral("0912345678")}};
    ASSERT_TRUE(waitUntil([&] { return session.state() == dialled; }));

    const auto first = ring("first", "0912345678");
    session.add(CallSessionOpen{first});
    ASSERT_TRUE(waitUntil([&] { return live() && live()->call == first; }));
    EXPECT_EQ(live()->party.name, QStringLiteral("Lan"));

    // A second call rings meanwhile and ends: the followed call's state does not move.
    const auto second = ring("second", "0912345678");
    second->hangup();
    spin(20);
    EXPECT_EQ(live()->call, first);
    EXPECT_EQ(live()->phase, MyTimerType::connecting);

    // The current call's stop-watch gives the running time.
    qint64 now = 0;
    auto watch = std::make_shared<StopWatchTimer>([&] { return now; });
    currentCall.add(CurrentCallLoad{first, std::nullopt, watch});
    ASSERT_TRUE(waitUntil([&] { return live()->current; }));
    now = 65000;
    watch->tick();
    EXPECT_EQ(live()->elapsedMs, 65000);

    first->hangup();
    ASSERT_TRUE(waitUntil([&] { return live()->phase == MyTimerType::failed; }));
    // The end of the followed call resets the current call.
    EXPECT_TRUE(waitUntil([&] { return !currentCall.hasCall(); }));
    EXPECT_EQ(live()->party.number, QStringLiteral("0912345678"));
    session.add(CallSessionPartyCleared{false, true});
    EXPECT_TRUE(waitUntil([&] { return !live()->party.number; }));
    EXPECT_EQ(live()->party, (CallParty{QStringLiteral("Lan"), std::nullopt}));
    session.add(CallSessionPartyCleared{true, false});
    EXPECT_TRUE(waitUntil([&] { return live()->party == CallParty{}; }));
}

} // namespace

TEST_F(CallSessionBlocTest, anAnsweredOutgoingCallStaysAcceptedOnceItsMediaFlows)
{
    std::shared_ptr<SipUaCall> call = agent.call(QStringLiteral("1002"));
    ASSERT_TRUE(call);
    session.add(CallSessionOpen{call});
    ASSERT_TRUE(waitUntil([&] { return transport->lastRequest("INVITE").has_value(); }));
    SipMessage ringing =
        SipTransactionLayer::responseTo(*transport->lastRequest("INVITE"), 180, "Ringing", "far");
    transport->deliver(ringing);
    ASSERT_TRUE(waitUntil([&] { return live() && live()->phase == MyTimerType::progress; }));

    SipMessage ok =
        SipTransactionLayer::responseTo(*transport->lastRequest("INVITE"), 200, "OK", "far");
    ok.addHeader("Contact", "<sip:1002@127.0.0.1:5070>");
    ok.setBody(FakeMediaSession::sdp(SipMediaDirection::sendrecv), "application/sdp");
    transport->deliver(ok);
    ASSERT_TRUE(waitUntil([&] { return call->state() == CallSipState::stream; }));
    spin(20);
    ASSERT_TRUE(live());
    EXPECT_EQ(live()->phase, MyTimerType::accepted);
    EXPECT_FALSE(live()->incoming);
}

// What the listener, the end agent's watcher and the outgoing-call procedure ask of the session:
// each call's answer and hang-up, a new registration, a call placed with its party, and every
// call end of the followed agent.
TEST_F(CallSessionBlocTest, commandsTheAgentForTheOthersAndTellsEveryCallEnd)
{
    QList<QByteArray> ended;
    QObject listening;
    session.listenCallEnds(&listening, [&](const QByteArray &id) { ended.append(id); });

    // A call it does not follow is answered and hung up all the same.
    const auto other = ring("other", "0912345678");
    session.add(CallSessionAnswer{other});
    ASSERT_TRUE(acknowledge());
    ASSERT_TRUE(waitUntil([&] { return other->isEstablished(); }));
    EXPECT_EQ(session.state(), CallSessionState(CallSessionIdle{}));
    session.add(CallSessionHangUp{other});
    ASSERT_TRUE(waitUntil([&] { return transport->lastRequest("BYE").has_value(); }));
    EXPECT_TRUE(waitUntil([&] { return ended == QList<QByteArray>{"other"}; }));
    session.add(CallSessionHangUp{other}); // over already: nothing, no failure
    spin(5);

    // A fresh registration unregisters first (once the registrar answered the first one).
    ASSERT_TRUE(waitUntil([&] { return transport->lastRequest("REGISTER").has_value(); }));
    const SipMessage first = *transport->lastRequest("REGISTER");
    SipMessage registered = SipTransactionLayer::responseTo(first, 200, "OK", "srv");
    registered.addHeader("Contact", first.header("Contact") + ";expires=600");
    transport->deliver(registered);
    ASSERT_TRUE(waitUntil([&] { return agent.isRegistered(); }));
    transport->sentMessages.clear();
    session.add(CallSessionRegister{true});
    ASSERT_TRUE(waitUntil([&] { return transport->lastRequest("REGISTER").has_value(); }));
    EXPECT_EQ(transport->lastRequest("REGISTER")->header("Expires"), "0");

    // A placed call records its party once the agent took it; a refused one runs `refused` and
    // leaves the party as it was.
    int refused = 0;
    session.add(CallSessionPlace{QStringLiteral("0912#"),
                                 CallSessionDialled{QStringLiteral("Lan"), QStringLiteral("0912")},
                                 [&] { ++refused; }});
    ASSERT_TRUE(waitUntil([&] { return transport->lastRequest("INVITE").has_value(); }));
    EXPECT_EQ(transport->lastRequest("INVITE")->requestUri(), "sip:0912%23@pbx.example");
    EXPECT_EQ(partyOf(session.state()), (CallParty{QStringLiteral("Lan"), QStringLiteral("0912")}));
    transport->drop();
    session.add(CallSessionPlace{QStringLiteral("0913"),
                                 CallSessionDialled{QStringLiteral("Mai"), std::nullopt},
                                 [&] { ++refused; }});
    ASSERT_TRUE(waitUntil([&] { return refused == 1; }));
    EXPECT_EQ(partyOf(session.state()).name, QStringLiteral("Lan"));

    // Without an agent nothing is placed.
    session.follow(nullptr);
    session.add(CallSessionPlace{QStringLiteral("0914"), std::nullopt, [&] { ++refused; }});
    EXPECT_TRUE(waitUntil([&] { return refused == 2; }));
}
