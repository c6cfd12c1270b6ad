/*
 * Keeps each address's bytes as one flat file in a single folder. Reading, writing and removing
 * all go through pathOf, which hashes the exact text of the address, so two spellings of one
 * address are two files. The object holds nothing but the folder path; the state is on disk.
 */
#include "platform/images/image_disk_cache.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStandardPaths>

namespace zara {

ImageDiskCache::ImageDiskCache(QString folder)
    : m_folder(std::move(folder))
{
}

QString ImageDiskCache::defaultFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation) +
           QStringLiteral("/images");
}

QString ImageDiskCache::keyOf(const QString &url)
{
    return QString::fromLatin1(
        QCryptographicHash::hash(url.toUtf8(), QCryptographicHash::Sha256).toHex());
}

QString ImageDiskCache::pathOf(const QString &url) const
{
    return m_folder + QLatin1Char('/') + keyOf(url);
}

bool ImageDiskCache::ensureFolder() const
{
    QDir dir(m_folder);
    // mkpath(".") creates the folder itself together with any missing parents.
    if (!dir.exists() && !dir.mkpath(QStringLiteral(".")))
        return false;
    // Only the user reads what the user has looked at.
    return QFile::setPermissions(m_folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                               QFileDevice::ExeOwner);
}

std::optional<QByteArray> ImageDiskCache::read(const QString &url) const
{
    QFile file(pathOf(url));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray bytes = file.readAll();
    // An empty file counts as absent; readAll also gives empty bytes when reading fails.
    if (bytes.isEmpty())
        return std::nullopt;
    return bytes;
}

bool ImageDiskCache::write(const QString &url, const QByteArray &bytes) const
{
    if (!ensureFolder())
        return false;
    QSaveFile file(pathOf(url));
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // Leaving before commit discards the temporary file, so a picture stored earlier under this
    // address stays as it was.
    if (file.write(bytes) != bytes.size())
        return false;
    return file.commit();
}

void ImageDiskCache::remove(const QString &url) const
{
    QFile::remove(pathOf(url));
}

} // namespace zara
