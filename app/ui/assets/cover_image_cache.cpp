/*
 * Keeps cover pictures on disk as raw pixels at the exact size they are drawn, so that a repeat
 * needs no decoding or scaling. A lookup builds a key from the path, size and source bytes, tries
 * the stored entry, and otherwise makes the picture through KitAssets and writes it back. An entry
 * is a short header followed by the pixel rows, and one that fails a check is made again.
 */
#include "ui/assets/cover_image_cache.h"

#include "platform/images/image_disk_cache.h"
#include "ui/assets/kit_assets.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDataStream>
#include <QDebug>
#include <QFile>
#include <QStandardPaths>

namespace zara {

namespace {

constexpr quint32 coverMagic = 0x5a435631; // "ZCV1"
// Five 4-byte fields, 20 bytes in all; encode and readEntry must agree on their number and order.
constexpr int coverHeader = 5 * int(sizeof(quint32));

// Names the picture's bytes as well as its path, so that a changed picture is not drawn from an
// old entry.
QString coverKeyOf(const QString &path, QSize pixels)
{
    // The source is read and hashed at each lookup, even when the entry exists. An unreadable
    // source gives an empty key, which image() takes as no picture.
    QFile source(KitAssets::resolve(path));
    if (!source.open(QIODevice::ReadOnly))
        return {};
    const QByteArray digest = QCryptographicHash::hash(source.readAll(), QCryptographicHash::Sha1);
    return QStringLiteral("cover:%1:%2x%3:%4")
        .arg(path)
        .arg(pixels.width())
        .arg(pixels.height())
        .arg(QString::fromLatin1(digest.toHex()));
}

} // namespace

CoverImageCache::CoverImageCache(QString folder)
    : m_folder(std::move(folder))
{
}

QString CoverImageCache::defaultFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation) +
           QStringLiteral("/covers");
}

QByteArray CoverImageCache::encode(const QImage &image)
{
    // One fixed format gives 4 bytes a pixel and rows without padding, which readEntry relies on.
    const QImage pixels = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QByteArray bytes;
    bytes.reserve(coverHeader + int(pixels.sizeInBytes()));
    QDataStream out(&bytes, QIODevice::WriteOnly);
    // A 100x50 picture has a stride of 400, so 20000 bytes of pixels follow the header and the
    // entry is 20020 bytes long.
    out << coverMagic << quint32(pixels.width()) << quint32(pixels.height())
        << quint32(pixels.bytesPerLine()) << quint32(pixels.format());
    // The pixels bypass the stream and keep the machine's own byte order.
    bytes.append(reinterpret_cast<const char *>(pixels.constBits()), pixels.sizeInBytes());
    return bytes;
}

QImage CoverImageCache::decode(const QByteArray &bytes, QSize pixels)
{
    QBuffer buffer;
    buffer.setData(bytes);
    if (!buffer.open(QIODevice::ReadOnly))
        return {};
    return readEntry(buffer, pixels);
}

QImage CoverImageCache::readEntry(QIODevice &entry, QSize pixels)
{
    if (entry.size() < coverHeader || pixels.isEmpty())
        return {};
    QDataStream in(&entry);
    quint32 magic = 0, width = 0, height = 0, stride = 0, format = 0;
    in >> magic >> width >> height >> stride >> format;
    // The length must match exactly, so a cut-off entry is refused before a picture is allocated
    // for it.
    if (in.status() != QDataStream::Ok || magic != coverMagic || int(width) != pixels.width() ||
        int(height) != pixels.height() || format != quint32(QImage::Format_ARGB32_Premultiplied) ||
        stride != width * 4 || entry.size() - coverHeader != qint64(stride) * height)
        return {};
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    // The rows are read as one block, which works only if the new picture has the same stride.
    if (image.isNull() || image.bytesPerLine() != qsizetype(stride))
        return {};
    // Straight into the picture's own pixels: no second copy of an entry of several megabytes.
    const qint64 size = image.sizeInBytes();
    if (entry.read(reinterpret_cast<char *>(image.bits()), size) != size)
        return {};
    return image;
}

QImage CoverImageCache::image(const QString &path, QSize pixels) const
{
    if (pixels.isEmpty())
        return {};
    const QString key = coverKeyOf(path, pixels);
    if (key.isEmpty())
        return {};
    const ImageDiskCache disk(m_folder);
    QFile stored(disk.pathOf(key));
    // A missing or empty file is simply a miss and gives no warning.
    if (stored.open(QIODevice::ReadOnly) && stored.size() > 0) {
        QImage image = readEntry(stored, pixels);
        if (!image.isNull())
            return image;
        qWarning().noquote() << "[Pictures] A stored cover of" << path
                             << "is unreadable; it is made again";
    }
    // Closed before the write below, which goes to the same key.
    stored.close();
    const QImage made = KitAssets::coverImage(path, pixels);
    // A failed picture is not stored, so the next call tries again.
    if (!made.isNull())
        disk.write(key, encode(made));
    return made;
}

} // namespace zara
