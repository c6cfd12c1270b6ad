/*
 * Carries a picture from its address to a file on disk. A name is suggested from the address, the
 * bytes become PNG when they decode, a free path is worked out from the user's choice, and the
 * file is created exclusively. The functions keep no state; targetPath cleans both the chosen and
 * the suggested name through safeBaseName.
 */
#include "ui/viewer/image_saving.h"

#include "platform/widgets/images/image_cache.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace zara {

QString ImageSaving::suggestedName(ImageViewType type, const QString &address)
{
    // For a local file, "pics/photo.v2.jpg" becomes "photo.png", because everything after the
    // first dot is dropped.
    QString last = address.section(QLatin1Char('/'), -1);
    if (type == ImageViewType::network)
        return last.section(QLatin1Char('?'), 0, 0);
    if (!last.endsWith(QLatin1String(".png"), Qt::CaseInsensitive))
        last = last.section(QLatin1Char('.'), 0, 0) + QStringLiteral(".png");
    return last;
}

QString ImageSaving::safeBaseName(const QString &name, const QString &fallback)
{
    QString base = name;
    base.replace(QLatin1Char('\\'), QLatin1Char('/'));
    base = base.section(QLatin1Char('/'), -1);
    QString clean;
    for (QChar c : base)
        if (c.unicode() >= 0x20 && c.unicode() != 0x7F && c != QLatin1Char(':'))
            clean += c;
    clean = clean.trimmed();
    if (clean.isEmpty() || clean == QLatin1String(".") || clean == QLatin1String(".."))
        return fallback;
    return clean;
}

QString ImageSaving::targetPath(const QString &chosen, const QString &suggested, qint64 nowMs,
                                const QString &extension,
                                const std::function<bool(const QString &)> &exists)
{
    const QFileInfo info(chosen);
    const QString folder = info.absolutePath();
    const QString fallbackStem = QStringLiteral("image");
    QString name = safeBaseName(info.fileName(), fallbackStem + extension);
    if (!name.endsWith(extension, Qt::CaseInsensitive))
        name += extension;
    QString path = QDir(folder).filePath(name);
    // If "cat.png" is taken, a suggested "dog.v2.png" at nowMs 1700 gives "dog_1700.png". A clash
    // on that name too surfaces as writeNew's error.
    if (exists(path)) {
        const QString stem = safeBaseName(suggested, fallbackStem).section(QLatin1Char('.'), 0, 0);
        path = QDir(folder).filePath((stem.isEmpty() ? fallbackStem : stem) + QLatin1Char('_') +
                                     QString::number(nowMs) + extension);
    }
    return path;
}

QByteArray ImageSaving::asPng(const QByteArray &bytes, bool *converted)
{
    const QImage image = ImageCache::decode(bytes);
    if (converted)
        *converted = !image.isNull();
    if (image.isNull())
        return bytes;
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

QString ImageSaving::writeNew(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // An existing file fails here, before the clean-up below, so remove() can't delete a file this
    // call did not create.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return file.errorString();
    // write() may only fill a buffer, so a full disk can first show at flush(). The error text is
    // taken before close() and remove(), which may change it.
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        const QString error = file.errorString();
        file.close();
        file.remove();
        return error;
    }
    file.close();
    return {};
}

} // namespace zara
