/*
 * Follows an uncaught error from the place it is thrown to the log collector. GuardedZone hands it
 * to the installed reporter, the structured logger prints it by kind, and the log service gathers
 * the device information and posts the record through ApiService to a fake backend. The tests
 * watch both ends, the captured console and the backend's list of requests. The reporter is
 * process-wide, so each test that installs one removes it at the end.
 */
#include "core/console_capture.h"
#include "core/logging/api_service.h"
#include "core/logging/device_info_service.h"
#include "core/logging/log_record.h"
#include "core/logging/log_service.h"
#include "core/logging/structured_logger.h"
#include "core/logging/zone_logging.h"
#include "platform/device/device_information.h"
#include "platform/guarded_zone.h"
#include "support/async.h"
#include "support/fake_backend.h"
#include "support/refusing_port.h"

#include <QSslConfiguration>
#include <chrono>
#include <functional>
#include <gtest/gtest.h>
#include <qcoro/qcorotimer.h>

using namespace zara;
using namespace std::chrono_literals;
using test::ConsoleCapture;
using test::FakeBackend;
using test::FakeResponse;

namespace {

// A throwaway token of the collector's form (32 letters and digits).
const QString testToken = QStringLiteral("T3stT0kenT3stT0kenT3stT0kenAbCdE");

// Makes gathering the log information fail before there is anything to post.
class BrokenDeviceInformation final : public DeviceInformation
{
public:
    PackageInfo packageInfo() const override { throw std::runtime_error("no package file"); }
};

// A fake collector server with the client that posts to it. logger() builds the rest of the chain
// on top, so a test can use the whole path or call the client alone.
struct Collector
{
    FakeBackend backend;
    std::shared_ptr<ApiService> api;

    // An empty address means the collector's own backend. With trusted set to false the backend's
    // certificate is not added to the client, so the TLS connection is rejected.
    explicit Collector(const QString &baseUrl = {}, bool trusted = true)
    {
        // The normal answer; a test that needs another one registers it for the same path
        // afterwards.
        backend.on("POST", QStringLiteral("/apiv2/log/send"), FakeResponse::json({{"ok", true}}));
        api = std::make_shared<ApiService>(
            LogCollectorSettings{baseUrl.isEmpty() ? backend.url() : baseUrl, testToken});
        if (trusted) {
            QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
            tls.addCaCertificates(backend.caCertificates());
            api->setTlsConfiguration(tls);
        }
    }

    // Builds a new logger at each call, with a clock fixed at 9:05:07.042 so that the logged text
    // can be predicted. Without a device the plain DeviceInformation is used.
    std::shared_ptr<StructuredLogger> logger(std::shared_ptr<DeviceInformation> device = {})
    {
        if (!device)
            device = std::make_shared<DeviceInformation>();
        return std::make_shared<StructuredLogger>(
            std::make_shared<LogService>(api, std::make_shared<DeviceInfoService>(device)),
            [] { return QTime(9, 5, 7, 42); });
    }
};

// Throws from a spawned task after it has been suspended once. The error then comes out of the
// event loop and not out of this call, as an uncaught error in the running program would.
void throwLater(std::function<void()> thrower)
{
    spawn([thrower]() -> QCoro::Task<> {
        co_await QCoro::sleepFor(1ms);
        thrower();
    });
}

} // namespace

TEST(LogRecord, TextCarriesTitleClockMessageErrorAndTrace)
{
    LogRecord record;
    record.title = QStringLiteral("error");
    record.message = QStringLiteral("Uncaught app exception");
    record.errorText = QStringLiteral("boom");
    record.time = QTime(9, 5, 7, 42);
    // The hour has no leading zero while minutes and seconds have two digits, and the milliseconds
    // follow separately: QTime(9, 5, 7, 42) gives "9:05:07 42ms". The error text goes on a line of
    // its own.
    EXPECT_EQ(record.text(),
              QStringLiteral("[error] | 9:05:07 42ms | Uncaught app exception\nboom"));
    record.stackTrace = QStringLiteral("start-up");
    EXPECT_EQ(record.text(), QStringLiteral("[error] | 9:05:07 42ms | Uncaught app exception\nboom"
                                            "\nStackTrace: start-up}"));
}

TEST(LogService, DescriptionKeepsThirtyCharactersAndShortensLongerTexts)
{
    const QString thirty(30, QLatin1Char('a'));
    EXPECT_EQ(LogService::describe(thirty), thirty);
    // 31 characters are one too many: the first 27 and three dots make 30 again.
    EXPECT_EQ(LogService::describe(thirty + QLatin1Char('b')),
              QString(27, QLatin1Char('a')) + QStringLiteral("..."));
    EXPECT_EQ(LogService::describe({}), QString());
}

TEST(RemoteLogSink, UncaughtErrorsArePrintedAndPostedByKind)
{
    // The kind follows the C++ type: a std::logic_error is an error, a std::runtime_error an
    // exception, and a thrown value that is no std::exception is only printed.
    const struct
    {
        const char *name;
        std::function<void()> thrower;
        const char *severity; // nullptr: printed only, never posted
        const char *consolePrefix;
    } cases[] = {
        {"error", [] { throw std::logic_error("broken invariant in the tab rail"); }, "error",
         "[LogService] onError: "},
        {"exception", [] { throw std::runtime_error("Environment not set"); }, "exception",
         "[LogService] onException: "},
        {"plain value", [] { throw QStringLiteral("just text"); }, nullptr, "[LogService] onLog: "},
        // A state machine given an event it has no handler for reports outside a catch handler.
        {"reported, not thrown",
         [] {
             GuardedZone::report(std::make_exception_ptr(std::logic_error("no handler for event")),
                                 QStringLiteral("CounterBloc"));
         },
         "error", "[LogService] onError: "},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ConsoleCapture console;
        Collector collector;
        // Installs this case's logger as the reporter, replacing the one of the case before.
        logUncaughtErrorsTo(collector.logger());

        throwLater(c.thrower);
        ASSERT_TRUE(test::waitUntil([&] { return ConsoleCapture::has(c.consolePrefix); }));
        if (!c.severity) {
            // A post that should not happen cannot be waited for, so it gets 100 ms to show
            // itself.
            test::spin(100);
            EXPECT_TRUE(collector.backend.requests().isEmpty());
            continue;
        }
        ASSERT_TRUE(collector.backend.waitForRequests(1));
        // The line is printed once the answer is back, so the round trip is complete when the
        // request is examined.
        ASSERT_TRUE(test::waitUntil(
            [] { return ConsoleCapture::has("[ApiService] Log successfully sent to backend."); }));

        const auto request = collector.backend.lastRequest();
        EXPECT_EQ(request.method, QByteArray("POST"));
        EXPECT_EQ(request.header("Authorization"), "Bearer " + testToken.toUtf8());
        EXPECT_EQ(request.header("Content-Type"), QByteArray("application/json"));
        // The ordered variant keeps the fields in the order they were sent; plain nlohmann::json
        // would sort them by name and the order check below would mean nothing.
        const auto body = nlohmann::ordered_json::parse(request.body.toStdString());
        std::vector<std::string> keys;
        for (const auto &[key, value] : body.items()) {
            EXPECT_TRUE(value.is_string()) << key;
            keys.push_back(key);
        }
        EXPECT_EQ(keys, (std::vector<std::string>{"app_version", "app_name", "app_bundle_id",
                                                  "brand", "model", "os", "os_version", "severity",
                                                  "description", "log_string"}));
        EXPECT_EQ(body["severity"], c.severity);
        // Values the plain device information does not know are sent as empty strings, not left
        // out, so the set of fields stays the same.
        for (const char *empty : {"brand", "model", "os", "os_version"})
            EXPECT_EQ(body[empty], "") << empty;
        const QString logString = QString::fromStdString(body["log_string"]);
        EXPECT_TRUE(logString.startsWith(QStringLiteral("[%1] | ").arg(c.severity)));
        EXPECT_TRUE(logString.contains(QStringLiteral("Uncaught app exception")));
        // The description is the start of the whole log string, not of the message: "[error] |
        // 9:05:07 42ms | Uncaught app exception" becomes "[error] | 9:05:07 42ms | Un...".
        EXPECT_EQ(QString::fromStdString(body["description"]), LogService::describe(logString));
        EXPECT_EQ(QString::fromStdString(body["app_name"]),
                  DeviceInformation().packageInfo().appName);
        // One error makes one post, checked after the answer has been handled.
        EXPECT_EQ(collector.backend.requests().size(), 1);
    }
    // The reporter holds on to the last case's logger; without this, errors of later tests would
    // go to a collector that is gone.
    GuardedZone::setReporter({});
}

TEST(RemoteLogSink, TheCollectorTokenFollowsRedirectsOnlyWithinItsOrigin)
{
    FakeBackend elsewhere;
    // This server would accept the post, so a redirect wrongly followed here shows up in its
    // requests and does not just fail.
    elsewhere.on("POST", QStringLiteral("/apiv2/log/send"), FakeResponse::json({{"ok", true}}));
    for (const bool sameOrigin : {true, false}) {
        SCOPED_TRACE(sameOrigin ? "same origin" : "another origin");
        ConsoleCapture console;
        Collector collector;
        const QString target = sameOrigin ? collector.backend.url("/apiv2/log/received")
                                          : elsewhere.url("/apiv2/log/send");
        // Status 307 keeps the method and body, so a client that follows it repeats the POST. That
        // is why the target is registered for POST as well.
        collector.backend.on("POST", QStringLiteral("/apiv2/log/send"),
                             FakeResponse::empty(307).withHeader("Location", target.toUtf8()));
        collector.backend.on("POST", QStringLiteral("/apiv2/log/received"),
                             FakeResponse::json({{"ok", true}}));

        // Calls the client directly, without logger or reporter. A refused redirect is not thrown
        // to the caller but appears as the error line checked below.
        test::await(collector.api->sendLog(LogPost{.severity = QStringLiteral("error")}));
        EXPECT_TRUE(elsewhere.requests().isEmpty()) << "the token went to another server";
        if (sameOrigin) {
            // The post and its redirected repeat (a busy machine may make the client send the
            // first one again on a fresh connection).
            ASSERT_GE(collector.backend.requests().size(), 2);
            EXPECT_EQ(collector.backend.lastRequest().path, QStringLiteral("/apiv2/log/received"));
            EXPECT_EQ(collector.backend.lastRequest().header("Authorization"),
                      "Bearer " + testToken.toUtf8());
            EXPECT_TRUE(ConsoleCapture::has("[ApiService] Log successfully sent to backend."));
        } else {
            EXPECT_EQ(collector.backend.requests().size(), 1);
            EXPECT_TRUE(ConsoleCapture::has("[ApiService] Error sending log to backend: "));
        }
    }
}

TEST(RemoteLogSink, FailedPostsArePrintedAndNothingLoops)
{
    // A collector address where every connection is refused.
    const test::RefusingPort refusing;
    const QString deadUrl = QStringLiteral("https://127.0.0.1:%1").arg(refusing.port());
    // Five ways for a post to fail, each with the console line it has to leave. The blank address
    // is a single space, because an empty one would make Collector use its own backend.
    const struct
    {
        const char *name;
        std::function<std::unique_ptr<Collector>()> make;
        const char *line;
        // The status the backend answers with, or 0 when the request must not reach it at all.
        int answerStatus;
    } cases[] = {
        {"server error", [] { return std::make_unique<Collector>(); },
         "[ApiService] Failed to send log. Status code: 500", 500},
        {"unreachable", [&] { return std::make_unique<Collector>(deadUrl); },
         "[ApiService] Error sending log to backend: ", 0},
        {"untrusted certificate", [] { return std::make_unique<Collector>(QString(), false); },
         "[ApiService] Error sending log to backend: ", 0},
        {"plain http address",
         [] { return std::make_unique<Collector>(QStringLiteral("http://127.0.0.1:9")); },
         "[ApiService] Error sending log to backend: ", 0},
        {"no address configured", [] { return std::make_unique<Collector>(QStringLiteral(" ")); },
         "[ApiService] Error sending log to backend: ", 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ConsoleCapture console;
        // Each case gets a new collector, so its request count starts at zero.
        auto collector = c.make();
        if (c.answerStatus)
            collector->backend.on("POST", QStringLiteral("/apiv2/log/send"),
                                  FakeResponse::json({{"code", "BROKEN"}}, c.answerStatus));
        int reports = 0;
        auto logger = collector->logger();
        // Counts every report before passing it on. If a failed post came back as another uncaught
        // error, it would be logged and posted again without end, and the count would go above
        // one.
        GuardedZone::setReporter(
            [&](std::exception_ptr error, const QString &, const QString &where) {
                ++reports;
                logger->handle(error, QStringLiteral("Uncaught app exception"), where);
            });

        throwLater([] { throw std::runtime_error("collector check"); });
        ASSERT_TRUE(test::waitUntil([&] { return ConsoleCapture::has(c.line); }, 15000));
        test::spin(100);
        // The failed post itself is never logged again.
        EXPECT_EQ(reports, 1);
        EXPECT_EQ(ConsoleCapture::startingWith("[LogService] onException: ").size(), 1);
        EXPECT_LE(collector->backend.requests().size(), 1);
        // Only the server error gets as far as a request; a refused connection, a rejected
        // certificate or an unusable address ends before that.
        EXPECT_EQ(collector->backend.requests().size(), c.answerStatus ? 1 : 0);
    }
    // The reporter refers to variables of the loop body, so it must not stay installed once they
    // are gone.
    GuardedZone::setReporter({});
}

TEST(RemoteLogSink, InformationThatCannotBeGatheredIsPrintedNotLogged)
{
    ConsoleCapture console;
    Collector collector;
    // The real logger chain with a device whose packageInfo() throws, so the failure happens while
    // the post is being put together.
    auto logger = collector.logger(std::make_shared<BrokenDeviceInformation>());
    int reports = 0;
    GuardedZone::setReporter([&](std::exception_ptr error, const QString &, const QString &where) {
        ++reports;
        logger->handle(error, QStringLiteral("Uncaught app exception"), where);
    });
    throwLater([] { throw std::runtime_error("info check"); });
    ASSERT_TRUE(test::waitUntil(
        [] { return ConsoleCapture::has("[LogService] Cannot gather log information: "); }));
    // Time for a second report or a late post to appear, since neither can be waited for.
    test::spin(100);
    // Only the thrown error was reported; the failure to gather information was handled inside the
    // log service and did not come back as a new one.
    EXPECT_EQ(reports, 1);
    EXPECT_TRUE(collector.backend.requests().isEmpty());
    GuardedZone::setReporter({});
}
