/*
 * Both directions share one flattening step. Reading takes the clipboard's image, flattens it and
 * encodes it as PNG into a buffer in memory; writing decodes the bytes, flattens the picture and
 * hands it over. Nothing is kept between calls.
 */
#include "platform/widgets/clipboard_image.h"

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QPainter>

namespace zara {

namespace {

// The picture as the clipboard keeps it: opaque, transparent parts white.
QImage overWhite(const QImage &image)
{
    QImage flat(image.size(), QImage::Format_RGB32);
    // The ratio must be set before painting. At a ratio of 2, a 200x200 pixel image is drawn as
    // 100x100 logical units, which fills the copy only when the copy has the same ratio.
    flat.setDevicePixelRatio(image.devicePixelRatio());
    flat.fill(Qt::white);
    QPainter painter(&flat);
    painter.drawImage(0, 0, image);
    painter.end();
    return flat;
}

} // namespace

QByteArray ClipboardImage::readAsPng()
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    const QMimeData *data = clipboard ? clipboard->mimeData() : nullptr;
    if (!data || !data->hasImage())
        return {};
    const QImage image = qvariant_cast<QImage>(data->imageData());
    if (image.isNull())
        return {};
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!overWhite(image).save(&buffer, "PNG"))
        return {};
    return png;
}

bool ClipboardImage::write(const QByteArray &imageBytes)
{
    if (imageBytes.isEmpty())
        return false;
    const QImage image = QImage::fromData(imageBytes);
    if (image.isNull())
        return false;
    QClipboard *clipboard = QGuiApplication::clipboard();
    if (!clipboard)
        return false;
    clipboard->setImage(overWhite(image));
    // Setting the image reports no result, so success is judged by asking the clipboard whether it
    // now offers one.
    const QMimeData *data = clipboard->mimeData();
    return data && data->hasImage();
}

} // namespace zara
