/*
 * Checks how pictures and videos are fetched over HTTP and what is left on disk afterwards. The
 * loader tests send a request through a PlainHttpClient to a local server, then read the
 * ImageDiskCache directly to see whether the bytes were stored. StreamingDownload writes to a file
 * path instead and reports failure as a returned text, where the loader throws. Answers that could
 * run on are awaited through runBounded, so a download that never stops fails an assertion instead
 * of hanging the test program. The two limit tests take their cases and their size limit from the
 * same table and constant.
 */
#include "platform/http/http_error.h"
#include "platform/http/plain_http_client.h"
#include "platform/images/image_disk_cache.h"
#include "platform/images/loggable_address.h"
#include "platform/images/network_image_loader.h"
#include "platform/images/streaming_download.h"
#include "support/dribbling_http_server.h"
#include "support/fake_backend.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace zara;
using namespace zara::test;
using namespace std::chrono_literals;

namespace {

std::shared_ptr<PlainHttpClient> imageClientFor(const FakeBackend &backend)
{
    // The client gets the backend's own certificate authorities, and both time-outs are explicit
    // so that a stuck request ends after seconds.
    HttpClientOptions options;
    options.caCertificates = backend.caCertificates();
    options.connectTimeout = 5s;
    options.receiveTimeout = 5s;
    return std::make_shared<PlainHttpClient>(options);
}

// How a task ended within a bound: its value or its failure; neither when it had not ended.
template <typename T> struct BoundedOutcome
{
    // Check this first: while it is false, value and error are both empty and say nothing about
    // the task.
    bool ended = false;
    std::optional<T> value;
    std::exception_ptr error;
};

// Turns a task's result or exception into plain data. The task is moved into a local of the try
// block, so it is destroyed before ended becomes true. The outcome is held by shared pointer
// because this coroutine can outlive the caller that waits for it.
template <typename T>
QCoro::Task<> keepOutcome(QCoro::Task<T> task, std::shared_ptr<BoundedOutcome<T>> outcome)
{
    try {
        auto running = std::move(task);
        outcome->value.emplace(co_await running);
    } catch (...) {
        outcome->error = std::current_exception();
    }
    outcome->ended = true;
}

// Starts the task and runs the event loop until it ends or boundMs has passed, then returns a copy
// of the outcome. After a time-out the copy has ended == false, while the coroutine still holds
// its own share of the original and can finish later without writing to freed memory.
template <typename T> BoundedOutcome<T> runBounded(QCoro::Task<T> task, int boundMs = 15000)
{
    auto outcome = std::make_shared<BoundedOutcome<T>>();
    auto running = keepOutcome(std::move(task), outcome);
    waitUntil([&] { return outcome->ended; }, boundMs);
    return *outcome;
}

// Answers that never end: a fast endless body, a body announced far over the limit, and a
// body sent a byte at a time, each quick enough for the stall time-out never to fire.
struct DribbleCase
{
    const char *what;
    DribblingHttpServer::Pace pace;
    // Selects the expected failure in both limit tests: true for the size limit, false for the
    // overall time-out.
    bool overSize; // else over the overall time-out
};

// The announced size is 2^40 bytes, about a million times the 1 MiB limit; the cast to qint64 is
// needed because an int cannot be shifted by 40. The single-byte pace stays far below 1 MiB within
// 700 ms, so only the overall time-out can end it.
std::vector<DribbleCase> dribbleCases()
{
    return {
        {"endless body", {64 * 1024, 0, std::nullopt}, true},
        {"announced too large", {1024, 50, qint64(1) << 40}, true},
        {"a byte at a time", {1, 50, std::nullopt}, false},
    };
}

// 1 MiB, the most an answer may hold in both limit tests. They let the server send up to 16 times
// as much, since data already in socket buffers counts as sent although the client has stopped.
constexpr qint64 dribbleLimitBytes = 1024 * 1024;

} // namespace

TEST(ImageDiskCache, NamesFilesByTheHashOfTheAddressInAPrivateFolder)
{
    QTemporaryDir root;
    ImageDiskCache disk(root.filePath(QStringLiteral("cache/images")));
    // SHA-256 of "abc".
    EXPECT_EQ(ImageDiskCache::keyOf(QStringLiteral("abc")),
              "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    // Slashes, dots and a query together: if any part of it were used as a path, the file's folder
    // would differ from the cache folder in the comparison below.
    const QString hostile = QStringLiteral("https://x/../../etc/passwd?a=/b");
    EXPECT_EQ(QFileInfo(disk.pathOf(hostile)).dir().absolutePath(),
              QDir(disk.folder()).absolutePath())
        << "no part of an address becomes a path";

    EXPECT_FALSE(disk.read(hostile));
    ASSERT_TRUE(disk.write(hostile, "bytes"));
    EXPECT_EQ(disk.read(hostile), QByteArray("bytes"));
    // In Qt's permission flags the two low hex digits are group and others, so the mask 0x0077
    // yields 0 only when neither has any right.
    EXPECT_EQ(QFile::permissions(disk.folder()) & 0x0077, 0) << "the folder is the user's only";
    EXPECT_EQ(QFile::permissions(disk.pathOf(hostile)) & 0x0077, 0);
    disk.remove(hostile);
    EXPECT_FALSE(disk.read(hostile));
    EXPECT_TRUE(ImageDiskCache::defaultFolder().startsWith(QDir::homePath()));
}

TEST(LoggableAddress, DropsQueryFragmentAndUserInfo)
{
    EXPECT_EQ(loggableAddress(QStringLiteral("https://u:p@h.example/a/b.jpg?token=s#f")),
              "https://h.example/a/b.jpg");
}

TEST(NetworkImageLoader, DownloadsOnceWithoutCredentialsThenReadsFromDisk)
{
    FakeBackend backend;
    backend.on("GET", "/avatar.png", FakeResponse::text("PNGDATA", 200, "image/png"));
    QTemporaryDir root;
    ImageDiskCache disk(root.filePath(QStringLiteral("images")));
    NetworkImageLoader loader(imageClientFor(backend), disk);
    // The route is registered without the query, yet the query must still reach the server and be
    // part of the address the picture is stored under.
    const QString url = backend.url(QStringLiteral("/avatar.png?v=2"));

    // Two overlapping loads share one download.
    auto first = loader.load(url);
    // Started before the first load is awaited, so the two overlap; the request count of 1 below
    // proves the sharing.
    auto second = loader.load(url);
    EXPECT_EQ(awaitReply(std::move(first)), "PNGDATA");
    EXPECT_EQ(awaitReply(std::move(second)), "PNGDATA");
    ASSERT_EQ(backend.requests().size(), 1);
    EXPECT_FALSE(backend.lastRequest().hasHeader("Authorization"));
    EXPECT_EQ(backend.lastRequest().rawQuery, "v=2");
    EXPECT_EQ(disk.read(url), QByteArray("PNGDATA"));

    // A fresh loader over the same folder answers from disk.
    NetworkImageLoader again(imageClientFor(backend), disk);
    // The count of requests staying at 1 shows that this answer did not come from the network.
    EXPECT_EQ(awaitReply(again.load(url)), "PNGDATA");
    EXPECT_EQ(backend.requests().size(), 1);
}

TEST(NetworkImageLoader, FailuresThrowAndStoreNothing)
{
    FakeBackend backend;
    backend.on("GET", "/empty.png", FakeResponse::text("", 200, "image/png"));
    QTemporaryDir root;
    ImageDiskCache disk(root.filePath(QStringLiteral("images")));
    NetworkImageLoader loader(imageClientFor(backend), disk);
    // Three ways to fail: an error status, a successful status with no bytes, and a scheme that is
    // not HTTP. /missing.png has no route yet, which gives the 404.
    const struct
    {
        const char *what;
        QString url;
    } cases[] = {
        {"404", backend.url(QStringLiteral("/missing.png"))},
        {"empty answer", backend.url(QStringLiteral("/empty.png"))},
        {"not http", QStringLiteral("file:///etc/passwd")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_ANY_THROW(awaitReply(loader.load(c.url)));
        EXPECT_FALSE(disk.read(c.url));
    }
    // A later load tries again.
    backend.on("GET", "/missing.png", FakeResponse::text("OK", 200, "image/png"));
    // The same loader now succeeds for the address that failed above, so a failure is neither
    // remembered nor cached.
    EXPECT_EQ(awaitReply(loader.load(backend.url(QStringLiteral("/missing.png")))), "OK");
}

TEST(StreamingDownload, AStalledAnswerFailsAndLeavesNothing)
{
    FakeBackend backend;
    // The answer is held back for 3000 ms, six times the inactivity limit of 500 ms set below, so
    // the time-out comes first.
    backend.on("GET", "/slow.mp4", FakeResponse::text("late", 200, "video/mp4").after(3000));
    QTemporaryDir dir;
    HttpClientOptions options;
    options.caCertificates = backend.caCertificates();
    const QString target = dir.filePath("slow.mp4");
    StreamingDownload::Limits limits;
    limits.inactivity = std::chrono::milliseconds(500);
    EXPECT_EQ(awaitReply(StreamingDownload::run(backend.url("/slow.mp4"), target, options, limits)),
              "Request timeout");
    // The whole folder is checked, not just the target, so a leftover partial file under another
    // name would show too.
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
    QFile existing(target);
    existing.open(QIODevice::WriteOnly);
    existing.write("mine");
    existing.close();
    // With the target already present, the run must return a non-empty failure text, and the
    // listing below must still hold that one file.
    EXPECT_FALSE(
        awaitReply(StreamingDownload::run(backend.url("/slow.mp4"), target, options)).isEmpty())
        << "an existing file is never replaced";
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"slow.mp4"});
}

// A picture whose answer is too large or takes too long fails (the picture's failure view) and
// nothing of it is kept; the download stops at the limit instead of running on.
TEST(NetworkImageLoader, AnAnswerOverTheSizeOrTheOverallTimeFailsAndKeepsNothing)
{
    for (const DribbleCase &c : dribbleCases()) {
        SCOPED_TRACE(c.what);
        DribblingHttpServer server(c.pace);
        HttpClientOptions options;
        options.connectTimeout = 5s;
        options.receiveTimeout = 5s;
        options.totalTimeout = 700ms;
        options.maxResponseBytes = dribbleLimitBytes;
        // The oversize cases must fail on size alone; with the 700 ms left in place the time-out
        // could win and give receiveTimeout instead.
        if (c.overSize)
            options.totalTimeout = 0ms;
        QTemporaryDir root;
        ImageDiskCache disk(root.filePath(QStringLiteral("images")));
        NetworkImageLoader loader(std::make_shared<PlainHttpClient>(options), disk);
        const QString url = server.url(QStringLiteral("/picture.png"));

        const auto outcome = runBounded(loader.load(url));
        ASSERT_TRUE(outcome.ended) << "the download ran on";
        ASSERT_TRUE(outcome.error);
        try {
            std::rethrow_exception(outcome.error);
        } catch (const HttpError &error) {
            // Going over the size has no kind of its own and arrives as unknown, so the message is
            // checked as well to tell it from other failures.
            EXPECT_EQ(error.kind(),
                      c.overSize ? HttpErrorKind::unknown : HttpErrorKind::receiveTimeout);
            if (c.overSize)
                EXPECT_TRUE(error.message().contains(QStringLiteral("larger"))) << error.what();
        } catch (...) {
            ADD_FAILURE() << "not an HttpError";
        }
        EXPECT_FALSE(disk.read(url));
        EXPECT_LT(server.bytesSent(), 16 * dribbleLimitBytes);
    }
}

// A video save stops at its size limit or its overall time-out, and leaves no file.
TEST(StreamingDownload, AnAnswerOverTheSizeOrTheOverallTimeFailsAndLeavesNothing)
{
    for (const DribbleCase &c : dribbleCases()) {
        SCOPED_TRACE(c.what);
        DribblingHttpServer server(c.pace);
        QTemporaryDir dir;
        StreamingDownload::Limits limits;
        limits.inactivity = 5s;
        // For the oversize cases 60 s is longer than the 15 s runBounded waits, so the overall
        // time-out cannot be what ends them. Otherwise 700 ms ends the run well before the 5 s
        // inactivity limit.
        limits.total = c.overSize ? std::chrono::milliseconds(60s) : 700ms;
        limits.maxBytes = dribbleLimitBytes;
        const auto outcome = runBounded(StreamingDownload::run(
            server.url(QStringLiteral("/clip.mp4")), dir.filePath(QStringLiteral("clip.mp4")),
            HttpClientOptions{}, limits));
        ASSERT_TRUE(outcome.ended) << "the download ran on";
        // The failure is expected as a value; an exception would leave value empty and stop the
        // test here.
        ASSERT_TRUE(outcome.value);
        EXPECT_EQ(*outcome.value, c.overSize ? QStringLiteral("The file is too large")
                                             : QStringLiteral("Request timeout"));
        EXPECT_TRUE(QDir(dir.path()).isEmpty());
        EXPECT_LT(server.bytesSent(), 16 * dribbleLimitBytes);
    }
}
