/*
 * Fills a fixed-size label with one picture. The constructor uses the image cache's ready copy if
 * there is one; otherwise a coroutine awaits it, and both routes end in show().
 */
#include "chatting/screens/social_detail/thumbnail_label.h"

#include "platform/guarded_zone.h"
#include "platform/widgets/images/image_cache.h"
#include "ui/text/plain_label.h"

#include <QPointer>

namespace zara::chatting {

ThumbnailLabel::ThumbnailLabel(const QString &url, QSize size, bool crop, QWidget *parent)
    : PlainLabel(parent)
    , m_size(size)
    , m_crop(crop)
{
    setFixedSize(size);
    setAlignment(Qt::AlignCenter);
    ImageCache *cache = ImageCache::global();
    if (!cache || url.isEmpty())
        return;
    if (auto now = cache->cached(url)) {
        show(*now);
        return;
    }
    // The label can be destroyed while the image is awaited, so the coroutine keeps a guarded
    // pointer and tests it before drawing.
    QPointer<ThumbnailLabel> self(this);
    spawn([self, url]() -> QCoro::Task<> {
        ImageCache *cache = ImageCache::global();
        if (!cache)
            co_return;
        try {
            auto image = co_await cache->image(url);
            if (self)
                self->show(image);
        } catch (const std::exception &) {
            // The box stays empty.
        }
    });
}

void ThumbnailLabel::show(const QImage &image)
{
    if (image.isNull())
        return;
    QImage scaled =
        image.scaled(m_size, m_crop ? Qt::KeepAspectRatioByExpanding : Qt::KeepAspectRatio,
                     Qt::SmoothTransformation);
    // Expanding leaves one side too long, so the middle is cut out: for a 50x50 box, a 200x100
    // image becomes 100x50 and is copied from x = 25.
    if (m_crop)
        scaled =
            scaled.copy((scaled.width() - m_size.width()) / 2,
                        (scaled.height() - m_size.height()) / 2, m_size.width(), m_size.height());
    setPixmap(QPixmap::fromImage(scaled));
}

} // namespace zara::chatting
