// The still pictures of a video tile against a loopback server: the head's range and its
// answers, the two extraction requests, and the links that are never read.
#include "chatting/social_chat_detail/video_thumb_loader.h"
#include "platform/files/private_file_area.h"
#include "platform/http/plain_http_client.h"
#include "support/async.h"
#include "support/fake_backend.h"
#include "support/test_files.h"

#include <QFileInfo>
#include <gtest/gtest.h>

using namespace zara;
using namespace zara::chatting;
using namespace zara::test;

namespace {

// Answers a fixed picture and keeps each request with the bytes of its video when it was read.
class FakeFrameExtractor final : public FrameExtractor
{
public:
    QCoro::Task<std::optional<QByteArray>> extract(FrameRequest request) override
    {
        requests.append(request);
        videoBytes.append(readFile(request.video));
        co_return QByteArray("jpeg");
    }
    QList<FrameRequest> requests;
    QList<QByteArray> videoBytes;
};

class VideoThumbLoaderTest : public ::testing::Test
{
protected:
    VideoThumbLoaderTest()
    {
        HttpClientOptions options;
        options.caCertificates = backend.caCertificates();
        auto http = std::make_shared<PlainHttpClient>(options);
        loader = std::make_unique<VideoThumbLoader>(http, extractor, files);
    }

    std::optional<QByteArray> quick(const QString &address, bool local = false)
    {
        return await(loader->quickThumb(address, local, 200));
    }

    FakeBackend backend;
    std::shared_ptr<FakeFrameExtractor> extractor = std::make_shared<FakeFrameExtractor>();
    std::shared_ptr<PrivateFileArea> files = std::make_shared<PrivateFileArea>();
    std::unique_ptr<VideoThumbLoader> loader;
};

TEST_F(VideoThumbLoaderTest, HeadAnswersDecideTheQuickPicture)
{
    struct Case
    {
        int status;
        bool picture;
    };
    for (const Case &c : {Case{206, true}, Case{200, true}, Case{416, false}, Case{403, false}}) {
        SCOPED_TRACE(c.status);
        backend.clearRequests();
        extractor->requests.clear();
        extractor->videoBytes.clear();
        backend.on("GET", "/v.mp4", FakeResponse::text("head-bytes", c.status, "video/mp4"));
        const auto frame = quick(backend.url("/v.mp4"));
        EXPECT_EQ(frame.has_value(), c.picture);
        const CapturedRequest request = backend.lastRequest();
        EXPECT_EQ(request.header("Range"), "bytes=0-199999");
        EXPECT_FALSE(request.hasHeader("Authorization"));
        if (c.picture) {
            ASSERT_EQ(extractor->requests.size(), 1);
            EXPECT_EQ(extractor->requests[0].maxWidth, 200);
            EXPECT_EQ(extractor->requests[0].timeMs, 500);
            EXPECT_EQ(extractor->requests[0].quality, 50);
            EXPECT_EQ(extractor->videoBytes[0], "head-bytes");
            // The head lived in the private area and is gone once its picture is taken.
            EXPECT_TRUE(extractor->requests[0].video.startsWith(files->path()));
            EXPECT_FALSE(QFileInfo::exists(extractor->requests[0].video));
        } else {
            EXPECT_TRUE(extractor->requests.isEmpty());
        }
    }

    // A server that ignores the range with more than a head gives no quick picture.
    backend.on("GET", "/big.mp4",
               FakeResponse::text(QByteArray(VideoThumbLoader::headBytes + 1, 'x'), 200));
    EXPECT_FALSE(quick(backend.url("/big.mp4")));
}

TEST_F(VideoThumbLoaderTest, LargePictureAndLocalVideos)
{
    const auto large = await(loader->largeThumb(backend.url("/v.mp4"), false, 200));
    EXPECT_TRUE(large);
    ASSERT_EQ(extractor->requests.size(), 1);
    EXPECT_EQ(extractor->requests[0], (FrameRequest{backend.url("/v.mp4"), 400, 1000, 90}));

    // A video sent from this computer is read from its file: nothing is fetched.
    const QString local = files->write("sent_", ".mp4", "local-video").value();
    EXPECT_TRUE(quick(local, true));
    EXPECT_EQ(extractor->requests.last(), (FrameRequest{local, 200, 500, 50}));
    EXPECT_EQ(extractor->videoBytes.last(), "local-video");
    EXPECT_TRUE(backend.requests().isEmpty());
}

TEST_F(VideoThumbLoaderTest, FileLinksAndRedirectsToThemAreNeverRead)
{
    const QString secret = files->write("secret_", ".mp4", "secret").value();
    const QString fileLink = QUrl::fromLocalFile(secret).toString();
    backend.on("GET", "/moved.mp4",
               FakeResponse::empty(302).withHeader("Location", fileLink.toUtf8()));
    for (const QString &address : {fileLink, secret, QStringLiteral("ftp://127.0.0.1/v.mp4")}) {
        SCOPED_TRACE(address.toStdString());
        EXPECT_FALSE(quick(address));
        EXPECT_FALSE(await(loader->largeThumb(address, false, 200)));
    }
    EXPECT_FALSE(quick(backend.url("/moved.mp4")));
    EXPECT_TRUE(extractor->requests.isEmpty());
}

} // namespace
