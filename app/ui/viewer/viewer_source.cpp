#include "ui/viewer/viewer_source.h"

#include "platform/widgets/images/image_cache.h"

#include <QImageReader>

namespace zara {

QCoro::Task<QImage> ViewerSource::load(ImageViewType type, QString url, QByteArray data)
{
    switch (type) {
    case ImageViewType::network: {
        try {
            auto loading = ImageCache::global()->image(url);
            co_return co_await loading;
        } catch (...) {
            co_return QImage();
        }
    }
    case ImageViewType::file: {
        QImageReader reader(url);
        reader.setAutoTransform(true);
        co_return reader.read();
    }
    case ImageViewType::data:
        co_return ImageCache::decode(data);
    }
    co_return QImage();
}

} // namespace zara
