/*
 * Stores picture bytes in a folder under a fresh name. save() first identifies the format from the
 * bytes, then makes sure the folder exists, then tries time-based names until one can be written.
 * Refusals and write failures come back as text.
 */
#include "menu/screens/picture_gallery.h"

#include "ui/viewer/image_saving.h"

#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QStandardPaths>

namespace zara::menu {

namespace {

constexpr int kNameAttempts = 100;

} // namespace

PictureGallery::PictureGallery(QString folder, std::function<qint64()> clock)
    : m_folder(folder.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::PicturesLocation)
                                : std::move(folder))
    , m_clock(clock ? std::move(clock) : [] { return QDateTime::currentMSecsSinceEpoch(); })
{
}

QString PictureGallery::save(const QByteArray &bytes)
{
    QByteArray data = bytes;
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const QByteArray format = reader.format();
    // The reader only identifies the picture and supplies the extension; the caller's own bytes
    // are what gets written.
    if (format.isEmpty() || !reader.canRead())
        return QStringLiteral("The bytes are not a picture");
    if (m_folder.isEmpty() || !QDir().mkpath(m_folder))
        return QStringLiteral("No folder for pictures");
    const QString base = QStringLiteral("base64_image_%1").arg(m_clock());
    const QString extension = QLatin1Char('.') + QString::fromLatin1(format).toLower();
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        // A clock at 5 asks for base64_image_5, then base64_image_5_1 and so on up to
        // base64_image_5_99.
        const QString name = attempt == 0 ? base : QStringLiteral("%1_%2").arg(base).arg(attempt);
        const QString safe = ImageSaving::safeBaseName(name, QStringLiteral("base64_image"));
        const QString path = QDir(m_folder).filePath(safe + extension);
        if (QFileInfo::exists(path))
            continue;
        const QString error = ImageSaving::writeNew(path, bytes);
        if (error.isEmpty())
            return {};
        // A file now at the path is taken to mean that the name was claimed after the check above,
        // so the next one is tried; without a file, the write itself failed.
        if (!QFileInfo::exists(path))
            return error;
    }
    return QStringLiteral("No free name for the picture");
}

} // namespace zara::menu
