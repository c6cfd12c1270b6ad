/*
 * Runs MqttClient against a real broker in a separate process and checks both sides: the client's
 * state and signals, and the events the broker reports. The fixture shares one broker between
 * tests, starts it when it is not running and clears its events before each test. Broker events
 * arrive asynchronously, so tests wait for them before they rely on what the broker has done.
 * Clients made through the fixture's options carry the same will on the same topic, which is why
 * the way a client leaves matters to others subscribed there.
 */
#include "platform/mqtt/mqtt_client.h"
#include "support/async.h"
#include "support/broker_process.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <gtest/gtest.h>

using namespace zara;
using zara::test::await;
using zara::test::BrokerProcess;
using zara::test::waitUntil;

namespace {

const QString kTopic = QStringLiteral("zara/realtime/42");

// One broker serves the suite; a test that stops or mutes a broker starts its own.
class MqttClientTest : public ::testing::Test
{
protected:
    // Only creates the object; the process itself is started in SetUp.
    static void SetUpTestSuite() { s_shared = new BrokerProcess; }
    static void TearDownTestSuite()
    {
        delete s_shared;
        s_shared = nullptr;
    }
    // Starts the broker for the first test and again after a test that stopped it. A failed
    // assertion here makes GoogleTest skip the test body. Clearing the events keeps waitForEvent
    // from matching something an earlier test caused.
    void SetUp() override
    {
        if (!s_shared->isRunning())
            ASSERT_TRUE(s_shared->start()) << s_shared->error().toStdString();
        s_shared->clearEvents();
    }

    // Reads the port and credentials from the shared broker at the time of the call, so call it
    // while that broker is running. Time-outs and keep-alive are left at their defaults for a test
    // to override.
    MqttConnectOptions options(const QString &clientId) const
    {
        MqttConnectOptions o;
        o.url = QUrl(QStringLiteral("wss://127.0.0.1:%1").arg(m_broker.port()));
        o.clientId = clientId;
        o.username = m_broker.options().user;
        o.password = m_broker.options().password;
        // An empty payload with QoS 1 and no retain, as the first test reads back from the
        // broker's connect event.
        o.will = MqttWill{kTopic, {}, 1, false};
        return o;
    }

    bool connectClient(MqttClient &client, const QString &clientId)
    {
        return await(client.connectToBroker(options(clientId)));
    }

    static inline BrokerProcess *s_shared = nullptr;
    // Bound when the fixture is constructed, which GoogleTest does after SetUpTestSuite, so
    // s_shared already points to an object.
    BrokerProcess &m_broker = *s_shared;
};

// The broker reports payloads as base64 inside its JSON events, since a JSON string cannot carry
// arbitrary bytes.
QByteArray fromBase64(const QJsonValue &value)
{
    return QByteArray::fromBase64(value.toString().toLatin1());
}

} // namespace

TEST_F(MqttClientTest, BrokerSeesTheConnectAsConfigured)
{
    MqttClient client(m_broker.clientTls());
    int connected = 0;
    QObject::connect(&client, &MqttClient::connected, [&]() { ++connected; });
    ASSERT_TRUE(connectClient(client, QStringLiteral("zara_client_an")));
    EXPECT_EQ(client.state(), MqttClient::State::Connected);
    EXPECT_EQ(connected, 1);

    const auto socket = m_broker.waitForEvent(QStringLiteral("websocket"));
    ASSERT_TRUE(socket);
    // Compared as an array, so the order in which the subprotocols are offered counts too.
    EXPECT_EQ(socket->value(QStringLiteral("subprotocols")).toArray(),
              QJsonArray({QStringLiteral("mqtt"), QStringLiteral("mqttv3.1"),
                          QStringLiteral("mqttv3.11")}));

    const auto seen = m_broker.waitForEvent(QStringLiteral("connect"));
    ASSERT_TRUE(seen);
    EXPECT_EQ(seen->value(QStringLiteral("clientId")).toString(), QStringLiteral("zara_client_an"));
    EXPECT_EQ(seen->value(QStringLiteral("protocolId")).toString(), QStringLiteral("MQTT"));
    // Protocol level 4 is MQTT 3.1.1.
    EXPECT_EQ(seen->value(QStringLiteral("protocolVersion")).toInt(), 4);
    // The options above set neither the keep-alive nor the clean session, so this line and the
    // next pin the defaults.
    EXPECT_EQ(seen->value(QStringLiteral("keepalive")).toInt(), 20);
    EXPECT_TRUE(seen->value(QStringLiteral("clean")).toBool());
    EXPECT_EQ(seen->value(QStringLiteral("username")).toString(), m_broker.options().user);
    EXPECT_EQ(seen->value(QStringLiteral("password")).toString(), m_broker.options().password);
    const QJsonObject will = seen->value(QStringLiteral("will")).toObject();
    EXPECT_EQ(will.value(QStringLiteral("topic")).toString(), kTopic);
    EXPECT_TRUE(fromBase64(will.value(QStringLiteral("payload"))).isEmpty());
    EXPECT_EQ(will.value(QStringLiteral("qos")).toInt(), 1);
    EXPECT_FALSE(will.value(QStringLiteral("retain")).toBool());
}

TEST_F(MqttClientTest, SubscriberReceivesPublishedBytesUnchanged)
{
    MqttClient receiver(m_broker.clientTls());
    MqttClient sender(m_broker.clientTls());
    ASSERT_TRUE(connectClient(receiver, QStringLiteral("receiver")));
    ASSERT_TRUE(connectClient(sender, QStringLiteral("sender")));
    receiver.subscribe(kTopic, 0);
    // Publishing must wait until the broker has seen the subscription; a message that is not
    // retained does not reach someone who subscribes later.
    const auto subscribed = m_broker.waitForEvent(QStringLiteral("subscribe"));
    ASSERT_TRUE(subscribed);
    EXPECT_EQ(subscribed->value(QStringLiteral("subscriptions"))
                  .toArray()
                  .at(0)
                  .toObject()
                  .value(QStringLiteral("qos"))
                  .toInt(),
              0);

    QList<MqttReceivedMessage> received;
    // The signal carries a list, so several messages may come in one emission; they are appended
    // and counted together.
    QObject::connect(&receiver, &MqttClient::messagesReceived,
                     [&](const QList<MqttReceivedMessage> &list) { received += list; });
    // Covers UTF-8 text, bytes that are not text, and a large message. The explicit length 3 is
    // needed because the second payload starts with a zero byte, where a C string would end. 70000
    // bytes is more than a 16-bit length can express.
    const QList<QByteArray> payloads = {QByteArrayLiteral("{\"content\":\"Xin chào\"}"),
                                        QByteArray("\x00\xff\x01", 3), QByteArray(70000, 'z')};
    for (const QByteArray &payload : payloads)
        sender.publish(kTopic, payload);
    ASSERT_TRUE(waitUntil([&]() { return received.size() == payloads.size(); }));
    // Compared by index, so the messages must also arrive in the order they were sent.
    for (qsizetype i = 0; i < payloads.size(); ++i) {
        EXPECT_EQ(received[i].topic, kTopic);
        EXPECT_EQ(received[i].payload, payloads[i]) << i;
    }
}

TEST_F(MqttClientTest, WillIsPublishedOnlyWhenTheSocketDrops)
{
    struct Case
    {
        const char *name;
        bool drop;
        bool willExpected;
    };
    for (const Case &c : {Case{"dropped", true, true}, Case{"disconnected", false, false}}) {
        SCOPED_TRACE(c.name);
        MqttClient watcher(m_broker.clientTls());
        ASSERT_TRUE(connectClient(watcher, QStringLiteral("watcher")));
        watcher.subscribe(kTopic, 0);
        // The watcher has to be subscribed before the other client leaves, or it could miss the
        // will.
        ASSERT_TRUE(m_broker.waitForEvent(QStringLiteral("subscribe")));
        QList<MqttReceivedMessage> received;
        QObject::connect(&watcher, &MqttClient::messagesReceived,
                         [&](const QList<MqttReceivedMessage> &list) { received += list; });

        MqttClient client(m_broker.clientTls());
        int disconnected = 0;
        QObject::connect(&client, &MqttClient::disconnected, [&]() { ++disconnected; });
        ASSERT_TRUE(connectClient(client, QStringLiteral("leaver")));
        if (c.drop)
            m_broker.dropConnections(QStringLiteral("leaver"));
        else
            client.disconnectFromBroker();
        ASSERT_TRUE(waitUntil([&]() { return disconnected == 1; }));
        EXPECT_EQ(client.state(), MqttClient::State::Disconnected);
        // Filtered by client id because the watcher of the previous round also disconnects, and
        // its event may arrive after the events were cleared.
        ASSERT_TRUE(m_broker.waitForEvent(QStringLiteral("disconnect"), [](const QJsonObject &e) {
            return e.value(QStringLiteral("clientId")).toString() == QStringLiteral("leaver");
        }));
        if (c.willExpected) {
            ASSERT_TRUE(waitUntil([&]() { return received.size() == 1; }));
            EXPECT_EQ(received[0].topic, kTopic);
            EXPECT_TRUE(received[0].payload.isEmpty());
        } else {
            // That no message comes cannot be waited for, so a wrongly published will gets 300 ms
            // to show up after the broker has reported the disconnect.
            zara::test::spin(300);
            EXPECT_TRUE(received.isEmpty());
        }
        // The watcher carries the same will, and a clean disconnect keeps the broker from
        // publishing it into the next round. The events are then cleared so that the next wait for
        // a subscription cannot match this one.
        watcher.disconnectFromBroker();
        m_broker.clearEvents();
    }
}

TEST_F(MqttClientTest, ConnectFailuresEndWithoutAConnection)
{
    MqttClient refused(m_broker.clientTls());
    MqttConnectOptions wrong = options(QStringLiteral("refused"));
    wrong.password = QStringLiteral("wrong");
    EXPECT_FALSE(await(refused.connectToBroker(wrong)));
    EXPECT_EQ(refused.state(), MqttClient::State::Disconnected);
    // In MQTT 3.1.1, return code 4 means a bad user name or password.
    EXPECT_TRUE(refused.errorString().contains(QStringLiteral("return code 4")))
        << refused.errorString().toStdString();
    // One connect event means that a refusal is final: the client does not try again with the same
    // credentials.
    EXPECT_EQ(m_broker.events(QStringLiteral("connect")).size(), 1);

    // A broker certificate from an authority we do not trust: no MQTT packet is ever sent.
    MqttClient untrusted;
    // This client was made without the broker's TLS settings. The count below is still the 1 left
    // by the refused client.
    EXPECT_FALSE(connectClient(untrusted, QStringLiteral("untrusted")));
    EXPECT_EQ(m_broker.events(QStringLiteral("connect")).size(), 1);

    // Nobody listening: the WebSocket cannot open, which ends the connect at once.
    const MqttConnectOptions toNobody = options(QStringLiteral("nobody"));
    // The options are taken before this line because they need the broker's port. The next test's
    // SetUp finds the broker stopped and starts it again.
    m_broker.stop();
    MqttClient nobody(m_broker.clientTls());
    QElapsedTimer timer;
    timer.start();
    EXPECT_FALSE(await(nobody.connectToBroker(toNobody)));
    // Well inside the open time-out that a silent peer would cost (a loaded machine is slow, but
    // not that slow).
    EXPECT_LT(timer.elapsed(), toNobody.openTimeoutMs / 2);
}

TEST_F(MqttClientTest, SilentBrokerGetsEveryAttemptOnAFreshSocket)
{
    BrokerProcess silent;
    BrokerProcess::Options mute;
    mute.mute = true;
    ASSERT_TRUE(silent.start(mute)) << silent.error().toStdString();

    MqttClient client(silent.clientTls());
    MqttConnectOptions o = options(QStringLiteral("patient"));
    // The options name the shared broker's port, so it is replaced; without this the client would
    // reach a broker that answers.
    o.url.setPort(silent.port());
    // Short, because each attempt has to run into this time-out: three attempts take about 750 ms
    // in all.
    o.acknowledgeTimeoutMs = 250;
    EXPECT_FALSE(await(client.connectToBroker(o)));
    EXPECT_EQ(client.state(), MqttClient::State::Disconnected);
    // The broker reports from its own process: wait for its word rather than assume it came.
    EXPECT_TRUE(waitUntil([&]() { return silent.events(QStringLiteral("frame")).size() >= 3; }));
    // Leaves time for a surplus fourth attempt to be reported before the exact counts are checked.
    // Three sockets with three frames mean one frame on each socket.
    zara::test::spin(100);
    EXPECT_EQ(silent.events(QStringLiteral("websocket")).size(), 3);
    EXPECT_EQ(silent.events(QStringLiteral("frame")).size(), 3);
}

TEST_F(MqttClientTest, PingsAtTheKeepAliveIntervalAndDisconnectEndsAPendingConnect)
{
    // The broker drops a client that stays silent for one and a half intervals, so the interval
    // leaves a loaded machine room to be late: 3 s gives 1.5 s of slack, where 1 s gave 0.5 s.
    const int intervalMs = 3000;
    MqttClient client(m_broker.clientTls());
    MqttConnectOptions o = options(QStringLiteral("pinger"));
    o.keepAliveSeconds = intervalMs / 1000;
    QElapsedTimer sinceConnect;
    // Started before the connect, so the times include connecting and can only be longer than the
    // time since the connection was made; that keeps the lower bounds below valid.
    sinceConnect.start();
    ASSERT_TRUE(await(client.connectToBroker(o)));
    std::vector<qint64> pings;
    ASSERT_TRUE(waitUntil(
        [&]() {
            // Stamps each newly reported ping with the current time. If two are found in one poll,
            // both get the same time.
            const auto seen = m_broker.events(QStringLiteral("ping")).size();
            while (qsizetype(pings.size()) < seen)
                pings.push_back(sinceConnect.elapsed());
            return pings.size() >= 2;
        },
        2 * intervalMs + 30000));
    // Timers never fire early by more than their coarse slack: no ping before its interval.
    EXPECT_GE(pings[0], intervalMs * 9 / 10);
    EXPECT_GE(pings[1], 2 * intervalMs * 9 / 10);
    EXPECT_EQ(client.state(), MqttClient::State::Connected);
    client.disconnectFromBroker();

    // A connect that is cut short answers false instead of hanging.
    MqttClient second(m_broker.clientTls());
    auto pending = second.connectToBroker(options(QStringLiteral("cut")));
    // Called without returning to the event loop, so the connect has not been able to complete.
    // The pending task must still finish, or the await below would not return.
    second.disconnectFromBroker();
    EXPECT_FALSE(await(std::move(pending)));
    EXPECT_EQ(second.state(), MqttClient::State::Disconnected);
}
