/*
 * Drives the engine over scripted transports and an in-memory store, following its two user
 * agents: the main one that init() starts and the short-lived one that end() starts to turn a call
 * away. The fixture's factories give the engine its agents and listeners and keep pointers to
 * them. A test starts the engine, plays the registrar with answerRegister(), lets the event loop
 * run in waitUntil() and then reads the engine's state or the shared log. REGISTER requests are
 * counted from 1 on each transport, and a stop shows up as one more REGISTER with "Expires" 0.
 */
#include "calling/session/call_session_bloc.h"
#include "calling/session/current_call_bloc.h"
#include "calling/web_rtc/sip_path_listener.h"
#include "calling/web_rtc/sip_web_rtc_api.h"
#include "calling/web_rtc/sip_web_rtc_end_listener.h"
#include "data/record/record_read_error.h"
#include "platform/fake_sip_transport.h"
#include "platform/guarded_zone.h"
#include "platform/sip/sip_transaction_layer.h"
#include "platform/sip/sip_user_agent.h"
#include "platform/state_storage.h"
#include "support/async.h"
#include "support/fake_media_session.h"

#include <gtest/gtest.h>

using namespace zara;
using namespace zara::calling;
using namespace zara::test;
using namespace std::chrono_literals;

namespace {

// The default is a usable account; tests pass an empty or blank WebSocket server to make it
// unusable. User name and authorization name differ so that a test can tell which one ends up in
// the SIP address.
nlohmann::json account(const QString &wsServer = QStringLiteral("wss://pbx.example:8443/ws"))
{
    return {{"sip_server", "pbx.example"},
            {"ws_server", wsServer.toStdString()},
            {"auth_username", "1001-auth"},
            {"call_to_alias", ""},
            {"username", "1001"},
            {"password", "s3cret"},
            {"alias", "Lan"},
            {"protocol", "wss"},
            {"sip_port", 0},
            {"voxenta_company_code", ""}};
}

// The path's listener as the engine sees it: attaches itself, records what it hears, and can
// restart the path from its own report the way the call-flow listener does after a failed
// registration.
struct PathListener : SipPathListener
{
    PathListener(SipUserAgent &agent, QStringList &log)
        : agent(&agent)
        , log(log)
    {
        agent.addListener(this);
        // Taken at construction, because later the agent would be running anyway: it proves that
        // the engine makes the listener after the start and not before.
        wasRunning = agent.isRunning();
    }
    // Logged apart from "disposed", since detaching and deletion are two events: the engine owns
    // the object and may keep it long after dispose().
    ~PathListener() override { log.append(QStringLiteral("destroyed")); }
    // May be called again: the agent pointer is cleared, so a second call adds a log entry but
    // does not touch the agent, which may be gone by then.
    void dispose() override
    {
        log.append(QStringLiteral("disposed"));
        if (agent)
            agent->removeListener(this);
        agent = nullptr;
    }
    void registrationStateChanged(SipRegistrationState state) override
    {
        log.append(toText(state));
        // Runs last because the hook may dispose this listener and start the path again; nothing
        // here reads a member after it returns.
        if (onRegistration)
            onRegistration(state);
    }
    void transportStateChanged(SipTransportState state) override { log.append(toText(state)); }

    SipUserAgent *agent;
    // Refers to the fixture's list, so entries survive the listener and "destroyed" can still be
    // read after its deletion.
    QStringList &log;
    bool wasRunning = false;
    std::function<void(SipRegistrationState)> onRegistration;
};

class SipWebRTCApiTest : public ::testing::Test
{
protected:
    // The stored account has to be in place before init() or end(), which read it from the
    // "PreloadsBloc" entry.
    SipWebRTCApiTest()
    {
        storage.write(QStringLiteral("PreloadsBloc"), {{"sip", account()}, {"presets", {}}});
    }

    std::unique_ptr<SipUserAgent> makeAgent()
    {
        // Counts agents, while startedWith grows each time an agent asks for a transport. One
        // agent with two entries therefore means that it was started again and not replaced.
        ++agentsMade;
        return std::make_unique<SipUserAgent>(fakeMediaFactory(media),
                                              [this](const SipUserAgentSettings &s) {
                                                  auto t = std::make_unique<FakeSipTransport>();
                                                  // Read when the transport is made, so
                                                  // refuseConnections has to be set before the agent
                                                  // starts.
                                                  t->refuse = refuseConnections;
                                                  transports.append(t.get());
                                                  startedWith.append(s);
                                                  return t;
                                              });
    }

    // A null store means the fixture's own storage, so a second flag is needed to build an engine
    // that has no storage at all.
    std::unique_ptr<SipWebRTCApi> api(StateStorage *store = nullptr, bool withStore = true)
    {
        return std::make_unique<SipWebRTCApi>(
            withStore ? (store ? store : &storage) : nullptr, [this] { return makeAgent(); },
            [this](SipUserAgent &agent) {
                auto l = std::make_unique<PathListener>(agent, log);
                // A plain pointer: the engine owns the listener, so an entry is valid only until
                // the engine lets that listener go. onListener runs before the engine receives the
                // object, so a hook set there misses no report.
                listeners.append(l.get());
                if (onListener)
                    onListener(*l);
                return l;
            },
            timing, &session);
    }

    // Looks at requests only; the responses the agent sends are in the same list.
    static int count(const FakeSipTransport *t, const QByteArray &method)
    {
        return std::count_if(t->sentMessages.begin(), t->sentMessages.end(),
                             [&](const auto &m) { return m.isRequest() && m.method() == method; });
    }
    // Plays the registrar on `t`: answers the `n`-th REGISTER with `status`.
    static SipMessage answerRegister(FakeSipTransport *t, int n, int status = 200)
    {
        // Waits for at least n requests but then answers the newest one, so n should be the number
        // of the latest REGISTER expected, not an older one.
        EXPECT_TRUE(waitUntil([&] { return count(t, "REGISTER") >= n; }));
        // After a timeout there may be no request; the empty message lets the failed expectation
        // be reported instead of reading an optional without a value.
        const SipMessage request = t->lastRequest("REGISTER").value_or(SipMessage());
        SipMessage response = SipTransactionLayer::responseTo(
            request, status, status == 200 ? "OK" : "Forbidden", "srv");
        // A successful answer repeats the Contact with the lifetime that was asked for. For an
        // unregistration that is ";expires=0", so the same helper serves both directions.
        if (status == 200)
            response.addHeader("Contact",
                               request.header("Contact") + ";expires=" + request.header("Expires"));
        t->deliver(response);
        return request;
    }
    static SipMessage incomingInvite(const QByteArray &callId)
    {
        // A complete INVITE from the far end. The Call-ID is also put into the Via branch, after
        // the "z9hG4bK" prefix that SIP requires, so calls with different ids are separate
        // transactions.
        SipMessage m = SipMessage::request("INVITE", "sip:1001@x.invalid;transport=ws");
        m.addHeader("Via", "SIP/2.0/WSS 127.0.0.1:8443;branch=z9hG4bK" + callId);
        m.addHeader("From", "<sip:0912345678@pbx.example>;tag=far");
        m.addHeader("To", "<sip:1001@pbx.example>");
        m.addHeader("Call-ID", callId);
        m.addHeader("CSeq", "1 INVITE");
        m.addHeader("Contact", "<sip:0912345678@127.0.0.1:5070>");
        m.setBody(FakeMediaSession::sdp(SipMediaDirection::sendrecv), "application/sdp");
        return m;
    }

    MemoryStateStorage storage;
    // The session hangs up the call that reaches the end agent.
    CurrentCallBloc currentCall;
    // Built on currentCall and therefore declared after it; members are destroyed in reverse
    // order, so the session goes first.
    CallSessionBloc session{currentCall, {}};
    // Short times, so that the idle and lifetime tests end quickly. A test that needs others
    // changes them before it calls api().
    SipWebRTCApi::Timing timing{50ms, 400ms};
    std::shared_ptr<FakeMediaLog> media = std::make_shared<FakeMediaLog>();
    // QPointer turns null when the transport is deleted. The tests use this to see that an agent
    // whose pointer the engine has already dropped is really gone.
    QList<QPointer<FakeSipTransport>> transports;
    QList<SipUserAgentSettings> startedWith;
    QList<PathListener *> listeners;
    std::function<void(PathListener &)> onListener;
    QStringList log;
    int agentsMade = 0;
    bool refuseConnections = false;
};

} // namespace

TEST_F(SipWebRTCApiTest, initStartsTheMainAgentWithTheStoredAccountThenMakesTheListener)
{
    auto engine = api();
    // Completes before the registrar has answered: the start waits for the agent to run, not for
    // the registration.
    await(engine->init());
    ASSERT_TRUE(engine->mainAgent());
    ASSERT_EQ(startedWith.size(), 1);
    const SipUserAgentSettings &s = startedWith.first();
    EXPECT_EQ(s.webSocketUrl, QUrl(QStringLiteral("wss://pbx.example:8443/ws")));
    // Made from the user name and the SIP server; the stored port 0 adds no port. The
    // authorization name goes into a field of its own.
    EXPECT_EQ(s.sipUri, QStringLiteral("sip:1001@pbx.example"));
    EXPECT_EQ(s.authorizationUser, QStringLiteral("1001-auth"));
    EXPECT_EQ(s.password, QStringLiteral("s3cret"));
    EXPECT_EQ(s.registerExpires, 600);
    EXPECT_TRUE(s.extraAuthorities.isEmpty()); // only the system's authorities for the product
    ASSERT_EQ(listeners.size(), 1);
    // The start was already complete when the listener was made, and it still hears the
    // connection, as the log below shows.
    EXPECT_TRUE(listeners.first()->wasRunning);

    // The listener comes in once the start has completed and hears the rest.
    answerRegister(transports.first(), 1);
    ASSERT_TRUE(waitUntil([&] { return engine->isRegistered(); }));
    EXPECT_TRUE(engine->isConnected());
    EXPECT_EQ(log, QStringList({"TransportState.connected", "RegistrationState.registered"}));
}

TEST_F(SipWebRTCApiTest, storedStateWithoutAUsableAccountStartsNothing)
{
    // A missing entry, a missing field and an empty object all count as "no account", and so does
    // a server made of blanks. None of them is an error, unlike the malformed states in the next
    // test.
    const struct
    {
        const char *name;
        std::optional<nlohmann::json> entry;
    } cases[] = {
        {"no entry", std::nullopt},
        {"no sip field", nlohmann::json{{"presets", nlohmann::json::array()}}},
        {"empty sip object", nlohmann::json{{"sip", nlohmann::json::object()}}},
        {"empty WebSocket server", nlohmann::json{{"sip", account(QString())}}},
        {"blank WebSocket server", nlohmann::json{{"sip", account(QStringLiteral("  "))}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        MemoryStateStorage store;
        if (c.entry)
            store.write(QStringLiteral("PreloadsBloc"), *c.entry);
        auto engine = api(&store);
        await(engine->init());
        EXPECT_EQ(engine->mainAgent(), nullptr);
        EXPECT_EQ(engine->listener(), nullptr);
        EXPECT_FALSE(engine->isConnected());
        await(engine->end());
        EXPECT_EQ(engine->endAgent(), nullptr);
    }
    // Checked after all rows: the agent factory was not even called, neither by init() nor by
    // end().
    EXPECT_EQ(agentsMade, 0);
}

TEST_F(SipWebRTCApiTest, unreadableStateFailsInitAndEnd)
{
    // No storage at all throws, whereas a storage without the entry is just an engine with nothing
    // to start.
    auto withoutStore = api(nullptr, false);
    EXPECT_THROW(await(withoutStore->init()), StateStorageNotFound);
    EXPECT_THROW(await(withoutStore->end()), StateStorageNotFound);

    // The field is there but has the wrong form: a list, a text, and an object whose server is a
    // number. These must fail as read errors and not pass for a missing account.
    for (const nlohmann::json &sip :
         {nlohmann::json::array(), nlohmann::json("x"), nlohmann::json{{"ws_server", 5}}}) {
        SCOPED_TRACE(sip.dump());
        MemoryStateStorage store;
        store.write(QStringLiteral("PreloadsBloc"), {{"sip", sip}});
        auto engine = api(&store);
        EXPECT_THROW(await(engine->init()), RecordReadError);
        EXPECT_EQ(engine->mainAgent(), nullptr);
    }
    EXPECT_EQ(agentsMade, 0);
}

TEST_F(SipWebRTCApiTest, anAccountLosingItsWebSocketServerStopsTheRunningAgent)
{
    auto engine = api();
    await(engine->init());
    answerRegister(transports.first(), 1);
    ASSERT_TRUE(waitUntil([&] { return engine->isRegistered(); }));
    // Replaces the entry under a running, registered agent. The next init() must take this as an
    // order to stop.
    storage.write(QStringLiteral("PreloadsBloc"), {{"sip", account(QString())}});
    // Not awaited yet: stopping sends a second REGISTER that the test itself has to answer.
    // Awaiting first would leave nobody to play the registrar.
    auto reinit = engine->init();
    answerRegister(transports.first(), 2); // the unregistration
    await(std::move(reinit));
    EXPECT_FALSE(engine->isConnected());
    EXPECT_FALSE(engine->isRegistered());
    // The transport was closed by the engine's own stop, and the unchanged count of starts below
    // shows that no new one followed.
    EXPECT_EQ(transports.first()->explicitCloses, 1);
    EXPECT_EQ(startedWith.size(), 1);
}

TEST_F(SipWebRTCApiTest, restartFromTheListenersOwnReportReusesTheAgent)
{
    // The registration is refused; the listener disposes itself and starts the path again from
    // inside its report, as the call-flow listener does.
    int restarts = 0;
    // Filled in after the engine exists. The hook captures the variable by reference, so it sees
    // the value set later.
    SipWebRTCApi *engineRef = nullptr;
    onListener = [&](PathListener &l) {
        l.onRegistration = [&, self = &l](SipRegistrationState state) {
            // The counter is touched only for a failed registration, because "||" stops at the
            // first true part. The path is thus restarted once, and a second failure would not
            // loop.
            if (state != SipRegistrationState::registrationFailed || restarts++ > 0)
                return;
            // The old listener has to leave the agent first: the restart uses the same agent, and
            // both listeners would otherwise hear it.
            self->dispose();
            // Started without waiting, since this code runs inside the agent's own report and that
            // has to return first.
            spawn([&] { return engineRef->init(); });
        };
    };
    auto engine = api();
    engineRef = engine.get();
    await(engine->init());
    SipUserAgent *agent = engine->mainAgent();
    answerRegister(transports.first(), 1, 403);
    ASSERT_TRUE(waitUntil([&] { return listeners.size() == 2; }));
    EXPECT_EQ(engine->mainAgent(), agent);
    EXPECT_EQ(agentsMade, 1);
    EXPECT_EQ(startedWith.size(), 2);
    EXPECT_EQ(engine->listener(), listeners.last());
    // The old listener outlives its own report and is let go afterwards.
    ASSERT_TRUE(waitUntil([&] { return log.contains(QStringLiteral("destroyed")); }));
    // The second start made a new transport, so its REGISTER requests are counted from 1 again.
    answerRegister(transports.last(), 1);
    ASSERT_TRUE(waitUntil([&] { return engine->isRegistered(); }));
}

TEST_F(SipWebRTCApiTest, disposeDisposesTheListenerThenStopsAndForgetsTheAgent)
{
    auto idle = api();
    idle->dispose(); // nothing to dispose
    EXPECT_EQ(idle->mainAgent(), nullptr);

    auto engine = api();
    await(engine->init());
    answerRegister(transports.first(), 1);
    ASSERT_TRUE(waitUntil([&] { return engine->isRegistered(); }));
    // Returns at once: the engine forgets the agent, while the agent itself lives on until its
    // unregistration is answered.
    engine->dispose();
    EXPECT_EQ(engine->mainAgent(), nullptr);
    EXPECT_FALSE(engine->isConnected());
    // Still the last entry because the listener was detached before the agent stopped, so it hears
    // nothing of the shutdown.
    EXPECT_EQ(log.last(), QStringLiteral("disposed"));
    EXPECT_NE(engine->listener(), nullptr); // kept until the next start replaces it
    const SipMessage unregister = answerRegister(transports.first(), 2);
    EXPECT_EQ(unregister.header("Expires"), "0");
    // Holds only after the answer above has been delivered; the transport is deleted together with
    // its agent.
    ASSERT_TRUE(waitUntil([&] { return transports.first().isNull(); })); // agent deleted
}

TEST_F(SipWebRTCApiTest, reRegisterUnregistersThenRegistersTheMainAgentOnly)
{
    auto engine = api();
    engine->reRegister(); // no main agent yet: nothing
    await(engine->init());
    FakeSipTransport *t = transports.first();
    answerRegister(t, 1);
    ASSERT_TRUE(waitUntil([&] { return engine->isRegistered(); }));
    engine->reRegister();
    // The count runs on over the same transport: 1 is the start, 2 the unregistration with
    // "Expires" 0, and 3 the new registration with a lifetime above it.
    EXPECT_EQ(answerRegister(t, 2).header("Expires"), "0");
    const SipMessage again = answerRegister(t, 3);
    EXPECT_NE(again.header("Expires"), "0");
    ASSERT_TRUE(waitUntil([&] { return engine->isRegistered(); }));
    EXPECT_EQ(agentsMade, 1);
}

TEST_F(SipWebRTCApiTest, endDoesNothingWhileTheMainAgentIsRegistered)
{
    auto engine = api();
    await(engine->init());
    answerRegister(transports.first(), 1);
    ASSERT_TRUE(waitUntil([&] { return engine->isRegistered(); }));
    // A registered main agent can take the call itself, so end() makes neither a second agent nor
    // a listener.
    await(engine->end());
    EXPECT_EQ(engine->endAgent(), nullptr);
    EXPECT_EQ(engine->endListener(), nullptr);
    EXPECT_EQ(agentsMade, 1);
}

TEST_F(SipWebRTCApiTest, endWithoutAccountMakesAListenerAttachedToNothing)
{
    MemoryStateStorage empty;
    auto engine = api(&empty);
    await(engine->end());
    EXPECT_EQ(engine->endAgent(), nullptr);
    // The listener is made whether or not there is an agent, so a caller must not take it as a
    // sign that end() has started something.
    EXPECT_NE(engine->endListener(), nullptr);
    EXPECT_EQ(agentsMade, 0);
}

TEST_F(SipWebRTCApiTest, endAgentRegisteredWithoutCallStopsAfterTheIdleTime)
{
    auto engine = api();
    await(engine->end());
    // Set as soon as end() has completed, before the registration; the registrar's answer comes
    // two lines further on.
    ASSERT_NE(engine->endAgent(), nullptr);
    EXPECT_EQ(startedWith.first().sipUri, QStringLiteral("sip:1001@pbx.example"));
    answerRegister(transports.first(), 1);
    ASSERT_TRUE(waitUntil([&] { return engine->endAgent()->isRegistered(); }));
    // 20 ms is shorter than both times in timing, so the agent must still be there: being
    // registered is not a reason to stop.
    spin(20);
    ASSERT_NE(engine->endAgent(), nullptr); // waits for the call first
    // The engine drops its pointer first. The unregistration and the deletion follow, so they are
    // checked on the transport.
    ASSERT_TRUE(waitUntil([&] { return engine->endAgent() == nullptr; }));
    const SipMessage unregister = answerRegister(transports.first(), 2);
    EXPECT_EQ(unregister.header("Expires"), "0");
    ASSERT_TRUE(waitUntil([&] { return transports.first().isNull(); }));
}

TEST_F(SipWebRTCApiTest, rejectedCallReachingTheEndAgentIsRefusedAndTheAgentStops)
{
    // Set before api() so that the engine gets it. With the idle time out of the way, the agent's
    // early end can be put down to the call.
    timing.endIdle = 10s; // only the call ends it
    auto engine = api();
    await(engine->end());
    FakeSipTransport *t = transports.first();
    answerRegister(t, 1);
    ASSERT_TRUE(waitUntil([&] { return engine->endAgent()->isRegistered(); }));
    t->deliver(incomingInvite("rejected-1"));
    // 486 is SIP's "Busy Here", which tells the caller that the call is refused. The Call-ID check
    // ties the answer to this very INVITE.
    ASSERT_TRUE(waitUntil([&] { return t->lastResponse(486).has_value(); }));
    EXPECT_EQ(t->lastResponse(486)->callId(), "rejected-1");
    ASSERT_TRUE(waitUntil([&] { return engine->endAgent() == nullptr; }));
    // The second REGISTER is the unregistration; without an answer to it the agent would not be
    // deleted promptly.
    answerRegister(t, 2);
    ASSERT_TRUE(waitUntil([&] { return transports.first().isNull(); }));
}

TEST_F(SipWebRTCApiTest, endAgentThatNeverRegistersIsStoppedAtItsLifetimeCap)
{
    refuseConnections = true;
    auto engine = api();
    // Completes although the connection is refused, and the agent stays. With no registration to
    // start the idle time, only the cap can remove it.
    await(engine->end());
    ASSERT_NE(engine->endAgent(), nullptr);
    // A later end reuses it and does not extend its life.
    await(engine->end());
    EXPECT_EQ(agentsMade, 1);
    ASSERT_TRUE(waitUntil([&] { return engine->endAgent() == nullptr; }, 5000));
    // Looks at the newest transport, since an agent can ask for more than one. Nothing was
    // registered, so there is no unregistration to answer before the deletion.
    ASSERT_TRUE(waitUntil([&] { return transports.last().isNull(); })); // agent deleted
}
