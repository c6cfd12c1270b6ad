/*
 * A request looks in memory first; on a miss it awaits the loader's bytes, decodes them and stores
 * a copy for the next request. Requests that miss at the same time each call the loader. The
 * application-wide instance is either the one set from outside or a fallback built on first need.
 */
#include "platform/widgets/images/image_cache.h"

#include "platform/http/plain_http_client.h"
#include "platform/images/network_image_loader.h"

#include <QBuffer>
#include <QImageReader>
#include <QPointer>
#include <stdexcept>

namespace zara {

namespace {

// The pointer is weak: when the cache that was set is destroyed it turns null, and global() goes
// over to the fallback.
QPointer<ImageCache> &globalImageCache()
{
    static QPointer<ImageCache> cache;
    return cache;
}

HttpClientOptions defaultImageClientOptions()
{
    HttpClientOptions options;
    options.connectTimeout = std::chrono::seconds(30);
    options.receiveTimeout = std::chrono::seconds(30);
    // A picture host that never ends its answer, or sends it drop by drop, fails the picture
    // instead of filling the memory or holding it for ever.
    options.totalTimeout = std::chrono::minutes(2);
    options.maxResponseBytes = qint64(64) * 1024 * 1024;
    return options;
}

} // namespace

// The default of 128 MiB becomes a limit of 131072. A limit below 1 KiB becomes 1.
ImageCache::ImageCache(std::shared_ptr<NetworkImageLoader> loader, qint64 memoryBytes,
                       QObject *parent)
    : QObject(parent)
    , m_loader(std::move(loader))
    , m_memory(qMax<qint64>(1, memoryBytes / 1024)) // costs in KiB
{
}

ImageCache::~ImageCache() = default;

ImageCache *ImageCache::global()
{
    if (!globalImageCache()) {
        // Until the application sets its own: the plain client and the user's cache folder.
        static ImageCache *fallback = inFolder(ImageDiskCache::defaultFolder()).release();
        // Released from its owner and never deleted, so this pointer stays valid until the program
        // ends.
        return fallback;
    }
    return globalImageCache().data();
}

std::unique_ptr<ImageCache> ImageCache::inFolder(const QString &folder)
{
    return std::make_unique<ImageCache>(std::make_shared<NetworkImageLoader>(
        std::make_shared<PlainHttpClient>(defaultImageClientOptions()), ImageDiskCache(folder)));
}

void ImageCache::setGlobal(ImageCache *cache)
{
    globalImageCache() = cache;
}

std::optional<QImage> ImageCache::cached(const QString &url) const
{
    if (const QImage *image = m_memory.object(url))
        return *image;
    return std::nullopt;
}

QImage ImageCache::decode(const QByteArray &bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    return reader.read();
}

QCoro::Task<QImage> ImageCache::image(QString url)
{
    if (auto hit = cached(url))
        co_return *hit;
    // The cache may be destroyed while the load is awaited. The loader is therefore held by its
    // own shared pointer, and after the wait the members are reached only through this weak one.
    QPointer<ImageCache> self(this);
    auto loader = m_loader;
    auto loading = loader->load(url);
    const QByteArray bytes = co_await loading;
    QImage image = decode(bytes);
    // A failure stores nothing, so the next request for the address asks the loader again.
    if (image.isNull())
        throw std::runtime_error("the answer is no picture");
    // The memory cache owns the copy. A 1000x1000 picture at 4 bytes a pixel costs 3906; one under
    // 1 KiB still costs 1, so that it counts towards the limit.
    if (self)
        self->m_memory.insert(url, new QImage(image),
                              qMax<qsizetype>(1, image.sizeInBytes() / 1024));
    co_return image;
}

} // namespace zara
