// The call listener of the WebSocket path with the shell, the session cache, the timers and the
// clock played by the test, and calls from a real user agent over the in-memory transport.
#include "calling/session/call_notices.h"
#include "calling/session/call_screens.h"
#include "calling/session/call_session_bloc.h"
#include "calling/session/call_session_store.h"
#include "calling/session/current_call_bloc.h"
#include "calling/session/stop_watch_timer.h"
#include "calling/web_rtc/sip_call_flags.h"
#include "calling/web_rtc/sip_web_rtc_listener.h"
#include "platform/fake_sip_transport.h"
#include "platform/sip/sip_transaction_layer.h"
#include "platform/sip/sip_ua_call.h"
#include "platform/sip/sip_user_agent.h"
#include "platform/sip/sip_user_agent_listener.h"
#include "support/async.h"
#include "support/fake_media_session.h"
#include "support/state_recorder.h"

#include <gtest/gtest.h>
#include <map>

using namespace zara;
using namespace zara::calling;
using namespace zara::test;
using namespace std::chrono_literals;

namespace {

// Timers and clock moved by hand.
struct ListenerTime
{
    // An arbitrary non-zero start. The fixture gives this same value to the listener and to the
    // call flags, so timers and marker ages move together when a test advances it.
    qint64 now = 100000;
    // Keyed by absolute due time, so the first entry is the next to fire; entries with the same
    // due time keep the order in which they were added. The QPointer lets an entry outlive its
    // context object without calling into it.
    std::multimap<qint64, std::pair<QPointer<QObject>, std::function<void()>>> pending;

    // Fires whatever falls due within the span, in time order. A callback may schedule another
    // timer: if one fires at 102000 and asks for 1000 ms more, the new entry lands at 103000 and
    // still runs in an advance from 100000 to 105000.
    void advance(qint64 ms)
    {
        const qint64 until = now + ms;
        while (!pending.empty() && pending.begin()->first <= until) {
            auto it = pending.begin();
            // The clock stands at the timer's own due time while its callback runs, so delays
            // requested from inside it are counted from there and not from the end of the span.
            now = it->first;
            // Copied out and erased before the call, because the callback may add to the map and
            // must not find its own entry still pending.
            auto [context, f] = it->second;
            pending.erase(it);
            // A context destroyed since scheduling reads as null here, and its callback is
            // dropped.
            if (context)
                f();
        }
        // The clock reaches the end of the span even when nothing was due, and the event loop then
        // gets a turn so that queued work settles before the test checks anything.
        now = until;
        spin(5);
    }
};

// What the listener asked of the shell and the session cache.
struct ShellLog
{
    int raised = 0;
    QList<std::shared_ptr<SipUaCall>> shown;
    QList<std::shared_ptr<SipUaCall>> closed;
    QStringList ratings;
    QStringList toasts;
    // Works as storage as well as a log: the fake reads it back through storedNotificationId, so a
    // test can preset an id and later see whether it was cleared.
    std::optional<QString> notificationId;
    int callStateCleared = 0;
    int restarts = 0;
    // An input set by the test, read each time the language is asked for.
    bool vietnamese = false;
};

// The shell's call screens, session cache and notices, writing to the log.
struct FakeListenerShell final : CallScreens, CallSessionStore, CallNotices
{
    // Keeps a reference to the log, which must outlive the shell. A test can assign a fresh
    // ShellLog to the same object and the fake goes on writing into it.
    explicit FakeListenerShell(ShellLog &log)
        : shell(log)
    {
    }

    // Like the other coroutines here it never suspends, so the entry is in the log as soon as the
    // body has run.
    QCoro::Task<> raiseWindow() override
    {
        ++shell.raised;
        co_return;
    }
    QCoro::Task<> showCall(std::shared_ptr<SipUaCall> call) override
    {
        shell.shown.append(call);
        co_return;
    }
    bool isCallShown(const std::shared_ptr<SipUaCall> &call) const override
    {
        // Neither list is ever trimmed: a call counts as shown from showCall until its first
        // closeCall, and showing it again after that would not make it count.
        return shell.shown.contains(call) && !shell.closed.contains(call);
    }
    void closeCall(const std::shared_ptr<SipUaCall> &call) override { shell.closed.append(call); }
    void openRating(const QString &id) override { shell.ratings.append(id); }
    std::optional<QString> storedNotificationId() const override { return shell.notificationId; }
    QCoro::Task<> saveNotificationId(std::optional<QString> id) override
    {
        shell.notificationId = id;
        co_return;
    }
    QCoro::Task<> clearCallState() override
    {
        ++shell.callStateCleared;
        co_return;
    }
    void toast(bool ok, const QString &text) override
    {
        // The sign in front records success or failure, so one string comparison checks both the
        // kind and the text.
        shell.toasts.append((ok ? QStringLiteral("+") : QStringLiteral("-")) + text);
    }
    void restartPath() override { ++shell.restarts; }
    LanguageType language() const override
    {
        return shell.vietnamese ? LanguageType::vi : LanguageType::en;
    }

    ShellLog &shell;
};

// Catches the agent's shared pointer to a call whatever state is reported, which is how a test
// gets hold of the real call object it then passes to the listener.
struct CallRecorder : SipUserAgentListener
{
    void callStateChanged(const std::shared_ptr<SipUaCall> &c, CallSipState) override { call = c; }
    std::shared_ptr<SipUaCall> call;
};

// Ties a real user agent on an in-memory transport to a listener whose shell, store, notices,
// timers and clock are fakes. Tests that build the listener without an agent feed it states by
// hand through report, so they decide the exact sequence; tests that pass the agent let its own
// reports and commands run.
class SipWebRTCListenerTest : public ::testing::Test
{
protected:
    SipWebRTCListenerTest()
    {
        // Marker expiry is judged by the hand-moved clock, so a minute can pass without waiting.
        flags.clock = [this] { return time.now; };
        agent.addListener(&recorder);
        await(agent.start(settings()));
        // Every test delivers messages straight to this transport, so it has to exist and be open
        // before the test body starts.
        EXPECT_TRUE(waitUntil([&] { return transport && transport->isOpen(); }));
    }
    // The agent reports the end of its calls while it goes; the recorder is gone by then.
    ~SipWebRTCListenerTest() override { agent.removeListener(&recorder); }

    static SipUserAgentSettings settings()
    {
        SipUserAgentSettings s;
        s.webSocketUrl = QUrl(QStringLiteral("wss://pbx.example:8443/ws"));
        s.sipUri = QStringLiteral("sip:1001@pbx.example");
        s.authorizationUser = QStringLiteral("1001");
        s.password = QStringLiteral("pw");
        return s;
    }

    SipWebRTCListenerPorts ports()
    {
        // One fake object serves three of the ports, so a single log shows everything the listener
        // asked for. The pointers are not owned; the fixture outlives the listeners, which are
        // local to the tests.
        SipWebRTCListenerPorts p;
        p.screens = &fakeShell;
        p.store = &fakeShell;
        p.notices = &fakeShell;
        p.session = &session;
        p.delay = [this](std::chrono::milliseconds ms, QObject *context, std::function<void()> f) {
            // Turns the relative delay into an absolute due time. Nothing fires until the test
            // calls advance.
            time.pending.emplace(time.now + ms.count(), std::make_pair(QPointer(context), f));
        };
        p.clock = [this] { return time.now; };
        return p;
    }

    std::unique_ptr<SipWebRTCListener> listener(SipUserAgent *with = nullptr)
    {
        // Without the random part the restart delays are exact, which lets a test check them to
        // the millisecond.
        backoff->jitter = [] { return 0.0; };
        // As the shell wires them: the session follows the listener's agent and commands it.
        session.follow(with);
        // The call state, flags and backoff belong to the fixture, so a listener built later in
        // the same test starts with what the earlier one left in them.
        return std::make_unique<SipWebRTCListener>(with, bloc, flags, backoff, ports());
    }

    // A call offered by the far end; the agent reports its initiation to the recorder.
    std::shared_ptr<SipUaCall> incoming(const QByteArray &callId)
    {
        SipMessage m = SipMessage::request("INVITE", "sip:1001@x.invalid;transport=ws");
        // The branch includes the call id, so each offered call forms its own SIP transaction and
        // is not taken for a repeat of an earlier INVITE.
        m.addHeader("Via", "SIP/2.0/WSS 127.0.0.1:8443;branch=z9hG4bK" + callId);
        m.addHeader("From", "\"Lan\" <sip:0912345678@pbx.example>;tag=far");
        m.addHeader("To", "<sip:1001@pbx.example>");
        m.addHeader("Call-ID", callId);
        m.addHeader("CSeq", "1 INVITE");
        m.addHeader("Contact", "<sip:0912345678@127.0.0.1:5070>");
        m.setBody(FakeMediaSession::sdp(SipMediaDirection::sendrecv), "application/sdp");
        // Cleared first, so that the wait below cannot be satisfied by the call from an earlier
        // invitation; the id comparison also rules out a late report about another call.
        recorder.call.reset();
        transport->deliver(m);
        EXPECT_TRUE(waitUntil([&] { return recorder.call && recorder.call->id() == callId; }));
        return recorder.call;
    }

    // Counts over the whole life of the fixture, not per call. A count of 200 responses that stays
    // at 1 after a second invitation therefore proves that the second was not answered.
    int responses(int status) const
    {
        return std::count_if(
            transport->sentMessages.begin(), transport->sentMessages.end(),
            [&](const SipMessage &m) { return m.isResponse() && m.statusCode() == status; });
    }

    void report(SipWebRTCListener &l, const std::shared_ptr<SipUaCall> &call, CallSipState state)
    {
        l.callStateChanged(call, state);
        // Gives the work started by the report a turn of the event loop before the caller's
        // checks.
        spin(5);
    }

    // The party the user dialled, as the session holds it.
    CallParty party() const { return partyOf(session.state()); }
    void dialled()
    {
        // The session takes this as an event, so the helper waits until the number shows up in its
        // state before the test goes on.
        session.add(CallSessionDialled{QStringLiteral("Lan"), QStringLiteral("0912345678")});
        EXPECT_TRUE(waitUntil([&] { return party().number.has_value(); }));
    }

    ListenerTime time;
    ShellLog shell;
    // Declared after the log it refers to, so it is built later and destroyed earlier.
    FakeListenerShell fakeShell{shell};
    SipCallFlags flags;
    CurrentCallBloc bloc;
    CallSessionBloc session{bloc, {}};
    std::shared_ptr<SipRestartBackoff> backoff = std::make_shared<SipRestartBackoff>();
    std::shared_ptr<FakeMediaLog> media = std::make_shared<FakeMediaLog>();
    // Only watches the transport, which the agent owns; it turns null once the agent deletes it.
    QPointer<FakeSipTransport> transport;
    SipUserAgent agent{fakeMediaFactory(media), [this](const SipUserAgentSettings &) {
                           auto t = std::make_unique<FakeSipTransport>();
                           // The raw pointer is noted before ownership moves to the agent, since
                           // the unique_ptr is handed over on return.
                           transport = t.get();
                           return t;
                       }};
    // Declared after the agent and therefore destroyed before it, which is why the fixture's
    // destructor has to unregister it.
    CallRecorder recorder;
};

// Walks one call through its states for three endings. The rating page opens only when the call
// ended normally and an id was stored: "77" with ended gives one rating, "78" with failed gives
// none, and no stored id gives none.
TEST_F(SipWebRTCListenerTest, callFlowFromInitiationToEnd)
{
    struct Case
    {
        const char *name;
        CallSipState last;
        std::optional<QString> storedId;
        QStringList ratings;
    };
    const Case cases[] = {
        {"ended with a stored notification id",
         CallSipState::ended,
         QStringLiteral("77"),
         {QStringLiteral("77")}},
        {"failed with a stored notification id", CallSipState::failed, QStringLiteral("78"), {}},
        {"ended without notification id", CallSipState::ended, std::nullopt, {}},
    };
    // The same agent serves all the cases, so each needs a Call-ID of its own: flow-1, flow-2,
    // flow-3.
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        shell = ShellLog{};
        shell.notificationId = c.storedId;
        dialled();
        auto l = listener();
        const auto call = incoming("flow-" + QByteArray::number(++n));
        // Attached after the call has arrived and before the first report. The two states found
        // after confirmed thus come from accepted and confirmed, while initiation and progress add
        // none.
        StateRecorder<CurrentCallBloc> seen(bloc);
        std::vector<CurrentCallState> &states = seen.states;

        report(*l, call, CallSipState::initiation);
        EXPECT_EQ(shell.raised, 1);
        EXPECT_EQ(shell.shown, QList{call});
        EXPECT_TRUE(l->inCall());
        report(*l, call, CallSipState::progress);
        report(*l, call, CallSipState::accepted);
        report(*l, call, CallSipState::confirmed);
        EXPECT_EQ(shell.raised, 1) << "raised once, at initiation";
        EXPECT_EQ(shell.shown.size(), 1) << "the screen of this call is already shown";
        // Has to be fatal, because the next lines index into the vector.
        ASSERT_EQ(states.size(), 2);
        // Taken as copies: the vector grows when the call ends, which may move its elements, and
        // the first stop-watch is still inspected after that.
        const CallLoaded accepted = std::get<CallLoaded>(states[0]);
        const CallLoaded confirmed = std::get<CallLoaded>(states[1]);
        EXPECT_EQ(accepted.webRtcCall, call);
        EXPECT_NE(accepted.timer, confirmed.timer) << "each answer brings a new stop-watch";

        report(*l, call, c.last);
        EXPECT_FALSE(l->inCall());
        ASSERT_EQ(states.size(), 3);
        EXPECT_EQ(states[2], CurrentCallState(CurrentCallInitial{}));
        // The stop-watch of the accepted state was replaced at confirmed, and must not be left
        // running once the call is over.
        EXPECT_TRUE(accepted.timer->isDisposed());
        EXPECT_EQ(shell.closed, QList{call}) << "only this call's screen is removed";
        EXPECT_EQ(shell.ratings, c.ratings);
        EXPECT_EQ(shell.notificationId, std::nullopt);
        // The party is cleared in two steps: the number goes without the clock being moved, while
        // the name stays for another 800 ms.
        EXPECT_TRUE(waitUntil([&] { return !party().number; }));
        EXPECT_EQ(party(), (CallParty{QStringLiteral("Lan"), std::nullopt}));
        // 799 ms leave the name in place and one more clears it, which pins the delay at exactly
        // 800 ms.
        time.advance(799);
        EXPECT_EQ(party().name, QStringLiteral("Lan"));
        time.advance(1);
        EXPECT_EQ(party(), CallParty{});
    }
}

// Accepting comes first and the INVITE second. The accept leaves a marker, and the agent's own
// report of the new call uses it up: the call is answered with 200, becomes the loaded call, and
// the marker is gone.
TEST_F(SipWebRTCListenerTest, callAcceptedFromANotificationBeforeItsInviteIsAnswered)
{
    auto l = listener(&agent);
    await(l->onCallAccepted(QStringLiteral("55")));
    EXPECT_EQ(shell.notificationId, QStringLiteral("55"));
    const auto call = incoming("early-accept");
    ASSERT_TRUE(waitUntil([&] { return responses(200) >= 1; }));
    ASSERT_TRUE(waitUntil([&] { return bloc.hasCall(); }));
    EXPECT_FALSE(flags.acceptedFromNotification.isSet(time.now));
}

TEST_F(SipWebRTCListenerTest, markersBelongToOneCallAndLapse)
{
    auto l = listener();
    // Accepted for a call that is known: another call is not answered by it.
    const auto first = incoming("marker-a");
    report(*l, first, CallSipState::initiation);
    // No id is passed; the accept applies to the call already reported, which is answered at once.
    await(l->onDidAcceptIncomingCall(std::nullopt));
    EXPECT_TRUE(waitUntil([&] { return responses(200) == 1; }));
    const auto second = incoming("marker-b");
    report(*l, second, CallSipState::initiation);
    // Nothing can be waited for when the expected result is no answer, so the loop simply runs
    // long enough for a wrong one to appear.
    spin(20);
    EXPECT_EQ(responses(200), 1);
    // The first call ends: its marker goes with it.
    report(*l, first, CallSipState::ended);
    EXPECT_FALSE(flags.acceptedFromNotification.isSet(time.now));

    // A marker set while no call is known lapses after a minute.
    flags.acceptedFromNotification.set({}, time.now);
    // One millisecond past the minute, so the marker has lapsed when the late call comes in.
    time.advance(60001);
    const auto late = incoming("marker-late");
    report(*l, late, CallSipState::initiation);
    spin(20);
    EXPECT_EQ(responses(200), 1);
}

// The mirror case of an early accept: the marker waits for the next call, which gets a 486 and no
// screen, and is then used up so that the call after it is not refused too.
TEST_F(SipWebRTCListenerTest, rejectWithoutAKnownCallHangsUpTheNextOneWithoutShowingIt)
{
    auto l = listener();
    await(l->onDidRejectIncomingCall(std::nullopt));
    EXPECT_TRUE(flags.rejectedFromNotification.isSet(time.now));
    const auto call = incoming("reject");
    report(*l, call, CallSipState::initiation);
    EXPECT_TRUE(waitUntil([&] { return responses(486) == 1; }));
    EXPECT_TRUE(shell.shown.isEmpty());
    EXPECT_FALSE(flags.rejectedFromNotification.isSet(time.now));
}

TEST_F(SipWebRTCListenerTest, registrationFailureRestartsWithAGrowingDelayOnlyWhenItMay)
{
    auto l = listener();
    // Collects the changes of the failed flag, not the failures: the many failure reports below
    // produce a single true, and the successful registration a single false.
    QList<bool> failed;
    QObject::connect(backoff.get(), &SipRestartBackoff::failedChanged,
                     [&](bool f) { failed.append(f); });

    // Suspended, offline or with a loaded call: no restart.
    l->lifecycleChanged(AppLifecycle::paused);
    l->registrationStateChanged(SipRegistrationState::registrationFailed);
    l->lifecycleChanged(AppLifecycle::resumed);
    l->onData(false);
    l->registrationStateChanged(SipRegistrationState::registrationFailed);
    l->onData(true);
    // A load without a call object is enough to make hasCall true.
    bloc.add(CurrentCallLoad{nullptr, std::nullopt, nullptr});
    ASSERT_TRUE(waitUntil([&] { return bloc.hasCall(); }));
    l->registrationStateChanged(SipRegistrationState::registrationFailed);
    // Twice the longest delay of 60 s, so a restart scheduled by mistake in any of the three
    // situations would have fired by now.
    time.advance(120000);
    EXPECT_EQ(shell.restarts, 0);
    bloc.add(CurrentCallReset{});
    ASSERT_TRUE(waitUntil([&] { return !bloc.hasCall(); }));

    // 2 s, 4 s, 8 s ... up to 60 s; one restart pending at a time.
    qint64 expected = 2000;
    // Seven rounds expect 2, 4, 8, 16, 32, 60 and 60 s. The sixth would be 64 s and is capped, and
    // the seventh shows that the cap holds.
    for (int attempt = 0; attempt < 7; ++attempt) {
        SCOPED_TRACE(attempt);
        l->registrationStateChanged(SipRegistrationState::registrationFailed);
        // The second report arrives while a restart is pending and must neither add another nor
        // postpone the first.
        l->registrationStateChanged(SipRegistrationState::registrationFailed);
        time.advance(expected - 1);
        EXPECT_EQ(shell.restarts, attempt);
        time.advance(1);
        EXPECT_EQ(shell.restarts, attempt + 1);
        expected = std::min<qint64>(expected * 2, 60000);
    }
    EXPECT_TRUE(backoff->isFailed());
    l->registrationStateChanged(SipRegistrationState::registered);
    EXPECT_FALSE(backoff->isFailed());
    EXPECT_EQ(failed, (QList<bool>{true, false}));
    l->registrationStateChanged(SipRegistrationState::registrationFailed);
    time.advance(2000);
    EXPECT_EQ(shell.restarts, 8) << "the delay starts again from 2 s after a success";

    // With the window in the background or hidden in the tray the registration is repaired too.
    for (const AppLifecycle state : {AppLifecycle::inactive, AppLifecycle::hidden}) {
        // A success first resets the backoff, so 2 s are enough in both rounds whatever failed
        // before.
        l->registrationStateChanged(SipRegistrationState::registered);
        l->lifecycleChanged(state);
        const int before = shell.restarts;
        l->registrationStateChanged(SipRegistrationState::registrationFailed);
        time.advance(2000);
        EXPECT_EQ(shell.restarts, before + 1) << int(state);
    }
}

// A registration without a call clears leftovers 4 s later: the dialled party and the reject
// marker. The listener has the real agent here, so an attempt to unregister would be visible on
// the transport.
TEST_F(SipWebRTCListenerTest, registeredWithoutCallCleansUpButKeepsTheRegistrationInTheBackground)
{
    auto l = listener(&agent);
    l->lifecycleChanged(AppLifecycle::inactive);
    flags.rejectedFromNotification.set({}, time.now);
    dialled();
    l->registrationStateChanged(SipRegistrationState::registered);
    time.advance(3999);
    EXPECT_EQ(party().name, QStringLiteral("Lan"));
    time.advance(1);
    EXPECT_EQ(party(), CallParty{});
    EXPECT_FALSE(flags.rejectedFromNotification.isSet(time.now));
    spin(20);
    // A REGISTER with Expires 0 is how SIP removes a registration, so the last one sent must not
    // carry it.
    EXPECT_FALSE(transport->lastRequest("REGISTER").has_value() &&
                 transport->lastRequest("REGISTER")->header("Expires") == "0");

    // With a loaded call no clean-up is scheduled.
    dialled();
    bloc.add(CurrentCallLoad{nullptr, std::nullopt, nullptr});
    ASSERT_TRUE(waitUntil([&] { return bloc.hasCall(); }));
    l->registrationStateChanged(SipRegistrationState::registered);
    // Beyond the 4 s of the clean-up, so one scheduled in spite of the call would have erased the
    // name.
    time.advance(5000);
    EXPECT_EQ(party().name, QStringLiteral("Lan"));
}

TEST_F(SipWebRTCListenerTest, connectivityChangesToastOnceAndRegisterAgain)
{
    // The registrar refuses: the agent is left unregistered.
    ASSERT_TRUE(waitUntil([&] { return transport->lastRequest("REGISTER").has_value(); }));
    transport->deliver(SipTransactionLayer::responseTo(*transport->lastRequest("REGISTER"), 403,
                                                       "Forbidden", "srv"));
    // Both conditions are awaited, since merely being unregistered is also true before the refusal
    // has been processed.
    ASSERT_TRUE(waitUntil([&] {
        return !agent.isRegistered() &&
               agent.registrationState() == SipRegistrationState::registrationFailed;
    }));
    auto l = listener(&agent);
    // Baseline for the last check, which needs at least one further request after the connection
    // returns, of whatever method.
    const int before = std::count_if(transport->sentMessages.begin(), transport->sentMessages.end(),
                                     [](const SipMessage &m) { return m.isRequest(); });
    l->onData(true); // the same value: nothing
    EXPECT_TRUE(shell.toasts.isEmpty());
    l->onData(false);
    // Switched between the two changes, so the expected texts also show that the language is read
    // for each toast and not kept from the start.
    shell.vietnamese = true;
    l->onData(true);
    EXPECT_EQ(shell.toasts, (QStringList{QStringLiteral("-No internet connection!"),
                                         QStringLiteral("+Đã kết nối mạng.")}));
    EXPECT_TRUE(waitUntil([&] {
        return std::count_if(transport->sentMessages.begin(), transport->sentMessages.end(),
                             [](const SipMessage &m) { return m.isRequest(); }) > before;
    }));
}

TEST_F(SipWebRTCListenerTest, disposedListenerIgnoresReportsAndClearsTheSessionMarkers)
{
    auto l = listener(&agent);
    shell.notificationId = QStringLiteral("9");
    // Disposing clears the stored notification id and the call state, and clears the latter only
    // once.
    l->dispose();
    spin(5);
    EXPECT_EQ(shell.notificationId, std::nullopt);
    EXPECT_EQ(shell.callStateCleared, 1);
    const auto call = incoming("after-dispose");
    // Reported by hand as well, so the check does not depend on whether the agent still reaches
    // the disposed listener.
    l->callStateChanged(call, CallSipState::initiation);
    spin(10);
    EXPECT_EQ(shell.raised, 0);
}

} // namespace
