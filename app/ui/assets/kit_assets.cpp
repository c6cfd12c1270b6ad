#include "ui/assets/kit_assets.h"

#include "ui/assets/icon_font.h"
#include "ui/theme/app_colors.h"

#include <QFile>
#include <QHash>
#include <QImageReader>
#include <QPainter>
#include <QPixmapCache>
#include <QSvgRenderer>
#include <algorithm>
#include <cmath>

// Resources of a static library register only when asked to.
static void initKitResources()
{
    static const bool done = [] {
        Q_INIT_RESOURCE(ui_assets);
        return true;
    }();
    (void)done;
}

namespace zara {

namespace {

bool isSvg(const QString &path)
{
    return path.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive);
}

QSvgRenderer *rendererFor(const QString &resolved)
{
    static QHash<QString, QSvgRenderer *> cache;
    auto it = cache.find(resolved);
    if (it != cache.end())
        return it.value();
    auto *renderer = new QSvgRenderer(resolved);
    cache.insert(resolved, renderer);
    return renderer;
}

} // namespace

QString KitAssets::resolve(const QString &path)
{
    initKitResources();
    if (path.startsWith(QLatin1String("assets/"))) {
        const QString resource = QStringLiteral(":/zara/ui/") + path;
        if (QFile::exists(resource))
            return resource;
    }
    return path;
}

bool KitAssets::exists(const QString &path)
{
    return IconFont::covers(path) || QFile::exists(resolve(path));
}

QSizeF KitAssets::naturalSize(const QString &path)
{
    // The icon font draws on a square em.
    if (IconFont::covers(path))
        return QSizeF(1, 1);
    const QString resolved = resolve(path);
    if (isSvg(resolved)) {
        QSvgRenderer *renderer = rendererFor(resolved);
        return renderer->isValid() ? renderer->viewBoxF().size() : QSizeF();
    }
    return QImageReader(resolved).size();
}

QImage KitAssets::coverImage(const QString &path, QSize pixels)
{
    if (pixels.isEmpty())
        return {};
    QImageReader reader(resolve(path));
    const QSize natural = reader.size();
    if (natural.isEmpty())
        return {};
    // Only the part that shows is scaled: the centred piece of the picture with the proportions
    // of the area.
    const double scale = std::max(double(pixels.width()) / natural.width(),
                                  double(pixels.height()) / natural.height());
    const QSize shown(std::min(natural.width(), int(std::lround(pixels.width() / scale))),
                      std::min(natural.height(), int(std::lround(pixels.height() / scale))));
    reader.setClipRect(QRect(
        QPoint((natural.width() - shown.width()) / 2, (natural.height() - shown.height()) / 2),
        shown));
    reader.setScaledSize(pixels);
    return reader.read();
}

namespace {

// Draws path at size, as KitAssets::pixmap answers it.
QPixmap renderKitPixmap(const QString &path, QSizeF size, std::optional<QColor> tint, qreal dpr,
                        QSize pixels);

} // namespace

QPixmap KitAssets::pixmap(const QString &path, QSizeF size, std::optional<QColor> tint, qreal dpr)
{
    const QSize pixels = (size * dpr).toSize();
    if (pixels.isEmpty())
        return {};
    // The kit's own pictures never change while the program runs: a screen that paints its
    // background on every frame gets the picture drawn at that size once. Other files are read
    // anew.
    const bool kitPicture =
        path.startsWith(QLatin1String("assets/")) || path.startsWith(QLatin1String(":/"));
    if (!kitPicture)
        return renderKitPixmap(path, size, tint, dpr, pixels);
    const QColor ink = tint.value_or(AppColors::of(AppColors::slate));
    const QString key = QStringLiteral("zara.kit|%1|%2x%3|%4|%5|%6")
                            .arg(path)
                            .arg(size.width())
                            .arg(size.height())
                            .arg(tint ? 1 : 0)
                            .arg(ink.rgba())
                            .arg(dpr);
    QPixmap cached;
    if (QPixmapCache::find(key, &cached))
        return cached;
    cached = renderKitPixmap(path, size, tint, dpr, pixels);
    QPixmapCache::insert(key, cached);
    return cached;
}

namespace {

QPixmap renderKitPixmap(const QString &path, QSizeF size, std::optional<QColor> tint, qreal dpr,
                        QSize pixels)
{
    QPixmap result(pixels);
    result.fill(Qt::transparent);
    {
        QPainter p(&result);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.scale(dpr, dpr);
        const QString resolved = KitAssets::resolve(path);
        const QRectF box(QPointF(0, 0), size);
        const QColor ink = tint.value_or(AppColors::of(AppColors::slate));
        // An icon of the font stands for the picture; a picture of the kit that does not exist
        // gets a drawn stand-in.
        bool drawn = IconFont::paint(p, box, path, ink);
        if (!drawn && path.startsWith(QLatin1String("assets/")) && !QFile::exists(resolved)) {
            IconFont::paintStandIn(p, box, path, ink);
            drawn = true;
        }
        if (!drawn) {
            const QSizeF natural = KitAssets::naturalSize(path);
            QRectF target = box;
            if (!natural.isEmpty()) {
                const QSizeF fitted = natural.scaled(size, Qt::KeepAspectRatio);
                target = QRectF(QPointF((size.width() - fitted.width()) / 2,
                                        (size.height() - fitted.height()) / 2),
                                fitted);
            }
            if (isSvg(resolved))
                rendererFor(resolved)->render(&p, target);
            else
                p.drawImage(target, QImage(resolved));
            if (tint) {
                p.setCompositionMode(QPainter::CompositionMode_SourceIn);
                p.fillRect(box, *tint);
            }
        }
    }
    result.setDevicePixelRatio(dpr);
    return result;
}

} // namespace

void KitAssets::paint(QPainter &painter, const QRectF &box, const QString &path,
                      std::optional<QColor> tint)
{
    if (box.isEmpty())
        return;
    const qreal dpr = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    // Rendered at the box's size with the device's ratio, so that the picture stays crisp.
    const QPixmap pm = pixmap(path, box.size(), tint, dpr);
    painter.drawPixmap(box.topLeft(), pm);
}

} // namespace zara
