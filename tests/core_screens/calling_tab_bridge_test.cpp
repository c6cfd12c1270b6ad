// The calling tab over the shell: "tab.Calling" makes the tab over the signed-in providers; a
// real-time call message through the real broker reloads both call lists for the signed-in
// user only; a call that the far end ends with BYE on a user agent (over the in-memory SIP
// transport, heard through the call session) reloads both lists 2 s later and resets the current
// call only when it still is that call.
#include "calling/contacts/contacts_bloc.h"
#include "calling/customer/calling_repository_imp.h"
#include "calling/my_calls/my_calls_bloc.h"
#include "calling/screens/calling_main.h"
#include "calling/session/call_session_bloc.h"
#include "calling/session/current_call_bloc.h"
#include "core/realtime/mqtt_bloc.h"
#include "core/screens/features/calling/calling_shell_bridge.h"
#include "core/screens/navigation/screen_registry.h"
#include "platform/http/http_client.h"
#include "platform/mqtt/mqtt_client.h"
#include "platform/provider_scope.h"
#include "platform/sip/sip_ua_call.h"
#include "platform/state_storage.h"
#include "support/async.h"
#include "support/broker_process.h"
#include "support/fake_backend.h"
#include "support/sip_test_calls.h"

#include <QElapsedTimer>
#include <gtest/gtest.h>

using namespace zara;
using namespace zara::test;
using nlohmann::json;

namespace {

// Runs the calling tab over a provider scope: first made by the screen registry, then fed call
// messages by a broker, then fed ends of calls over SIP. In the last two, the requests recorded by
// a fake backend show whether the lists reloaded, so start-up loads are awaited and cleared before
// anything is sent. This helper builds the scope's providers: T is named by the caller, while the
// lambda's type is deduced and wrapped in the std::function that Provider::of takes.
template <typename T, typename Make> Provider callingProvide(Make make)
{
    return Provider::of<T>(std::function<std::shared_ptr<T>(ProviderScope &)>(std::move(make)));
}

// Used both in the client's configuration and by the publisher; the two must agree.
const QString kCallingTopic = QStringLiteral("zara/calling");

// The shell's bridge for everything the broker reaches; the signed-in user is 42.
class SignedInShell final : public calling::CallingShell
{
public:
    // The bridge gets only the scope, so whatever it listens to has to be provided there.
    explicit SignedInShell(ProviderScope *scope)
        : m_bridge(scope)
    {
    }
    // The tests publish for 7 and for 42 to tell another user's call from this user's.
    qint64 signedInUserId() const override { return 42; }
    // Real-time calls, call ends and the reset go through the actual bridge, so these tests cover
    // it together with the tab; the remaining members are inert.
    void listenRealtimeCalls(QObject *context, std::function<void(qint64)> onCall) override
    {
        m_bridge.listenRealtimeCalls(context, std::move(onCall));
    }
    void listenCallEnds(QObject *context, std::function<void(QByteArray)> onEnd) override
    {
        m_bridge.listenCallEnds(context, std::move(onEnd));
    }
    void resetCurrentCall(const QByteArray &callId) override { m_bridge.resetCurrentCall(callId); }
    void loadContacts() override {}
    void showDialPad(QWidget *) override {}
    calling::MyCallCardPorts cardPorts() override { return {}; }
    calling::PhonebookPorts phonebookPorts() override { return {}; }
    QUrl webPageUrl() const override { return {}; }
    void openUrl(const QUrl &) override {}
    void goToInternalChat(int) override {}
    void changeTab(int) override {}
    void goToChat() override {}
    void openSocialConversation(QWidget *, int) override {}

private:
    CallingShellBridge m_bridge;
};

class CallingTabBridgeTest : public ::testing::Test
{
protected:
    // Only makes the object; start() is left to the one test that needs a broker. The derived
    // fixture below is a suite of its own and runs this pair again, so the pointer is reset on the
    // way out.
    static void SetUpTestSuite() { s_broker = new BrokerProcess; }
    static void TearDownTestSuite()
    {
        delete s_broker;
        s_broker = nullptr;
    }

    void SetUp() override
    {
        // The same answer serves both lists, as they differ only in the query.
        backend.on("GET", "/apiv2/user/sip-account/my-call",
                   FakeResponse::json({{"meta", {{"totalPage", 1}}},
                                       {"data", {{{"call_date", 5}}, {{"call_date", 4}}}}}));
        backend.on("GET", "/apiv2/v2/user/sip-account/contact",
                   FakeResponse::json({{"data", json::array()}}));
        HttpClientOptions options;
        // Lets the client accept the fake backend's TLS certificate.
        options.caCertificates = backend.caCertificates();
        auto repository = std::make_shared<calling::CallingRepositoryImp>(
            std::make_shared<HttpClient>(options),
            [this] { return std::optional<QString>(backend.address()); });
        // Fresh for each test and shared by the two list state machines, so nothing stored carries
        // over to the next test.
        auto storage = std::make_shared<MemoryStateStorage>();
        scope.add(callingProvide<calling::MyCallsBloc>([repository, storage](ProviderScope &) {
            return std::make_shared<calling::MyCallsBloc>(repository, storage);
        }));
        scope.add(callingProvide<calling::ContactsBloc>([repository, storage](ProviderScope &) {
            return std::make_shared<calling::ContactsBloc>(repository, storage);
        }));
        scope.add(callingProvide<calling::CurrentCallBloc>(
            [](ProviderScope &) { return std::make_shared<calling::CurrentCallBloc>(); }));
        // The parameter hides the fixture's member of the same name. Reading CurrentCallBloc
        // through it gives the session the instance that the tests read too, and since it is held
        // by reference, the scope must keep it alive.
        scope.add(callingProvide<calling::CallSessionBloc>([](ProviderScope &scope) {
            return std::make_shared<calling::CallSessionBloc>(
                *scope.read<calling::CurrentCallBloc>(), calling::CallSessionDeps{});
        }));
        scope.attachTo(&window);
    }

    // The calling page over the scope, once its start-up loads have been answered.
    std::unique_ptr<calling::CallingMain> openTab(std::shared_ptr<calling::CallingShell> shell)
    {
        // Held here so that the wait below can poll the state machine the tab works on.
        auto calls = scope.read<calling::MyCallsBloc>();
        auto tab = std::make_unique<calling::CallingMain>(*scope.read<calling::ContactsBloc>(),
                                                          *calls, std::move(shell), &window);
        // One page field for each list, so both start-up loads must have been answered. EXPECT is
        // used because ASSERT cannot return from a function that has a result.
        EXPECT_TRUE(waitUntil(
            [&] { return calls->state().page == 1 && calls->state().missedCallPage == 1; }));
        // Requests are cleared only once the backend is quiet; a start-up request left over would
        // count towards the two that the tests wait for.
        EXPECT_TRUE(backend.waitUntilQuiet());
        backend.clearRequests();
        return tab;
    }

    // Destroyed in reverse order: the scope first, then the window, then the backend, whose
    // address the repository asks for through a callback.
    FakeBackend backend;
    QWidget window;
    ProviderScope scope;
    static inline BrokerProcess *s_broker = nullptr;
};

} // namespace

TEST_F(CallingTabBridgeTest, TheCallingTabRootIsRegistered)
{
    // The registry is process-wide, so it is emptied before and after to keep registrations from
    // leaking between tests.
    ScreenRegistry::global().clear();
    CallingShellBridge::registerScreens();
    QWidget *tab = ScreenRegistry::global().create(QStringLiteral("tab.Calling"), &window);
    ASSERT_TRUE(tab);
    // Makes the window the owner whichever parent the factory chose, so the raw pointer needs no
    // delete.
    tab->setParent(&window);
    EXPECT_EQ(tab->objectName(), QStringLiteral("Calling"));
    // The calling page is looked for repeatedly, as it need not exist when create() returns.
    EXPECT_TRUE(waitUntil([&] { return tab->findChild<calling::CallingMain *>() != nullptr; }));
    ScreenRegistry::global().clear();
}

TEST_F(CallingTabBridgeTest, OwnCallMessagesReloadBothListsOthersNothing)
{
    ASSERT_TRUE(s_broker->start()) << s_broker->error().toStdString();
    MQTTBloc::Timing timing;
    timing.acknowledgeTimeoutMs = 1000;
    // Provided in the scope and not built aside, because that is where the shell's bridge can find
    // it.
    scope.add(callingProvide<MQTTBloc>([timing](ProviderScope &) {
        return std::make_shared<MQTTBloc>([] { return QStringLiteral("agent42"); },
                                          s_broker->clientTls(), timing);
    }));
    auto realtime = scope.read<MQTTBloc>();
    MqttModel model;
    model.success = true;
    model.data.server = QStringLiteral("127.0.0.1");
    model.data.servicePort = QString::number(s_broker->port());
    model.data.username = s_broker->options().user;
    model.data.password = s_broker->options().password;
    model.data.topic = kCallingTopic;
    realtime->add(MQTTConnect{model});
    // Connected before the tab opens and anything is published, so that no message is sent while
    // nobody listens.
    ASSERT_TRUE(
        waitUntil([&] { return std::holds_alternative<MQTTConnected>(realtime->state()); }));

    const auto tab = openTab(std::make_shared<SignedInShell>(&scope));

    MqttClient publisher(s_broker->clientTls());
    MqttConnectOptions o;
    o.url = QUrl(QStringLiteral("wss://127.0.0.1:%1").arg(s_broker->port()));
    o.clientId = QStringLiteral("backend");
    o.username = s_broker->options().user;
    o.password = s_broker->options().password;
    ASSERT_TRUE(await(publisher.connectToBroker(o)));
    // The user id is spliced in as a bare number: callFor(7) yields `"userId":7`.
    const auto callFor = [](int userId) {
        return QByteArray(R"({"eventName":"call_log","message":"m","userId":)") +
               QByteArray::number(userId) +
               R"(,"data":{"action":"missed","object":"CALL","data":{"linkedId":"l"}}})";
    };
    // The foreign call goes first, while the request log is still empty. Seeing MQTTMessageCall
    // proves that it arrived, so the silence checked next is not that of an undelivered message.
    publisher.publish(kCallingTopic, callFor(7));
    ASSERT_TRUE(
        waitUntil([&] { return std::holds_alternative<MQTTMessageCall>(realtime->state()); }));
    // Gives a wrong reload time to reach the backend before the log is checked.
    spin(300);
    EXPECT_TRUE(backend.requests().isEmpty()) << "another user's call:\n"
                                              << backend.describeRequests().toStdString();

    publisher.publish(kCallingTopic, callFor(42));
    ASSERT_TRUE(backend.waitForRequests(2));
    // Sorted, because the two requests may arrive in either order; "false" sorts before "true".
    EXPECT_EQ(backend.sortedQueries(),
              (std::vector<QByteArray>{"page=1&missed=false", "page=1&missed=true"}))
        << "both lists load again, at once";
    s_broker->stop();
}

namespace {

// The far end's BYE for the call that our 200 answered.
SipMessage callingByeFor(const SipMessage &ok)
{
    // From and To are copied unswapped: the far end placed the call, so it is the From side of its
    // own BYE as well. Together with the Call-ID they match the BYE to the dialog.
    SipMessage bye = SipMessage::request("BYE", "sip:1001@127.0.0.1");
    // The branch is built from the Call-ID, so each call's BYE is a separate transaction; "call-a"
    // ends it in "byecall-a".
    bye.addHeader("Via", "SIP/2.0/WSS 127.0.0.1:8443;branch=z9hG4bKbye" + ok.header("Call-ID"));
    bye.addHeader("From", ok.header("From"));
    bye.addHeader("To", ok.header("To"));
    bye.addHeader("Call-ID", ok.header("Call-ID"));
    bye.addHeader("CSeq", "2 BYE");
    return bye;
}

// Joins the tab's scope and backend with a SIP user agent whose far end is played by the test. The
// broker made for this suite is never started, as the calls' ends do not pass through it.
class CallingTabCallEndTest : public CallingTabBridgeTest, public SipAgentBed
{
protected:
    // Rings, answers and acknowledges a call from the far end; it becomes the current call.
    std::shared_ptr<SipUaCall> talk(const QByteArray &callId)
    {
        auto call = ring(callId, "0912345678");
        EXPECT_TRUE(call);
        // EXPECT does not stop the function, so a missing call leaves here as null and the test's
        // own ASSERT ends it.
        if (!call)
            return nullptr;
        // Not awaited: the far end's acknowledgement only comes with the next step.
        auto answering = call->answer();
        EXPECT_TRUE(acknowledge());
        EXPECT_TRUE(waitUntil([&] { return call->isEstablished(); }));
        scope.read<calling::CurrentCallBloc>()->add(calling::CurrentCallLoad{call, {}, {}});
        // The load is an event, so the call counts as current only once the state shows it.
        EXPECT_TRUE(waitUntil([&] { return current() == call; }));
        return call;
    }

    // Null when the state is anything but CallLoaded, which is how the tests recognise a reset.
    std::shared_ptr<SipUaCall> current()
    {
        const auto *loaded =
            std::get_if<calling::CallLoaded>(&scope.read<calling::CurrentCallBloc>()->state());
        return loaded ? loaded->webRtcCall : nullptr;
    }
};

} // namespace

TEST_F(CallingTabCallEndTest, AByeReloadsBothListsTwoSecondsLaterAndKeepsANewerCall)
{
    // The agent starts after the tab: the session follows it once it is there, and the tab
    // hears its calls' ends through the session.
    const auto tab = openTab(std::make_shared<SignedInShell>(&scope));
    scope.read<calling::CallSessionBloc>()->follow(&agent);
    auto first = talk("call-a");
    ASSERT_TRUE(first);
    // Taken while call-a's 200 is the latest; answering call-b later sends another.
    const SipMessage ok = *transport->lastResponse(200);
    // Started before the BYE is delivered, so the measured time cannot come out shorter than the
    // real delay.
    QElapsedTimer clock;
    clock.start();
    transport->deliver(callingByeFor(ok));
    ASSERT_TRUE(waitUntil([&] { return first->isFinished(); }));

    // A call placed before the 2 s are up is the current call when they are.
    auto second = talk("call-b");
    ASSERT_TRUE(second);
    ASSERT_TRUE(backend.waitForRequests(2));
    // The 50 ms allow for a timer that fires a little early; a reload made at once would still
    // fail.
    EXPECT_GE(clock.elapsed(), calling::CallingMain::afterCallMs - 50);
    EXPECT_EQ(backend.sortedQueries(),
              (std::vector<QByteArray>{"page=1&missed=false", "page=1&missed=true"}));
    // Time for a wrong reset to show, since the requests may be seen before the state changes.
    spin(200);
    EXPECT_EQ(current(), second) << "the newer call keeps its CallLoaded";

    // Its own end resets it.
    ASSERT_TRUE(backend.waitUntilAnswered());
    backend.clearRequests();
    // The latest 200 now belongs to call-b, so this BYE ends the call that is still current.
    transport->deliver(callingByeFor(*transport->lastResponse(200)));
    // The limit of 4000 ms leaves room for the 2 s delay that precedes the reload.
    ASSERT_TRUE(backend.waitForRequests(2, 4000));
    EXPECT_TRUE(waitUntil([&] { return current() == nullptr; }));
}
