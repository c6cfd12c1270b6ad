// Live "CALL" events through a real MQTT broker reach the call screen the way the shell hands
// them on: only the signed-in user's event about this call's number reloads the summary.
#include "calling/call_log/call_log_model.h"
#include "calling/customer/calling_repository_imp.h"
#include "calling/screens/web_rtc_call_processing.h"
#include "calling/session/call_session_bloc.h"
#include "calling/session/current_call_bloc.h"
#include "platform/fake_sip_transport.h"
#include "platform/http/http_client.h"
#include "platform/mqtt/mqtt_client.h"
#include "platform/mqtt/mqtt_connect_options.h"
#include "platform/mqtt/mqtt_received_message.h"
#include "platform/sip/sip_ua_call.h"
#include "platform/sip/sip_user_agent.h"
#include "platform/sip/sip_user_agent_listener.h"
#include "support/async.h"
#include "support/broker_process.h"
#include "support/fake_backend.h"
#include "support/fake_media_session.h"

#include <gtest/gtest.h>

using namespace zara;
using namespace zara::calling;
using namespace zara::test;
using nlohmann::json;

namespace {

// Keeps the latest call the agent reports, which the test then hands to the screen.
struct RealtimeCallRecorder : SipUserAgentListener
{
    void callStateChanged(const std::shared_ptr<SipUaCall> &c, CallSipState) override { call = c; }
    std::shared_ptr<SipUaCall> call;
};

MqttConnectOptions realtimeOptions(const BrokerProcess &broker, const QString &clientId)
{
    MqttConnectOptions o;
    o.url = QUrl(QStringLiteral("wss://127.0.0.1:%1").arg(broker.port()));
    // Each connection needs its own id, because an MQTT broker drops an existing client when
    // another connects with the same one.
    o.clientId = clientId;
    o.username = broker.options().user;
    o.password = broker.options().password;
    return o;
}

} // namespace

// Follows an event from a publishing client through the broker to a subscribed client, into the
// screen, and on to the backend as a phone look-up. An event for user 7 must cause no request; the
// same event for user 42 must cause one, which shows that the first was ignored because of its
// user and not because the path was broken.
TEST(CallScreenRealtime, callEventOfAnotherUserChangesNothing)
{
    BrokerProcess broker;
    ASSERT_TRUE(broker.start()) << broker.error().toStdString();
    FakeBackend backend;
    // Gives the phone look-up an empty object as its answer; the test watches the requests and not
    // their content.
    backend.on("GET", "/apiv2/v2/ob-campaign/get-phonestock", FakeResponse::json(json::object()));

    auto media = std::make_shared<FakeMediaLog>();
    QPointer<FakeSipTransport> transport;
    // Declared before the agent: it hears the agent's reports until the agent has gone.
    RealtimeCallRecorder recorder;
    SipUserAgent agent(fakeMediaFactory(media), [&](const SipUserAgentSettings &) {
        auto t = std::make_unique<FakeSipTransport>();
        transport = t.get();
        return t;
    });
    agent.addListener(&recorder);
    SipUserAgentSettings s;
    s.webSocketUrl = QUrl(QStringLiteral("wss://pbx.example/ws"));
    s.sipUri = QStringLiteral("sip:1001@pbx.example");
    await(agent.start(s));
    ASSERT_TRUE(waitUntil([&] { return transport && transport->isOpen(); }));
    SipMessage invite = SipMessage::request("INVITE", "sip:1001@x.invalid;transport=ws");
    invite.addHeader("Via", "SIP/2.0/WSS 127.0.0.1:8443;branch=z9hG4bKrt");
    // The caller's number is the one the published events carry, so the user id is the only thing
    // that differs between the ignored and the accepted event.
    invite.addHeader("From", "<sip:0912345678@pbx.example>;tag=far");
    invite.addHeader("To", "<sip:1001@pbx.example>");
    invite.addHeader("Call-ID", "realtime");
    invite.addHeader("CSeq", "1 INVITE");
    invite.addHeader("Contact", "<sip:0912345678@127.0.0.1:5070>");
    invite.setBody(FakeMediaSession::sdp(SipMediaDirection::sendrecv), "application/sdp");
    transport->deliver(invite);
    ASSERT_TRUE(waitUntil([&] { return recorder.call != nullptr; }));

    CallSessionDeps deps;
    // Decides which events count: userId 42 matches, 7 does not.
    deps.signedInUserId = [] { return std::optional<qint64>(42); };
    // Builds a real repository over a real HTTP client that trusts the fake backend's certificate,
    // so a reload shows up as an actual request.
    deps.repository = [&]() -> std::shared_ptr<CallingRepository> {
        HttpClientOptions options;
        options.caCertificates = backend.caCertificates();
        return std::make_shared<CallingRepositoryImp>(std::make_shared<HttpClient>(options), [&] {
            return std::optional<QString>(backend.address());
        });
    };
    CurrentCallBloc currentCall;
    CallSessionBloc session(currentCall, deps);
    session.follow(&agent);
    WebRtcCallProcessingPorts ports;
    ports.failureToast = [](const QString &) {};
    WebRtcCallProcessing screen(recorder.call, session, ports);
    // Opening the screen causes a look-up of its own. It is awaited and then cleared, so that
    // requests seen later can only come from events.
    ASSERT_TRUE(backend.waitForRequests(1)); // the look-up when the screen opens
    backend.clearRequests();

    // The shell's part: every received CALL message, read, goes to the screen.
    MqttClient listener(broker.clientTls());
    QObject::connect(
        &listener, &MqttClient::messagesReceived, [&](const QList<MqttReceivedMessage> &messages) {
            for (const MqttReceivedMessage &m : messages)
                screen.onCallEvent(CallLogModel::fromJson(json::parse(m.payload.toStdString())));
        });
    ASSERT_TRUE(
        await(listener.connectToBroker(realtimeOptions(broker, QStringLiteral("agent42")))));
    listener.subscribe(QStringLiteral("zara/realtime/call"), 1);
    // Publishing before the broker has registered the subscription could lose the message, so the
    // test waits for the broker's own report of it.
    ASSERT_TRUE(broker.waitForEvent(QStringLiteral("subscribe")));
    MqttClient server(broker.clientTls());
    ASSERT_TRUE(await(server.connectToBroker(realtimeOptions(broker, QStringLiteral("server")))));

    int received = 0;
    // Connected after the handler that feeds the screen. Qt calls slots in the order of
    // connection, so once the count has risen the screen has already been given that message.
    QObject::connect(&listener, &MqttClient::messagesReceived,
                     [&](const QList<MqttReceivedMessage> &m) { received += int(m.size()); });
    const auto publish = [&](qint64 user) {
        // The nested braces become JSON objects because each inner pair starts with a string; the
        // phone number sits two levels down, under data and then data again.
        const json event = {
            {"eventName", "CALL"},
            {"userId", user},
            {"data",
             {{"object", "CALL"},
              {"data", {{"linkedId", "l1"}, {"callKey", "k1"}, {"phone", "0912345678"}}}}}};
        server.publish(QStringLiteral("zara/realtime/call"),
                       QByteArray::fromStdString(event.dump()));
    };
    publish(7);
    ASSERT_TRUE(waitUntil([&] { return received == 1; }));
    // The message has arrived by now, so this pause only gives an unwanted look-up time to reach
    // the backend.
    spin(300);
    EXPECT_TRUE(backend.requests().isEmpty());
    publish(42);
    ASSERT_TRUE(waitUntil([&] { return received == 2; }));
    EXPECT_TRUE(backend.waitForRequests(1));
    // The look-up sends the number without its leading zero: 0912345678 becomes 912345678.
    EXPECT_EQ(backend.lastRequest().rawQuery, QByteArray("phone=912345678"));
}
