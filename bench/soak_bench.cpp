// Memory over long use: 100,000 requests through the shared HTTP client against the fake HTTPS
// backend, and 100,000 messages through the real-time client (MQTTBloc) from the test broker.
// Each path is warmed up first; the resident memory is printed after the warm-up and after the
// run. A client that runs for days must not grow: the growth should stay under 1 MB.
//
//   build/bench/soak_bench [requests] [messages]
#include "bench_support.h"
#include "core/realtime/mqtt_bloc.h"
#include "platform/http/http_client.h"
#include "platform/http/http_interceptor.h"
#include "platform/mqtt/mqtt_client.h"
#include "support/broker_process.h"
#include "support/fake_backend.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <chrono>
#include <cstdio>
#include <unistd.h>
#include <vector>

namespace {

using namespace zara;
using bench::residentKb;

// Gives the waits below a one-minute limit by default. A false result means the condition never
// came true in that time, and callers then stop sending.
bool spinUntil(const std::function<bool()> &done, int timeoutMs = 60000)
{
    return bench::spinUntil(done, timeoutMs);
}

// Growth is after minus before and printed with its sign, so a run that ends with less resident
// memory shows a negative figure.
void report(const char *path, int count, long before, long after, qint64 ms)
{
    std::printf("%-8s %7d in %6lld ms   resident after warm-up %7ld kB, after run %7ld kB, "
                "growth %+ld kB\n",
                path, count, static_cast<long long>(ms), before, after, after - before);
    // Pushed out at once, because stdout into a pipe or file is buffered and the line would
    // otherwise wait for later output.
    std::fflush(stdout);
}

// An interceptor that adds a header, as the session's does: the chain runs on every request.
class HeaderInterceptor final : public HttpInterceptor
{
public:
    QCoro::Task<> onRequest(HttpRequest &request) override
    {
        request.headers.set("X-Soak", "1");
        co_return;
    }
};

// Sends `count` requests, at most `parallel` at a time; answers how many failed.
int sendRequests(HttpClient &client, test::FakeBackend &backend, int count, int parallel = 16)
{
    int done = 0;
    int failed = 0;
    // The coroutine reaches the counters and the client through the lambda's captures, so the
    // lambda has to outlive the tasks it starts. The number n is a parameter and is copied into
    // each coroutine's own frame.
    auto one = [&](int n) -> QCoro::Task<> {
        try {
            HttpRequest request;
            request.path = QStringLiteral("/apiv2/ping");
            request.query.set(QStringLiteral("n"), n);
            auto sending = client.send(std::move(request));
            const HttpResponse response = co_await sending;
            if (response.status != 200)
                ++failed;
        } catch (...) {
            // A thrown error is counted here and goes no further, so the increment of done below
            // still happens. Without that the batch would wait for its target until the timeout.
            ++failed;
        }
        ++done;
    };
    std::vector<QCoro::Task<>> running;
    for (int sent = 0; sent < count;) {
        const int batch = std::min(parallel, count - sent);
        // A batch has to finish completely before the next one starts. With count 100 and parallel
        // 16 that makes six batches of 16 and a last one of 4.
        const int target = done + batch;
        // Drops the finished tasks of the previous batch, so the vector holds at most one batch
        // however long the run is.
        running.clear();
        for (int i = 0; i < batch; ++i)
            running.push_back(one(sent + i));
        sent += batch;
        // On a timeout the unfinished requests count as failed too: with count 100, 40 done and 2
        // of those failed, the answer is 100 - 40 + 2 = 62.
        if (!spinUntil([&]() { return done >= target; }))
            return count - done + failed;
        // The backend lives in this process, so requests it kept would show up as growth of the
        // client.
        backend.clearRequests();
    }
    return failed;
}

void soakHttp(int count)
{
    test::FakeBackend backend;
    backend.on("GET", QStringLiteral("/apiv2/ping"),
               test::FakeResponse::json({{"code", "OK"}, {"data", {{"pong", true}}}}));
    HttpClientOptions options;
    options.baseUrl = backend.url();
    options.caCertificates = backend.caCertificates();
    options.connectTimeout = std::chrono::seconds(10);
    HttpClient client(options);
    client.addInterceptor(std::make_shared<HeaderInterceptor>());

    // The warm-up is a tenth of the run, 10,000 requests for 100,000, so what is allocated once on
    // first use is already part of the baseline. Its failures are added to the final count.
    int failed = sendRequests(client, backend, count / 10);
    const long before = residentKb();
    QElapsedTimer timer;
    timer.start();
    failed += sendRequests(client, backend, count);
    report("http", count, before, residentKb(), timer.elapsed());
    if (failed)
        std::printf("http: %d requests failed\n", failed);
}

// Builds the JSON of a missed call. Only the number in the text changes, so n = 7 gives "Cuộc gọi
// nhỡ 7" and no two messages of a run are equal.
QByteArray callMessage(qint64 n)
{
    return QByteArrayLiteral(R"({"eventName":"call_log","message":"Cuộc gọi nhỡ )") +
           QByteArray::number(n) +
           QByteArrayLiteral(R"(","userId":17,"data":{"action":"missed","object":"CALL",)"
                             R"("from":17,"to":0,"data":{"linkedId":"1715938262.42",)"
                             R"("callKey":"k-42","callStatus":"NO ANSWER","callDate":)"
                             R"("2024-05-17 09:31:02","customerName":"Nguyễn Văn An",)"
                             R"("phone":"0901234567","src":"0901234567","dst":"1001"}}})");
}

void soakMqtt(int count)
{
    // Declared before both clients, so it is destroyed after them and the broker outlives their
    // connections.
    test::BrokerProcess broker;
    if (!broker.start()) {
        std::printf("mqtt: the test broker did not start: %s\n", qPrintable(broker.error()));
        return;
    }
    const QString topic = QStringLiteral("zara/soak");
    QObject context;
    qint64 received = 0;
    MQTTBloc bloc([]() { return QStringLiteral("soak"); }, broker.clientTls());
    bloc.listen(&context, [&](const MQTTState &state) {
        // The listener also sees states such as the connection's; only call messages may count
        // towards a batch's target.
        if (std::holds_alternative<MQTTMessageCall>(state))
            ++received;
    });
    MqttModel model;
    model.success = true;
    model.data.server = QStringLiteral("127.0.0.1");
    model.data.servicePort = QString::number(broker.port());
    model.data.username = broker.options().user;
    model.data.password = broker.options().password;
    model.data.topic = topic;
    bloc.add(MQTTConnect{model});

    MqttClient sender(broker.clientTls());
    MqttConnectOptions options;
    options.url = QUrl(QStringLiteral("wss://127.0.0.1:%1").arg(broker.port()));
    options.clientId = QStringLiteral("backend");
    options.username = broker.options().user;
    options.password = broker.options().password;
    bool senderUp = false;
    auto connectSender = [&]() -> QCoro::Task<> {
        auto task = sender.connectToBroker(options);
        senderUp = co_await task;
    };
    auto connecting = connectSender();
    // Waits for the broker's subscribe event as well as for both connections: a message published
    // before the subscription exists would not reach the bloc, and the first batch would never be
    // complete.
    if (!spinUntil([&]() {
            return senderUp && std::holds_alternative<MQTTConnected>(bloc.state()) &&
                   !broker.events(QStringLiteral("subscribe")).isEmpty();
        })) {
        std::printf("mqtt: could not connect to the test broker\n");
        return;
    }

    qint64 sequence = 0;
    auto sendMessages = [&](int n) {
        const int batch = 500;
        // The last batch takes what is left: 1200 messages go out as 500, 500 and 200. The target
        // is set from the received count before publishing, and the next batch waits for it, so at
        // most 500 messages are under way.
        for (int sent = 0; sent < n; sent += batch) {
            const qint64 target = received + std::min(batch, n - sent);
            for (int i = 0; i < std::min(batch, n - sent); ++i)
                sender.publish(topic, callMessage(++sequence));
            if (!spinUntil([&]() { return received >= target; })) {
                std::printf("mqtt: messages were lost (%lld of %lld)\n",
                            static_cast<long long>(received), static_cast<long long>(target));
                return false;
            }
            broker.clearEvents();
        }
        return true;
    };
    if (!sendMessages(count / 10))
        return;
    const long before = residentKb();
    QElapsedTimer timer;
    timer.start();
    if (!sendMessages(count))
        return;
    report("mqtt", count, before, residentKb(), timer.elapsed());
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // Text that is not a number becomes 0, and with 0 the send loops do not run.
    const int requests = argc > 1 ? std::atoi(argv[1]) : 100000;
    const int messages = argc > 2 ? std::atoi(argv[2]) : 100000;
    std::printf("resident at start %ld kB\n", residentKb());
    soakHttp(requests);
    // Runs after the HTTP client and backend are destroyed, and takes its own baseline after its
    // own warm-up.
    soakMqtt(messages);
    return 0;
}
