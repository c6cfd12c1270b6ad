/*
 * Runs one picture through the whole chain, from a fake server over the HTTP client and the
 * disk-backed loader into the memory cache. The first request fetches and decodes it, and later
 * ones must be answered without the network. A reply that is not an image has to fail without
 * leaving an entry.
 */
#include "platform/http/plain_http_client.h"
#include "platform/images/network_image_loader.h"
#include "platform/widgets/images/image_cache.h"
#include "support/fake_backend.h"

#include <QBuffer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace zara;
using namespace zara::test;
using namespace std::chrono_literals;

namespace {

QByteArray encodedPicture(QSize size, const char *format)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

} // namespace

TEST(ImageCache, DecodesOnceAndServesFromMemory)
{
    FakeBackend backend;
    backend.on("GET", "/a.jpg",
               FakeResponse::text(encodedPicture({40, 30}, "JPG"), 200, "image/jpeg"));
    backend.on("GET", "/not.png", FakeResponse::text("<html>", 200, "text/html"));
    QTemporaryDir root;
    HttpClientOptions options;
    options.caCertificates = backend.caCertificates();
    options.connectTimeout = 5s;
    auto loader = std::make_shared<NetworkImageLoader>(std::make_shared<PlainHttpClient>(options),
                                                       ImageDiskCache(root.path()));
    ImageCache cache(loader);
    const QString url = backend.url(QStringLiteral("/a.jpg"));
    EXPECT_FALSE(cache.cached(url));
    const QImage image = awaitReply(cache.image(url));
    EXPECT_EQ(image.size(), QSize(40, 30));
    ASSERT_TRUE(cache.cached(url));
    EXPECT_EQ(cache.cached(url)->size(), QSize(40, 30));
    // With the disk copy gone, only memory or a new download could supply the picture. The request
    // count, still 1 after the second call, rules out the download.
    loader->disk().remove(url);
    EXPECT_EQ(awaitReply(cache.image(url)).size(), QSize(40, 30)) << "from memory";
    EXPECT_EQ(backend.requests().size(), 1);

    // Bytes that are no picture fail and are not kept in memory.
    const QString bad = backend.url(QStringLiteral("/not.png"));
    EXPECT_ANY_THROW(awaitReply(cache.image(bad)));
    EXPECT_FALSE(cache.cached(bad));
}
