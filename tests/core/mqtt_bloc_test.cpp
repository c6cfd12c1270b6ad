/*
 * Drives an MQTTBloc against a real broker process and checks the states it publishes, the events
 * the broker logs and the debug lines written meanwhile. The fixture shares one broker between the
 * tests and gives each test a fresh recorder, event log and line list. A test gets a bloc from
 * makeBloc(), adds events to it, then waits for a state or broker event before checking the
 * record. Those waits matter because results arrive asynchronously: a check made straight after
 * add() could run too early. The cases cover connecting, message kinds, lost connections, unusable
 * settings, back-off, replacing a client and disconnecting.
 */
#include "core/realtime/mqtt_bloc.h"
#include "platform/mqtt/mqtt_client.h"
#include "support/async.h"
#include "support/broker_process.h"
#include "support/state_recorder.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

using namespace zara;
using zara::test::await;
using zara::test::BrokerProcess;
using zara::test::StateRecorder;
using zara::test::waitUntil;

namespace {

const QString kTopic = QStringLiteral("zara/realtime/agent");
const QString kUser = QStringLiteral("an.nguyen");
// Tests look for this exact line after an established connection ends, whether by request or by a
// drop, and check that it is absent when there was no connection to end.
const QString kDropped = QStringLiteral("[MQTT] Đã bị ngắt kết nối");

// Debug lines written while a test runs.
QStringList &debugLines()
{
    // A function-local static, because qInstallMessageHandler() takes a plain function pointer and
    // the handler therefore cannot carry a reference to the fixture.
    static QStringList lines;
    return lines;
}

// Stores debug messages only. While it is installed it replaces the previous handler, so warnings
// and other types are neither stored nor passed on.
void collectDebugLine(QtMsgType type, const QMessageLogContext &, const QString &text)
{
    if (type == QtDebugMsg)
        debugLines() << text;
}

// A well-formed CALL message, shared by the test of message kinds, which sends it twice to check
// that an equal state is not repeated, and the test of a replaced client.
const QByteArray kCall = R"({"eventName":"call_log","message":"Gọi nhỡ","userId":7,
    "data":{"action":"missed","object":"CALL","data":{"linkedId":"l","callKey":"k"}}})";

// One broker serves the suite; a test that stops it leaves it for SetUp to start again.
class MQTTBlocTest : public ::testing::Test
{
protected:
    // The broker object lives from here to TearDownTestSuite(); SetUp() is what starts its process
    // when it is not running.
    static void SetUpTestSuite() { s_broker = new BrokerProcess; }
    static void TearDownTestSuite()
    {
        delete s_broker;
        s_broker = nullptr;
    }

    void SetUp() override
    {
        // A failed ASSERT here skips the test body, but TearDown() still runs. m_previousHandler
        // is then null, which makes qInstallMessageHandler() restore Qt's default handler.
        if (!broker().isRunning())
            ASSERT_TRUE(broker().start()) << broker().error().toStdString();
        // The broker outlives each test, so its log is emptied to keep waitForEvent() and the
        // event counts from matching what an earlier test caused.
        broker().clearEvents();
        debugLines().clear();
        m_previousHandler = qInstallMessageHandler(collectDebugLine);
    }
    void TearDown() override { qInstallMessageHandler(m_previousHandler); }

    static BrokerProcess &broker() { return *s_broker; }

    // Builds a configuration that the running broker accepts. The port is read at call time and
    // turned into text, because servicePort is a string; the test of unusable settings relies on
    // that to pass in things that are not numbers.
    MqttModel model() const
    {
        MqttModel m;
        m.success = true;
        m.data.server = QStringLiteral("127.0.0.1");
        m.data.servicePort = QString::number(broker().port());
        m.data.username = broker().options().user;
        m.data.password = broker().options().password;
        m.data.topic = kTopic;
        return m;
    }

    // The recorder follows the bloc before the caller can add an event, so the first state is
    // recorded too. Several blocs made in one test write into the same record, which is why such
    // tests clear it between cases.
    std::unique_ptr<MQTTBloc> makeBloc(MQTTBloc::Timing timing = fastTiming())
    {
        auto bloc =
            std::make_unique<MQTTBloc>([]() { return kUser; }, broker().clientTls(), timing);
        m_recorder.follow(*bloc);
        return bloc;
    }

    // Short delays keep the tests quick. Fields not set here, such as stableConnectionMs, keep the
    // defaults of Timing.
    static MQTTBloc::Timing fastTiming()
    {
        MQTTBloc::Timing t;
        t.acknowledgeTimeoutMs = 1000;
        t.firstReconnectDelayMs = 50;
        t.maxReconnectDelayMs = 400;
        return t;
    }

    // A second client of the topic, as the backend would publish.
    std::unique_ptr<MqttClient> publisher(const QString &id = QStringLiteral("backend"))
    {
        auto client = std::make_unique<MqttClient>(broker().clientTls());
        MqttConnectOptions o;
        o.url = QUrl(QStringLiteral("wss://127.0.0.1:%1").arg(broker().port()));
        // The identifier must differ from those of the other connected clients: an MQTT broker
        // closes the existing connection when a second client arrives with the same one.
        o.clientId = id;
        o.username = broker().options().user;
        o.password = broker().options().password;
        // EXPECT rather than ASSERT, since a fatal assertion returns without a value and cannot be
        // used in a function that returns a client.
        EXPECT_TRUE(await(client->connectToBroker(o)));
        return client;
    }

    // Looks at the latest state only. A state that is already last satisfies it at once, and one
    // that is quickly followed by another may be missed; when the same kind is expected twice,
    // wait on countOf() or on a broker event instead.
    template <typename S> bool waitForState(int timeoutMs = 20000)
    {
        return waitUntil(
            [&]() {
                return !m_recorder.states.empty() &&
                       std::holds_alternative<S>(m_recorder.states.back());
            },
            timeoutMs);
    }

    // Counts over the whole record since it was last cleared, so it also finds states that later
    // ones have followed.
    template <typename S> std::size_t countOf() const
    {
        std::size_t n = 0;
        for (const MQTTState &s : m_recorder.states)
            n += std::holds_alternative<S>(s) ? 1 : 0;
        return n;
    }

    // Static because SetUpTestSuite() and TearDownTestSuite() run without a fixture object, while
    // every test gets a new one.
    static inline BrokerProcess *s_broker = nullptr;
    QtMessageHandler m_previousHandler = nullptr;
    StateRecorder<MQTTBloc> m_recorder;
};

} // namespace

TEST_F(MQTTBlocTest, ConnectsAsConfiguredAndTurnsEachKindIntoItsState)
{
    auto bloc = makeBloc();
    const MqttModel m = model();
    bloc->add(MQTTConnect{m});
    ASSERT_TRUE(waitForState<MQTTConnected>());
    // Fatal, because the next line reads states[0] and a connect has to give at least Connecting
    // and Connected.
    ASSERT_GE(m_recorder.states.size(), 2u);
    EXPECT_EQ(m_recorder.states[0], MQTTState(MQTTConnecting{m, true}));
    EXPECT_EQ(m_recorder.states.back(), MQTTState(MQTTConnected{m, true}));

    const auto seen = broker().waitForEvent(QStringLiteral("connect"));
    ASSERT_TRUE(seen);
    EXPECT_EQ(seen->value(QStringLiteral("clientId")).toString(),
              QStringLiteral("zara_client_") + kUser);
    EXPECT_EQ(seen->value(QStringLiteral("protocolVersion")).toInt(), 4);
    EXPECT_EQ(seen->value(QStringLiteral("keepalive")).toInt(), 20);
    EXPECT_TRUE(seen->value(QStringLiteral("clean")).toBool());
    EXPECT_EQ(seen->value(QStringLiteral("username")).toString(), m.data.username);
    EXPECT_EQ(seen->value(QStringLiteral("password")).toString(), m.data.password);
    // The will is what the broker publishes if this client vanishes without a DISCONNECT. Not
    // being retained, it does not reach clients that subscribe later.
    const QJsonObject will = seen->value(QStringLiteral("will")).toObject();
    EXPECT_EQ(will.value(QStringLiteral("topic")).toString(), kTopic);
    EXPECT_EQ(will.value(QStringLiteral("qos")).toInt(), 1);
    EXPECT_FALSE(will.value(QStringLiteral("retain")).toBool());
    // Waiting here also makes the publishing below reliable: a broker hands a message that is not
    // retained only to clients already subscribed.
    const auto subscribed = broker().waitForEvent(QStringLiteral("subscribe"));
    ASSERT_TRUE(subscribed);
    const QJsonObject subscription =
        subscribed->value(QStringLiteral("subscriptions")).toArray().at(0).toObject();
    EXPECT_EQ(subscription.value(QStringLiteral("topic")).toString(), kTopic);
    EXPECT_EQ(subscription.value(QStringLiteral("qos")).toInt(), 0);

    auto backend = publisher();
    // One payload for each kind, chosen by data.object. The CHAT payload carries its inner data as
    // a string that itself holds JSON, whereas INTERNAL_CHAT and CALL carry a plain object.
    const std::vector<QByteArray> messages = {
        R"({"eventName":"e","message":"m","userId":7,"data":{"action":"new","object":"CHAT",
            "data":"{\"conversation_id\":12,\"content\":\"Xin chào\"}"}})",
        R"({"eventName":"e","message":"m","type":"text","receivers":[7],"userId":3,
            "data":{"action":"new","object":"INTERNAL_CHAT",
                    "data":{"internal_chat_detail_id":5,"internal_chat_id":41,"content":"Chào"}}})",
        R"({"eventName":"transfer","userId":"7","data":{"action":"t","object":"CAMPAIGN"}})",
        kCall,
        kCall, // equal to the one before: no new state
    };
    // Drops the connection states so that index 0 to 3 in the record match the first four
    // messages.
    m_recorder.states.clear();
    for (const QByteArray &payload : messages)
        backend->publish(kTopic, payload);
    ASSERT_TRUE(waitUntil([&]() { return m_recorder.states.size() >= 4; }));
    // Leaves time for a wrong fifth state to arrive. Five messages were sent, but the second kCall
    // equals the current state, so exactly four states must remain.
    zara::test::spin(200);
    ASSERT_EQ(m_recorder.states.size(), 4u);
    EXPECT_TRUE(std::holds_alternative<MQTTMessageSocialChat>(m_recorder.states[0]));
    EXPECT_TRUE(std::holds_alternative<MQTTMessageInternalChat>(m_recorder.states[1]));
    EXPECT_TRUE(std::holds_alternative<MQTTMessageCampaign>(m_recorder.states[2]));
    ASSERT_TRUE(std::holds_alternative<MQTTMessageCall>(m_recorder.states[3]));
    const auto &call = std::get<MQTTMessageCall>(m_recorder.states[3]);
    EXPECT_EQ(call.topic, kTopic);
    EXPECT_EQ(call.payload.message, QStringLiteral("Gọi nhỡ"));
    EXPECT_EQ(call.mqttModel, m);
    EXPECT_TRUE(call.isConnected);
    EXPECT_EQ(std::get<MQTTMessageSocialChat>(m_recorder.states[0]).payload.data.data.content,
              nlohmann::json("Xin chào"));

    // Malformed payloads are dropped with their debug line; the connection stays.
    const std::vector<std::pair<QByteArray, QString>> malformed = {
        {"not json", QStringLiteral("[MQTT] Payload is not valid JSON ")},
        {R"({"data":{"object":"chat"}})", QStringLiteral("[MQTT] Unknown object type: ")},
        {R"({"data":{"object":"CALL"},"userId":"x"})",
         QStringLiteral("[MQTT] Unexpected error while processing message ")},
    };
    for (const auto &[payload, line] : malformed)
        backend->publish(kTopic, payload);
    // Only the start of each line is compared, up to the topic; the payload size that follows
    // differs from message to message.
    for (const auto &[payload, line] : malformed) {
        const QString expected = line + QStringLiteral("[MqttReceivedMessage(topic: ") + kTopic;
        EXPECT_TRUE(waitUntil([&]() {
            return std::any_of(debugLines().cbegin(), debugLines().cend(),
                               [&](const QString &l) { return l.startsWith(expected); });
        })) << expected.toStdString();
    }
    // Checked after all three debug lines were seen, so the malformed messages have been handled
    // by now and a state made from one of them would show up.
    EXPECT_EQ(m_recorder.states.size(), 4u);

    // Logout: the connection ends as asked, with the callback's line and no lost-connection state.
    bloc->add(MQTTDisconnect{});
    ASSERT_TRUE(waitForState<MQTTDisconnected>());
    EXPECT_EQ(m_recorder.states.back(), MQTTState(MQTTDisconnected{m, false}));
    EXPECT_TRUE(debugLines().contains(kDropped));
    // The filter on the identifier is needed because the backend client is connected to the same
    // broker and shares its event log.
    EXPECT_TRUE(broker().waitForEvent(QStringLiteral("disconnect"), [](const QJsonObject &e) {
        return e.value(QStringLiteral("clientId")).toString() ==
               QStringLiteral("zara_client_") + kUser;
    }));
    // Closing the socket could report the loss a second time; the pause gives such a state time to
    // appear before the count.
    zara::test::spin(200);
    EXPECT_EQ(countOf<MQTTDisconnected>(), 1u);
    backend->disconnectFromBroker();
}

TEST_F(MQTTBlocTest, DroppedSocketPublishesTheWillAndLeavesTheStateNotConnected)
{
    // The watcher subscribes before the bloc connects, so that it is in place when the broker
    // publishes the will.
    auto watcher = publisher(QStringLiteral("watcher"));
    watcher->subscribe(kTopic, 0);
    ASSERT_TRUE(broker().waitForEvent(QStringLiteral("subscribe")));
    QList<MqttReceivedMessage> received;
    QObject::connect(watcher.get(), &MqttClient::messagesReceived,
                     [&](const QList<MqttReceivedMessage> &list) { received += list; });

    auto bloc = makeBloc();
    bloc->add(MQTTConnect{model()});
    ASSERT_TRUE(waitForState<MQTTConnected>());
    // The broker cuts the socket without a DISCONNECT from the client, which is the condition
    // under which MQTT has it publish the will.
    broker().dropConnections(QStringLiteral("zara_client_") + kUser);

    ASSERT_TRUE(waitUntil([&]() { return received.size() == 1; }));
    EXPECT_EQ(received[0].topic, kTopic);
    // The will has an empty payload. A bloc that receives one drops it, as the reader answers
    // empty bytes with a debug line and no event.
    EXPECT_TRUE(received[0].payload.isEmpty());
    ASSERT_TRUE(waitForState<MQTTDisconnected>());
    EXPECT_FALSE(isConnectedOf(bloc->state()));
    EXPECT_TRUE(debugLines().contains(kDropped));
    watcher->disconnectFromBroker();
}

TEST_F(MQTTBlocTest, StoppedBrokerGivesErrorAndReconnectComesBackWithIt)
{
    auto bloc = makeBloc();
    const MqttModel m = model();
    bloc->add(MQTTConnect{m});
    ASSERT_TRUE(waitForState<MQTTConnected>());

    // Kept because the bloc reconnects with the configuration it was last given: the broker has to
    // come back on this very port to be found again.
    const quint16 port = broker().port();
    broker().stop();
    ASSERT_TRUE(waitForState<MQTTDisconnected>());

    // Broker down: the WebSocket cannot open, so the connect ends well inside its budget.
    QElapsedTimer timer;
    timer.start();
    // The event carries no configuration; the states expected below show that the bloc reuses m
    // from the earlier connect.
    bloc->add(ReconnectMQTTEvent{});
    // Without a listener the connect fails on the socket's error, before the time-out for
    // opening it would have run out.
    ASSERT_TRUE(waitForState<MQTTError>());
    // The measured time includes the wait before the reconnect, 50 ms with fastTiming(), as well
    // as the failed attempt itself.
    EXPECT_LT(timer.elapsed(), MqttConnectOptions().openTimeoutMs * 9 / 10);
    EXPECT_EQ(m_recorder.states.back(),
              MQTTState(MQTTError{QStringLiteral("Kết nối thất bại"), m, false}));

    BrokerProcess::Options again;
    again.port = port;
    ASSERT_TRUE(broker().start(again)) << broker().error().toStdString();
    bloc->add(ReconnectMQTTEvent{});
    ASSERT_TRUE(waitForState<MQTTConnected>());
    EXPECT_EQ(m_recorder.states.back(), MQTTState(MQTTConnected{m, true}));
    EXPECT_TRUE(broker().waitForEvent(QStringLiteral("subscribe")));
}

TEST_F(MQTTBlocTest, UnusableConfigurationEndsInError)
{
    struct Case
    {
        const char *name;
        QString server;
        QString port;
    };
    // Each row spoils one field and leaves the other usable, so a failure points at one rule.
    // 70000 is a number, but lies above 65535, the highest TCP port.
    const std::vector<Case> cases = {
        {"empty server", QString(), QString::number(broker().port())},
        {"port not a number", QStringLiteral("127.0.0.1"), QStringLiteral("88a")},
        {"empty port", QStringLiteral("127.0.0.1"), QString()},
        {"port out of range", QStringLiteral("127.0.0.1"), QStringLiteral("70000")},
    };
    for (const Case &c : cases) {
        // Cleared before the new bloc exists, so front() is the first state of this case and the
        // Error left by the previous case cannot satisfy the wait.
        m_recorder.states.clear();
        auto bloc = makeBloc();
        MqttModel m = model();
        m.data.server = c.server;
        m.data.servicePort = c.port;
        bloc->add(MQTTConnect{m});
        ASSERT_TRUE(waitForState<MQTTError>()) << c.name;
        // Connecting is published even for settings that cannot work; the failure follows as a
        // separate Error state that carries the same model.
        EXPECT_EQ(m_recorder.states.front(), MQTTState(MQTTConnecting{m, true})) << c.name;
        EXPECT_EQ(m_recorder.states.back(),
                  MQTTState(MQTTError{QStringLiteral("Kết nối thất bại"), m, false}))
            << c.name;
    }

    // A reconnect before any configuration uses the default one, which has neither.
    m_recorder.states.clear();
    auto fresh = makeBloc();
    fresh->add(ReconnectMQTTEvent{});
    ASSERT_TRUE(waitForState<MQTTError>());
    EXPECT_EQ(m_recorder.states.front(), MQTTState(MQTTConnecting{MqttModel(), true}));
    // The log has not been cleared since SetUp(), so this covers the four cases above as well:
    // none of them got as far as opening a WebSocket.
    EXPECT_TRUE(broker().events(QStringLiteral("websocket")).isEmpty());
}

TEST_F(MQTTBlocTest, ReconnectsBackOffWithAtMostOnePending)
{
    MQTTBloc::Timing timing = fastTiming();
    timing.firstReconnectDelayMs = 100;
    timing.maxReconnectDelayMs = 400;
    auto bloc = makeBloc(timing);
    MqttModel m = model();
    m.data.servicePort = QStringLiteral("1"); // nobody listens there: every try fails at once
    bloc->add(MQTTConnect{m});
    // This first failure comes from a direct connect. The listener is added only afterwards, so
    // the attempt is not part of the times collected in tries.
    ASSERT_TRUE(waitForState<MQTTError>());

    // A screen that answers every error with a reconnect at once, as the chat list pane does.
    auto pane = std::make_unique<QObject>();
    QElapsedTimer clock;
    clock.start();
    std::vector<qint64> tries;
    // Forms a loop: an Error asks for a reconnect, which after its wait gives Connecting and then
    // Error again. Connecting is timed because it marks the end of the wait.
    bloc->listen(pane.get(), [&](const MQTTState &s) {
        if (std::holds_alternative<MQTTConnecting>(s))
            tries.push_back(clock.elapsed());
        if (std::holds_alternative<MQTTError>(s))
            bloc->add(ReconnectMQTTEvent{});
    });
    // The five events are added back to back, while the first reconnect is still waiting, so the
    // later four must not start attempts of their own.
    for (int i = 0; i < 5; ++i)
        bloc->add(ReconnectMQTTEvent{}); // a burst of taps: one reconnect
    ASSERT_TRUE(waitUntil([&]() { return tries.size() >= 4; }));
    pane.reset();
    // With the bloc gone nothing can add to tries, so its size stays fixed for the checks below.
    bloc.reset();

    // Waits of 100, 200, 400 and 400 ms: doubling up to the cap, never a tight loop, and the
    // burst made one reconnect, not five in a row (timers may fire a little early: slack).
    const std::vector<qint64> waits = {100, 200 + 100, 400 + 200 + 100, 400 + 400 + 200 + 100};
    // The limits are running totals since the clock started: 100, 300, 700 and 1100 ms, or 90,
    // 270, 630 and 990 ms after the slack. Only lower limits are checked, as a busy machine may be
    // late but must not be early.
    ASSERT_EQ(tries.size(), waits.size());
    for (std::size_t i = 0; i < waits.size(); ++i)
        EXPECT_GE(tries[i], waits[i] * 9 / 10) << i;
}

TEST_F(MQTTBlocTest, BackOffStartsOverOnlyAfterAConnectionThatLastedItsStableTime)
{
    struct Case
    {
        const char *name;
        int stableConnectionMs;
        int upForMs; // how long the connection stays up before the broker drops it
        // The value of reconnectDelayMs() expected after the loss: 100 means the back-off started
        // over, 400 that it was kept.
        int delayAfterLoss;
    };
    // Two reconnects leave the back-off at 100 -> 200 -> 400 ms. The stable time either passes
    // with room to spare before the drop, or lies far beyond anything this test waits.
    const Case cases[] = {
        {"lasted past its stable time", 300, 900, 100},
        {"dropped before its stable time", 600000, 0, 400},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        m_recorder.states.clear();
        MQTTBloc::Timing timing = fastTiming();
        timing.firstReconnectDelayMs = 100;
        // High enough that the 400 ms reached below comes from doubling and not from the cap.
        timing.maxReconnectDelayMs = 1600;
        timing.stableConnectionMs = c.stableConnectionMs;
        auto bloc = makeBloc(timing);
        bloc->add(MQTTConnect{model()});
        // Counts the Connected states instead of looking at the last one, which is still Connected
        // from the previous round when the next reconnect is added.
        ASSERT_TRUE(waitUntil([&]() { return countOf<MQTTConnected>() == 1; }));
        for (std::size_t connects = 2; connects <= 3; ++connects) {
            bloc->add(ReconnectMQTTEvent{});
            ASSERT_TRUE(waitUntil([&]() { return countOf<MQTTConnected>() == connects; }));
        }
        // Fixes the same starting point for both cases, so the value after the drop depends only
        // on how long the connection lasted.
        ASSERT_EQ(bloc->reconnectDelayMs(), 400);

        // In the first case 900 ms is well past the stable time of 300 ms; in the second there is
        // no extra wait and the drop follows at once.
        zara::test::spin(c.upForMs);
        broker().dropConnections(QStringLiteral("zara_client_") + kUser);
        ASSERT_TRUE(waitForState<MQTTDisconnected>());
        EXPECT_EQ(bloc->reconnectDelayMs(), c.delayAfterLoss);
        // Destroyed before the next round, whose client uses the same identifier, built from
        // kUser, and would otherwise meet this one at the broker.
        bloc.reset();
        broker().clearEvents();
    }
}

TEST_F(MQTTBlocTest, NewConnectRetiresThePreviousClient)
{
    auto bloc = makeBloc();
    const MqttModel m = model();
    bloc->add(MQTTConnect{m});
    ASSERT_TRUE(waitForState<MQTTConnected>());
    bloc->add(MQTTConnect{m});
    // The second subscription is awaited first, because the Connected state of the first client
    // may still be the latest and would end a wait for that state too soon.
    ASSERT_TRUE(
        waitUntil([&]() { return broker().events(QStringLiteral("subscribe")).size() == 2; }));
    ASSERT_TRUE(waitForState<MQTTConnected>());
    // The first client was gone before the second one connected with the same identifier, so
    // the broker never had two connections (and never had to throw one out).
    const QList<QJsonObject> events = broker().events();
    const auto kindAt = [&](qsizetype i) {
        return events[i].value(QStringLiteral("event")).toString();
    };
    // The loop notes the first disconnect and the second connect. Both start at -1, so an event
    // that never came fails the ASSERT_GE checks instead of passing the comparison.
    qsizetype connects = 0, disconnectAt = -1, secondConnectAt = -1;
    for (qsizetype i = 0; i < events.size(); ++i) {
        if (kindAt(i) == QStringLiteral("disconnect") && disconnectAt < 0)
            disconnectAt = i;
        // The counter is raised only for connect events, since && skips its right side for any
        // other kind.
        if (kindAt(i) == QStringLiteral("connect") && ++connects == 2)
            secondConnectAt = i;
    }
    ASSERT_GE(disconnectAt, 0);
    ASSERT_GE(secondConnectAt, 0);
    EXPECT_LT(disconnectAt, secondConnectAt);
    const std::size_t before = m_recorder.states.size();

    auto backend = publisher();
    backend->publish(kTopic, kCall);
    ASSERT_TRUE(waitForState<MQTTMessageCall>());
    // Gives the retired client time to report something late; the record may have grown by the
    // call message alone.
    zara::test::spin(300);
    EXPECT_EQ(m_recorder.states.size(), before + 1);
    EXPECT_EQ(countOf<MQTTDisconnected>(), 0u);
    backend->disconnectFromBroker();
}

// Without a client the bloc still answers with Disconnected, carrying a default model, but no
// connection ends and so the line for a lost one must not appear.
TEST_F(MQTTBlocTest, DisconnectBeforeAnyConnectKeepsTheDefaultConfiguration)
{
    auto bloc = makeBloc();
    bloc->add(MQTTDisconnect{});
    ASSERT_TRUE(waitForState<MQTTDisconnected>());
    EXPECT_EQ(m_recorder.states.back(), MQTTState(MQTTDisconnected{MqttModel(), false}));
    EXPECT_FALSE(debugLines().contains(kDropped));
}
