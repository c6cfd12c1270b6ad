/*
 * Gets a viewer's picture in two steps. load() is a coroutine that ends in a decoded picture, in
 * encoded bytes or in an empty Picture, and it turns a loader's exception into the empty one.
 * show() then chooses the view's call by which member is filled.
 */
#include "ui/viewer/viewer_source.h"

#include "platform/images/network_image_loader.h"
#include "platform/widgets/images/image_cache.h"
#include "ui/viewer/zoomable_image.h"

#include <QFile>
#include <QFileInfo>

namespace zara {

QCoro::Task<ViewerSource::Picture> ViewerSource::load(ImageViewType type, QString url,
                                                      QByteArray data)
{
    switch (type) {
    case ImageViewType::network: {
        ImageCache *cache = ImageCache::global();
        if (!cache)
            co_return Picture{};
        if (auto shown = cache->cached(url))
            co_return Picture{.decoded = *shown};
        QByteArray bytes;
        try {
            auto loading = cache->loader().load(url);
            bytes = co_await loading;
        } catch (...) {
            co_return Picture{};
        }
        co_return Picture{.encoded = bytes};
    }
    case ImageViewType::file: {
        // A regular file of at most MaxFileBytes: a device or a pipe never ends, a huge file
        // would be held whole.
        QFile file(url);
        if (!QFileInfo(url).isFile() || !file.open(QIODevice::ReadOnly))
            co_return Picture{};
        // Asking for one byte above the limit tells a file of exactly 67,108,864 bytes, which
        // passes, from a larger one, without holding more than that extra byte.
        QByteArray bytes = file.read(MaxFileBytes + 1);
        if (bytes.size() > MaxFileBytes)
            co_return Picture{};
        co_return Picture{.encoded = std::move(bytes)};
    }
    case ImageViewType::data:
        co_return Picture{.encoded = data};
    }
    co_return Picture{};
}

void ViewerSource::show(ZoomableImage *view, const Picture &picture)
{
    // A decoded picture wins over bytes. Empty bytes, as from an empty file, count as a failure.
    if (!picture.decoded.isNull())
        view->setImage(picture.decoded);
    else if (!picture.encoded.isEmpty())
        view->setEncoded(picture.encoded);
    else
        view->setFailed();
}

} // namespace zara
