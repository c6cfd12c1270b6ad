// The shared and the plain HTTP client against real servers on loopback: the fake HTTPS backend
// for answers, a listener that never accepts (TCP is up, nothing answers) for time-outs.
#include "platform/http/app_bound_network.h"
#include "platform/http/http_cancel_token.h"
#include "platform/http/http_client.h"
#include "platform/http/http_transport.h"
#include "platform/http/plain_http_client.h"
#include "support/async.h"
#include "support/fake_backend.h"
#include "support/tls_stalling_listener.h"

#include <QTcpServer>
#include <QTemporaryDir>
#include <QTimer>
#include <chrono>
#include <gtest/gtest.h>
#include <optional>
#include <qcoro/qcorotimer.h>
#include <vector>

using namespace zara;
using namespace zara::test;
using namespace std::chrono_literals;
using nlohmann::json;

namespace {

HttpClientOptions trusting(const FakeBackend &backend)
{
    HttpClientOptions options;
    options.caCertificates = backend.caCertificates();
    options.connectTimeout = 5s;
    return options;
}

// Awaits a request that must fail and answers its error.
std::optional<HttpError> failureOf(QCoro::Task<HttpResponse> task)
{
    try {
        awaitReply(std::move(task));
    } catch (const HttpError &error) {
        return error;
    }
    ADD_FAILURE() << "the request did not fail";
    return std::nullopt;
}

HttpRequest get(const QString &url)
{
    HttpRequest request;
    request.path = url;
    return request;
}

// Records the calls it gets, optionally changing the request's headers.
class RecordingInterceptor final : public HttpInterceptor
{
public:
    RecordingInterceptor(QString name, QStringList &log)
        : m_name(std::move(name))
        , m_log(log)
    {
    }

    QCoro::Task<> onRequest(HttpRequest &request) override
    {
        m_log << m_name + QStringLiteral(":request ") + request.url.path();
        if (onRequestHook)
            onRequestHook(request);
        co_return;
    }

    QCoro::Task<> onError(const HttpError &error) override
    {
        m_log << m_name + QStringLiteral(":error ") + toString(error.kind());
        co_return;
    }

    std::function<void(HttpRequest &)> onRequestHook;

private:
    QString m_name;
    QStringList &m_log;
};

// A queued interceptor that takes a while over each request and each failure, and records how
// many of its calls ran at once.
class SlowQueuedInterceptor final : public HttpInterceptor
{
public:
    struct Calls
    {
        QStringList seen;
        int running = 0;
        int mostAtOnce = 0;
    };

    bool isQueued() const override { return true; }

    QCoro::Task<> onRequest(HttpRequest &request) override
    {
        co_await take(requests, request.url.path());
    }

    QCoro::Task<> onError(const HttpError &error) override
    {
        co_await take(errors, error.request().url.path());
    }

    Calls requests;
    Calls errors;

private:
    static QCoro::Task<> take(Calls &calls, const QString &what)
    {
        calls.seen << what;
        calls.mostAtOnce = std::max(calls.mostAtOnce, ++calls.running);
        QTimer timer;
        timer.setSingleShot(true);
        timer.start(20ms);
        co_await timer;
        --calls.running;
    }
};

} // namespace

TEST(HttpClient, SendsTheComposedRequestAndDecodesTheAnswer)
{
    FakeBackend backend;
    backend.on("POST", "/apiv2/tickets/create", [](const CapturedRequest &request) {
        return FakeResponse::json({{"success", true}, {"echo", request.json()}}, 201)
            .withHeader("X-Trace", "abc");
    });
    HttpClientOptions options = trusting(backend);
    options.headers.set("Accept-Language", "vi");
    options.queryParameters.set("lang", "vi");
    HttpClient client(options);

    HttpRequest request;
    request.method = "POST";
    request.baseUrl = backend.url("/apiv2");
    request.path = "/tickets/create";
    request.query = {{"page", 2}, {"keyword", nullptr}, {"q", "a b+c"}};
    request.headers.set("X-Request", "1");
    request.body = json{{"title", "Máy lạnh"}, {"ids", {1, 2}}};
    const HttpResponse response = awaitReply(client.send(request));

    EXPECT_EQ(response.status, 201);
    EXPECT_EQ(response.headers.value("x-trace"), "abc");
    EXPECT_EQ(response.data["echo"]["title"], "Máy lạnh");

    const CapturedRequest seen = backend.lastRequest();
    EXPECT_EQ(seen.method, "POST");
    EXPECT_EQ(seen.path, "/apiv2/tickets/create");
    EXPECT_EQ(seen.rawQuery, "lang=vi&page=2&keyword&q=a+b%2Bc");
    EXPECT_EQ(seen.header("Content-Type"), "application/json");
    EXPECT_EQ(seen.header("Accept-Language"), "vi");
    EXPECT_EQ(seen.header("X-Request"), "1");
    EXPECT_EQ(seen.json(), (json{{"title", "Máy lạnh"}, {"ids", {1, 2}}}));
}

TEST(HttpClient, ComposesAddressesFromBaseUrlAndPath)
{
    struct Case
    {
        const char *clientBase;
        const char *requestBase;
        const char *path;
        const char *expected;
    };
    const Case cases[] = {
        {"", "https://h/apiv2", "/user/info", "https://h/apiv2/user/info"},
        {"", "https://h", "/daruvoda/search/order", "https://h/daruvoda/search/order"},
        {"", "https://h/", "/apisupport/send", "https://h/apisupport/send"},
        {"https://base/api", "  ", "/x", "https://base/api/x"},
        {"https://base/api/", "v2", "/x", "https://base/api/v2/x"},
        {"", "https://h/apiv2", "https://other/file.png", "https://other/file.png"},
        {"", "https://h", "/list?fixed=1", "https://h/list?fixed=1&page=1"},
    };
    for (const Case &c : cases) {
        HttpClientOptions options;
        options.baseUrl = c.clientBase;
        HttpRequest request;
        request.baseUrl = c.requestBase;
        request.path = c.path;
        if (QString(c.path).contains(u'?'))
            request.query.set("page", 1);
        EXPECT_EQ(HttpTransport::composeUrl(options, request).toString(QUrl::FullyEncoded),
                  c.expected)
            << c.path;
    }
}

TEST(HttpClient, DecodesBodiesByResponseType)
{
    FakeBackend backend;
    backend.on("GET", "/json", FakeResponse::json({{"a", 1}}));
    backend.on("GET", "/html", FakeResponse::text("<html>oops</html>", 200, "text/html"));
    backend.on("GET", "/empty", FakeResponse::empty(204));
    HttpClient client(trusting(backend));

    EXPECT_EQ(awaitReply(client.send(get(backend.url("/json")))).data, (json{{"a", 1}}));
    EXPECT_EQ(awaitReply(client.send(get(backend.url("/html")))).data, json("<html>oops</html>"));
    EXPECT_TRUE(awaitReply(client.send(get(backend.url("/empty")))).data.is_null());

    HttpRequest raw = get(backend.url("/json"));
    raw.responseType = ResponseType::bytes;
    const HttpResponse bytes = awaitReply(client.send(raw));
    EXPECT_TRUE(bytes.data.is_null());
    EXPECT_EQ(bytes.body, R"({"a":1})");
}

TEST(HttpClient, RaisesEachFailureWithItsKind)
{
    FakeBackend backend;
    backend.on("GET", "/rejected", FakeResponse::json({{"code", "USER_INVALID"}}, 401));
    backend.on("GET", "/broken", FakeResponse::text("<h1>Bad gateway</h1>", 502, "text/html"));
    backend.on("GET", "/slow", FakeResponse::json({}).after(3000));

    TestCertificateAuthority stranger(QStringLiteral("Stranger CA"));
    FakeBackend untrusted(stranger);

    TlsStallingListener silent;
    const QString silentHttps = QStringLiteral("https://127.0.0.1:%1/x").arg(silent.port());
    const QString silentHttp = QStringLiteral("http://127.0.0.1:%1/upload").arg(silent.port());

    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    const QString refused = QStringLiteral("https://127.0.0.1:%1/x").arg(closed.serverPort());
    closed.close();

    HttpClientOptions options = trusting(backend);
    options.connectTimeout = 300ms;
    options.sendTimeout = 300ms;
    options.receiveTimeout = 300ms;
    HttpClient client(options);

    HttpRequest bigUpload = get(silentHttp);
    bigUpload.method = "POST";
    MultipartForm bigForm; // more than the loopback buffers take before the stall shows
    bigForm.addFileData("file", QByteArray(16 * 1024 * 1024, 'x'), "big.bin");
    bigUpload.body = std::move(bigForm);
    HttpClientOptions slowConnect = options;
    slowConnect.connectTimeout = 5s; // the TCP connection is up at once; the upload stalls
    HttpClient uploader(slowConnect);

    struct Case
    {
        const char *name;
        HttpClient &client;
        HttpRequest request;
        HttpErrorKind kind;
    };
    Case cases[] = {
        {"answer 401", client, get(backend.url("/rejected")), HttpErrorKind::badResponse},
        {"answer 502 with HTML", client, get(backend.url("/broken")), HttpErrorKind::badResponse},
        {"no route, 404", client, get(backend.url("/nowhere")), HttpErrorKind::badResponse},
        {"refused port", client, get(refused), HttpErrorKind::connectionError},
        {"TLS never answered", client, get(silentHttps), HttpErrorKind::connectionTimeout},
        {"answer too slow", client, get(backend.url("/slow")), HttpErrorKind::receiveTimeout},
        {"upload stalls", uploader, bigUpload, HttpErrorKind::sendTimeout},
        {"untrusted certificate", client, get(untrusted.url("/x")), HttpErrorKind::badCertificate},
        {"unsupported scheme", client, get("ftp://127.0.0.1/x"), HttpErrorKind::unknown},
    };
    for (Case &c : cases) {
        const auto error = failureOf(c.client.send(c.request));
        ASSERT_TRUE(error) << c.name;
        EXPECT_EQ(toString(error->kind()).toStdString(), toString(c.kind).toStdString())
            << c.name << ": " << error->what();
        EXPECT_EQ(error->response().has_value(), c.kind == HttpErrorKind::badResponse) << c.name;
    }
    EXPECT_TRUE(untrusted.requests().isEmpty());

    const auto rejected = failureOf(client.send(get(backend.url("/rejected"))));
    EXPECT_EQ(rejected->response()->status, 401);
    EXPECT_EQ(rejected->response()->data, (json{{"code", "USER_INVALID"}}));
    EXPECT_EQ(rejected->request().url.path(), "/rejected");
    const auto broken = failureOf(client.send(get(backend.url("/broken"))));
    EXPECT_EQ(broken->response()->data, json("<h1>Bad gateway</h1>"));
}

TEST(HttpClient, CancelsInFlightAndBeforeSendingAndNeverCallsATimeOutACancel)
{
    FakeBackend backend;
    backend.on("GET", "/slow", FakeResponse::json({}).after(3000));
    HttpClient client(trusting(backend));

    HttpRequest request = get(backend.url("/slow"));
    request.cancelToken = std::make_shared<HttpCancelToken>();
    auto task = client.send(request);
    ASSERT_TRUE(backend.waitForRequests(1));
    request.cancelToken->cancel();
    auto error = failureOf(std::move(task));
    ASSERT_TRUE(error);
    EXPECT_EQ(error->kind(), HttpErrorKind::cancel);

    error = failureOf(client.send(request)); // the token stays cancelled
    ASSERT_TRUE(error);
    EXPECT_EQ(error->kind(), HttpErrorKind::cancel);
    EXPECT_EQ(backend.requests().size(), 1);
}

TEST(HttpClient, AnExchangeWhoseTransportGoesWhileItWaitsIsNeverTimedOutLater)
{
    FakeBackend backend;
    backend.on("GET", "/slow", FakeResponse::json({}).after(3000));
    HttpClientOptions options = trusting(backend);
    options.receiveTimeout = 300ms;
    options.totalTimeout = 600ms;
    HttpRequest request = get(backend.url("/slow"));
    request.url = HttpTransport::composeUrl(options, request);
    std::optional<QCoro::Task<HttpResponse>> task;
    {
        HttpTransport transport;
        task.emplace(transport.execute(request, options));
        ASSERT_TRUE(backend.waitForRequests(1));
    }
    // The transport's replies went with it; their time-outs must not touch them afterwards.
    spin(900);
    SUCCEED();
}

TEST(HttpClient, RunsInterceptorsInOrderAndLetsThemChangeHeaders)
{
    FakeBackend backend;
    backend.on("GET", "/ok", FakeResponse::json({}));
    backend.on("GET", "/fail", FakeResponse::json({}, 500));
    HttpClient client(trusting(backend));

    QStringList log;
    auto first = std::make_shared<RecordingInterceptor>("first", log);
    auto second = std::make_shared<RecordingInterceptor>("second", log);
    first->onRequestHook = [](HttpRequest &request) {
        request.headers.set("Authorization", "Bearer t");
        request.headers.set("X-Drop", "1");
    };
    second->onRequestHook = [](HttpRequest &request) { request.headers.remove("x-drop"); };
    client.addInterceptor(first);
    client.addInterceptor(second);
    EXPECT_EQ(client.interceptors().size(), 3); // the client's own content-type step first
    EXPECT_EQ(client.interceptors().last(), second);

    HttpRequest request = get(backend.url("/ok"));
    request.headers.set("X-Drop", "0");
    awaitReply(client.send(request));
    EXPECT_EQ(backend.lastRequest().header("Authorization"), "Bearer t");
    EXPECT_FALSE(backend.lastRequest().hasHeader("X-Drop"));

    const auto error = failureOf(client.send(get(backend.url("/fail"))));
    EXPECT_EQ(error->response()->status, 500);
    EXPECT_EQ(log, (QStringList{"first:request /ok", "second:request /ok", "first:request /fail",
                                "second:request /fail", "first:error badResponse",
                                "second:error badResponse"}));
}

TEST(HttpClient, AFailingRequestInterceptorFailsTheRequestBeforeItIsSent)
{
    FakeBackend backend;
    HttpClient client(trusting(backend));
    QStringList log;
    auto refusing = std::make_shared<RecordingInterceptor>("refusing", log);
    refusing->onRequestHook = [](HttpRequest &) { throw std::runtime_error("no session"); };
    client.addInterceptor(refusing);

    const auto error = failureOf(client.send(get(backend.url("/x"))));
    ASSERT_TRUE(error);
    EXPECT_EQ(error->kind(), HttpErrorKind::unknown);
    EXPECT_EQ(error->message(), "no session");
    EXPECT_EQ(log, (QStringList{"refusing:request /x", "refusing:error unknown"}));
    EXPECT_TRUE(backend.requests().isEmpty());
}

TEST(HttpClient, QueuedInterceptorTakesRequestsAndFailuresOneAtATimeInOrder)
{
    FakeBackend backend;
    backend.setFallback([](const CapturedRequest &) { return FakeResponse::json({}, 401); });
    HttpClient client(trusting(backend));
    auto queued = std::make_shared<SlowQueuedInterceptor>();
    client.addInterceptor(queued);

    std::vector<QCoro::Task<HttpResponse>> tasks;
    for (const char *path : {"/a", "/b", "/c"})
        tasks.push_back(client.send(get(backend.url(path))));
    int failed = 0;
    for (auto &task : tasks)
        failed += failureOf(std::move(task)).has_value();

    EXPECT_EQ(failed, 3);
    EXPECT_EQ(queued->requests.mostAtOnce, 1);
    EXPECT_EQ(queued->errors.mostAtOnce, 1);
    EXPECT_EQ(queued->requests.seen, (QStringList{"/a", "/b", "/c"}));
    EXPECT_EQ(queued->errors.seen.size(), 3);
}

TEST(HttpClient, UploadsMultipartFormsWithProgress)
{
    FakeBackend backend;
    backend.on("POST", "/conversation/send-image", FakeResponse::json({{"success", true}}));
    HttpClient client(trusting(backend));

    QTemporaryDir dir;
    QFile file(dir.filePath("photo.jpg"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    const QByteArray content(512 * 1024, 'p');
    file.write(content);
    file.close();

    MultipartForm form;
    form.addFile("image", file.fileName());
    form.addField("conversation_id", "42");
    form.addField("note", "");
    HttpRequest request;
    request.method = "POST";
    request.path = backend.url("/conversation/send-image");
    request.body = form;
    QList<std::pair<qint64, qint64>> progress;
    request.onSendProgress = [&](qint64 sent, qint64 total) { progress.append({sent, total}); };
    awaitReply(client.send(request));

    const CapturedRequest seen = backend.lastRequest();
    EXPECT_TRUE(seen.header("Content-Type").startsWith("multipart/form-data; boundary="));
    const qsizetype id = seen.body.indexOf(R"(name="conversation_id")");
    const qsizetype note = seen.body.indexOf(R"(name="note")");
    const qsizetype image = seen.body.indexOf(R"(name="image"; filename="photo.jpg")");
    EXPECT_TRUE(id > 0 && note > id && image > note) << "text parts first, in order";
    EXPECT_TRUE(seen.body.contains("Content-Type: application/octet-stream"));
    EXPECT_TRUE(seen.body.contains(content));

    ASSERT_FALSE(progress.isEmpty());
    EXPECT_EQ(progress.last().first, seen.body.size());
    EXPECT_EQ(progress.last().second, seen.body.size());
    for (qsizetype i = 1; i < progress.size(); ++i)
        EXPECT_LE(progress[i - 1].first, progress[i].first);

    EXPECT_THROW(MultipartForm().addFile("file", dir.filePath("missing.bin")), std::runtime_error);
}

// A quote, backslash, CR or LF in a part's name or file name would end the header's quoted text
// or the header itself: each is sent percent-escaped.
TEST(HttpClient, EscapesQuotesAndLineBreaksInContentDisposition)
{
    FakeBackend backend;
    backend.on("POST", "/upload", FakeResponse::json({{"success", true}}));
    HttpClient client(trusting(backend));

    QTemporaryDir dir;
    const QString hostile = QStringLiteral("a\"b\\c\rd\ne.txt");
    QFile file(dir.filePath(hostile));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("content");
    file.close();

    MultipartForm form;
    form.addField(QStringLiteral("x\"y\\z\r\nw"), "1");
    form.addFile(QStringLiteral("file\"\n"), file.fileName());
    form.addFileData("data", "bytes", QStringLiteral("\"\\\r\n"));
    HttpRequest request;
    request.method = "POST";
    request.path = backend.url("/upload");
    request.body = form;
    awaitReply(client.send(request));

    const QByteArray body = backend.lastRequest().body;
    for (const QByteArray &expected : {
             QByteArray(R"(Content-Disposition: form-data; name="x%22y%5Cz%0D%0Aw")"),
             QByteArray(R"(Content-Disposition: form-data; name="file%22%0A"; )"
                        R"(filename="a%22b%5Cc%0Dd%0Ae.txt")"),
             QByteArray(R"(Content-Disposition: form-data; name="data"; filename="%22%5C%0D%0A")"),
         })
        EXPECT_TRUE(body.contains(expected)) << expected.toStdString() << "\n"
                                             << body.toStdString();
}

TEST(HttpClient, RedirectsCarryCredentialsOnlyWithinTheirOrigin)
{
    FakeBackend session;   // the session server
    FakeBackend elsewhere; // another origin: same address, another port
    const QString otherHost = QStringLiteral("https://localhost:%1/landing").arg(session.port());
    auto redirectTo = [](const QString &target) {
        return FakeResponse::empty(302).withHeader("Location", target.toUtf8());
    };
    session.on("GET", "/same", redirectTo(session.url("/landing")));
    session.on("GET", "/other-port", redirectTo(elsewhere.url("/landing")));
    session.on("GET", "/other-host", redirectTo(otherHost));
    session.on("GET", "/landing", FakeResponse::json({{"at", "session"}}));
    elsewhere.on("GET", "/landing", FakeResponse::json({{"at", "elsewhere"}}));

    struct Case
    {
        const char *path;
        bool withToken;
        const char *landsAt; // nullptr: the redirect is refused
    };
    const std::vector<Case> cases = {
        {"/same", true, "session"},
        {"/other-port", true, nullptr},
        {"/other-host", true, nullptr},
        {"/other-port", false, "elsewhere"}, // nothing to leak
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.path << (c.withToken ? " with" : " without") << " a token");
        session.clearRequests();
        elsewhere.clearRequests();
        HttpClient client(trusting(session));
        HttpRequest request = get(session.url(c.path));
        if (c.withToken)
            request.headers.set("Authorization", "Bearer s3cr3t");
        if (c.landsAt) {
            const HttpResponse response = awaitReply(client.send(request));
            EXPECT_EQ(response.data["at"], c.landsAt);
        } else {
            const auto error = failureOf(client.send(request));
            ASSERT_TRUE(error);
            EXPECT_EQ(error->kind(), HttpErrorKind::unknown);
            EXPECT_FALSE(error->message().contains(QStringLiteral("landing")))
                << "the refused target is named by its origin only";
        }
        for (const CapturedRequest &r : elsewhere.requests())
            EXPECT_FALSE(r.hasHeader("Authorization")) << "another origin got the token";
        if (!c.landsAt)
            EXPECT_EQ(session.requests().size() + elsewhere.requests().size(), 1)
                << "a refused redirect is not followed";
        if (c.withToken && c.landsAt)
            EXPECT_EQ(session.lastRequest().header("Authorization"), "Bearer s3cr3t")
                << "kept within the origin";
    }
}

TEST(PlainHttpClient, DownloadsOverHttpsAndRefusesEveryOtherScheme)
{
    FakeBackend backend;
    backend.on("GET", "/avatar.png", FakeResponse::text("\x89PNG", 200, "image/png"));
    PlainHttpClient client(trusting(backend));

    const HttpResponse image = awaitReply(client.download(backend.url("/avatar.png")));
    EXPECT_EQ(image.body, "\x89PNG");
    EXPECT_TRUE(image.data.is_null());

    QTemporaryDir dir;
    QFile secret(dir.filePath("secret.txt"));
    ASSERT_TRUE(secret.open(QIODevice::WriteOnly));
    secret.write("secret");
    secret.close();
    for (const QString &url :
         {QUrl::fromLocalFile(secret.fileName()).toString(),
          QStringLiteral("data:text/plain,secret"), QStringLiteral("ftp://127.0.0.1/x"),
          QStringLiteral("qrc:/x"), QStringLiteral("/relative/path")}) {
        const auto error = failureOf(client.download(url));
        ASSERT_TRUE(error) << url.toStdString();
        EXPECT_EQ(error->kind(), HttpErrorKind::unknown) << url.toStdString();
    }
    EXPECT_EQ(backend.requests().size(), 1);
}

// When the application object goes, a request still in flight ends as cancelled (its awaiter
// resumes, so whatever holds the client is let go) and no exchange starts afterwards: no network
// thread of the client outlives the application.
TEST(HttpClient, TheApplicationsEndCancelsWhatIsInFlightAndRefusesWhatComesAfter)
{
    FakeBackend backend;
    backend.on("GET", "/slow", FakeResponse::json({}).after(5000));
    HttpClient client(trusting(backend));

    std::optional<HttpErrorKind> inFlight;
    auto watch = [&]() -> QCoro::Task<> {
        try {
            co_await client.send(get(backend.url("/slow")));
        } catch (const HttpError &error) {
            inFlight = error.kind();
        }
    };
    auto task = watch();
    ASSERT_TRUE(backend.waitForRequests(1));
    AppBoundNetwork::closeAll(); // no event loop runs after it at the application's end
    EXPECT_EQ(inFlight, HttpErrorKind::cancel);

    const auto after = failureOf(client.send(get(backend.url("/slow"))));
    ASSERT_TRUE(after);
    EXPECT_EQ(after->kind(), HttpErrorKind::cancel);
    EXPECT_EQ(backend.requests().size(), 1);

    HttpClient fresh(trusting(backend)); // a client made later has a network of its own
    backend.on("GET", "/ok", FakeResponse::json({{"ok", true}}));
    EXPECT_EQ(awaitReply(fresh.send(get(backend.url("/ok")))).status, 200);
}
