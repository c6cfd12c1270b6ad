#pragma once

#include <QImage>
#include <QSize>
#include <QString>

class QIODevice;

namespace zara {

// Bitmap pictures of the kit scaled to cover an area (KitAssets::coverImage), kept on disk at
// the size they were shown, so that a later start draws them without decoding and scaling the
// full picture again. An entry is named by the picture's path, its bytes and the size; it holds
// the pixels as they are in memory. An entry that is missing, cut short or of another size is
// made again from the picture and replaced.
class CoverImageCache final
{
public:
    // folder: where the entries live; created (private) on first write.
    explicit CoverImageCache(QString folder = defaultFolder());

    // "<the user's cache folder>/covers".
    static QString defaultFolder();

    // The picture at path covering `pixels`; a null image when the picture cannot be read.
    QImage image(const QString &path, QSize pixels) const;

    // The image stored in an entry's bytes, null when they do not hold one of `pixels`.
    static QImage decode(const QByteArray &bytes, QSize pixels);
    static QByteArray encode(const QImage &image);

private:
    // The image stored in an entry read from `entry` (at its start), null when it does not hold
    // one of `pixels`.
    static QImage readEntry(QIODevice &entry, QSize pixels);

    QString m_folder;
};

} // namespace zara
