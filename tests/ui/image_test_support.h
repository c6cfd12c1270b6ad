#pragma once

#include "platform/http/plain_http_client.h"
#include "platform/images/network_image_loader.h"
#include "platform/widgets/images/image_cache.h"
#include "support/fake_backend.h"

#include <QBuffer>
#include <QImage>
#include <QTemporaryDir>
#include <chrono>
#include <memory>

namespace zara::test {

// A loopback picture server and the application's image cache pointed at it (a private disk
// folder, short time-outs), installed as the global cache for the life of the fixture.
struct PictureServer
{
    FakeBackend backend;
    QTemporaryDir cacheDir;
    std::unique_ptr<ImageCache> cache;

    explicit PictureServer(std::chrono::milliseconds receiveTimeout = std::chrono::seconds(5))
    {
        HttpClientOptions options;
        options.caCertificates = backend.caCertificates();
        options.connectTimeout = std::chrono::seconds(5);
        options.receiveTimeout = receiveTimeout;
        cache = std::make_unique<ImageCache>(std::make_shared<NetworkImageLoader>(
            std::make_shared<PlainHttpClient>(options), ImageDiskCache(cacheDir.path())));
        ImageCache::setGlobal(cache.get());
    }
    ~PictureServer() { ImageCache::setGlobal(nullptr); }

    static QByteArray encoded(QSize size, const char *format, QColor colour = Qt::red)
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(colour);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, format);
        return bytes;
    }

    // Serves a picture at path.
    QString serve(const QString &path, QSize size = {64, 48}, QColor colour = Qt::red)
    {
        backend.on("GET", path, FakeResponse::text(encoded(size, "PNG", colour), 200, "image/png"));
        return backend.url(path);
    }
};

} // namespace zara::test
