// Speed of the real-time client from the socket to the emitted state: a minimal broker in this
// process (TLS WebSocket on loopback, certificate from the test CA) accepts the connection and
// the subscription, then sends "CALL" messages, one PUBLISH per WebSocket message, as a broker
// does. Reports messages per second until MQTTBloc has emitted a state for each, and the latency
// of one message from its sending to its state.
#include "core/realtime/mqtt_bloc.h"
#include "platform/mqtt/mqtt_codec.h"
#include "platform/mqtt/mqtt_packet_reader.h"
#include "support/test_ca.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QSslConfiguration>
#include <QWebSocket>
#include <QWebSocketServer>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

using namespace zara;

// Runs broker and client in one process, with the broker's sockets served by the main thread's
// event loop, so nothing arrives unless spinUntil() pumps events. A single Fixture connects once
// and is shared by both benchmarks. Each benchmark sends packets through the broker, then spins
// until the fixture's count of call states has grown by the number sent. The count and the message
// sequence carry on from one benchmark run to the next, so targets are relative to the current
// count.
const QString kTopic = QStringLiteral("zara/bench");

// Answers CONNECT and SUBSCRIBE, then lets the benchmark push PUBLISH packets.
class BenchBroker
{
public:
    BenchBroker()
        : m_server(QStringLiteral("bench"), QWebSocketServer::SecureMode)
    {
        const auto identity = test::TestCertificateAuthority::shared().issueServerIdentity();
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        tls.setLocalCertificate(identity.certificate);
        tls.setPrivateKey(identity.privateKey);
        tls.setPeerVerifyMode(QSslSocket::VerifyNone); // clients present no certificate
        m_server.setSslConfiguration(tls);
        m_server.setSupportedSubprotocols({QStringLiteral("mqtt")});
        // Port 0 lets the system choose a free port, which port() then reports to the client.
        m_server.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&m_server, &QWebSocketServer::newConnection, [this]() {
            // Takes over the accepted socket; a later connection would replace it, as the broker
            // serves one client.
            m_socket.reset(m_server.nextPendingConnection());
            QObject::connect(m_socket.get(), &QWebSocket::binaryMessageReceived,
                             [this](const QByteArray &bytes) { onBytes(bytes); });
        });
    }

    quint16 port() const { return m_server.serverPort(); }
    bool subscribed() const { return m_subscribed; }
    void send(const QByteArray &packet) { m_socket->sendBinaryMessage(packet); }

private:
    // Feeds the reader and drains it, since the bytes received need not line up with whole
    // packets: one call may yield none or several.
    void onBytes(const QByteArray &bytes)
    {
        m_reader.append(bytes);
        while (auto packet = m_reader.next()) {
            if (packet->type == MqttPacketType::Connect)
                send(QByteArray::fromHex("20020000"));
            if (packet->type == MqttPacketType::Subscribe) {
                // The acknowledgement must repeat the packet id, the first two bytes of the
                // SUBSCRIBE body. The length of 3 covers that id and one result byte, which fits a
                // subscription to a single topic.
                send(QByteArray::fromHex("9003") + packet->body.left(2) + QByteArray(1, '\0'));
                m_subscribed = true;
            }
        }
    }

    QWebSocketServer m_server;
    // The server is the Qt parent of this socket. Declared after m_server, it is destroyed first
    // and leaves its parent; in the other order it would be deleted twice.
    std::unique_ptr<QWebSocket> m_socket;
    MqttPacketReader m_reader;
    bool m_subscribed = false;
};

// n goes into the message text, so no two bodies are equal. The fixture counts only
// MQTTMessageCall states, so a body that led to another state would leave the benchmarks waiting
// until their timeout.
QByteArray callMessage(qint64 n)
{
    const QByteArray body =
        QByteArrayLiteral(R"({"eventName":"call_log","message":"Cuộc gọi nhỡ )") +
        QByteArray::number(n) +
        QByteArrayLiteral(R"(","userId":17,"data":{"action":"missed","object":"CALL",)"
                          R"("from":17,"to":0,"data":{"linkedId":"1715938262.42",)"
                          R"("callKey":"k-42","callStatus":"NO ANSWER","callDate":)"
                          R"("2024-05-17 09:31:02","customerName":"Nguyễn Văn An",)"
                          R"("phone":"0901234567","src":"0901234567","dst":"1001"}}})");
    return MqttCodec::publish(kTopic, body, 0, false);
}

// Tests the condition before the deadline, so a result that arrives in the last pass still counts.
// processEvents() returns once nothing is pending, so this is a busy loop that adds no sleep to
// the measured latency.
bool spinUntil(const std::function<bool()> &done, int timeoutMs = 30000)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

// A connected MQTTBloc that counts its message states.
struct Fixture
{
    Fixture()
    {
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        tls.setCaCertificates({test::TestCertificateAuthority::shared().certificate()});
        bloc = std::make_unique<MQTTBloc>([]() { return QStringLiteral("bench"); }, tls);
        bloc->listen(&context, [this](const MQTTState &state) {
            if (std::holds_alternative<MQTTMessageCall>(state))
                ++messages;
        });
        MqttModel model;
        model.success = true;
        model.data.server = QStringLiteral("127.0.0.1");
        model.data.servicePort = QString::number(broker.port());
        model.data.topic = kTopic;
        bloc->add(MQTTConnect{model});
        // Waits for both sides: the broker has answered SUBSCRIBE and the client has reached its
        // connected state. If that takes over 30 seconds, `ready` stays false and the benchmarks
        // skip with an error.
        ready = spinUntil([this]() {
            return broker.subscribed() && std::holds_alternative<MQTTConnected>(bloc->state());
        });
    }

    BenchBroker broker;
    QObject context;
    std::unique_ptr<MQTTBloc> bloc;
    qint64 messages = 0;
    bool ready = false;
};

Fixture &fixture()
{
    // Built on first use, when main() has already created the QCoreApplication that the sockets
    // need. The benchmarks call this before their timed loops, so the handshake is not measured.
    static Fixture f;
    return f;
}

qint64 g_sequence = 0;

void BM_MessagesFromSocketToState(benchmark::State &state)
{
    Fixture &f = fixture();
    if (!f.ready) {
        state.SkipWithError("the bench broker did not accept the connection");
        return;
    }
    const int batch = int(state.range(0));
    for (auto _ : state) {
        // With 3,000 states counted and a batch of 1,000 the target is 4,000. Building and sending
        // the messages is part of the measured time.
        const qint64 target = f.messages + batch;
        for (int i = 0; i < batch; ++i)
            f.broker.send(callMessage(++g_sequence));
        if (!spinUntil([&]() { return f.messages >= target; })) {
            state.SkipWithError("messages were lost");
            return;
        }
    }
    state.SetItemsProcessed(state.iterations() * batch);
    state.counters["msg/s"] =
        benchmark::Counter(double(state.iterations() * batch), benchmark::Counter::kIsRate);
}
// Real time makes the rates count wall-clock time, including waits that use no CPU.
BENCHMARK(BM_MessagesFromSocketToState)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_OneMessageLatency(benchmark::State &state)
{
    Fixture &f = fixture();
    if (!f.ready) {
        state.SkipWithError("the bench broker did not accept the connection");
        return;
    }
    for (auto _ : state) {
        QElapsedTimer timer;
        const qint64 target = f.messages + 1;
        timer.start();
        f.broker.send(callMessage(++g_sequence));
        if (!spinUntil([&]() { return f.messages >= target; })) {
            state.SkipWithError("the message was lost");
            return;
        }
        // Manual time is given in seconds: 250,000 ns becomes 0.00025 and is printed as 250
        // microseconds.
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
    }
}
BENCHMARK(BM_OneMessageLatency)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
