/*
 * Stateless helpers that classify pasted text and turn pasted picture data into encoded bytes. No
 * call depends on an earlier one. Text or data that yields no picture gives an empty result
 * instead of an error, so callers test for emptiness. The suffix lookup differs: it names a suffix
 * even for bytes it cannot recognise.
 */
#include "chatting/screens/pasted_content.h"

#include <QBuffer>
#include <QImageReader>
#include <QMimeData>
#include <QStringList>
#include <QUrl>

namespace zara::chatting {

bool PastedContent::isPlainWord(const QString &text)
{
    // Empty text passes, because the loop finds no character to reject.
    for (const QChar c : text) {
        const ushort u = c.unicode();
        const bool plain = (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') ||
                           (u >= '0' && u <= '9') || u == '_' || u == '-' || u == '.';
        if (!plain)
            return false;
    }
    return true;
}

QString PastedContent::pictureAddress(const QString &pasted)
{
    const QString candidate = pasted.trimmed().section(QLatin1Char('?'), 0, 0);
    if (candidate.isEmpty() || candidate.contains(QLatin1Char(' ')))
        return {};
    const QUrl url(candidate, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() ||
        (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return {};
    static const QStringList types{QStringLiteral("png"), QStringLiteral("jpg"),
                                   QStringLiteral("jpeg"), QStringLiteral("heic"),
                                   QStringLiteral("webp")};
    // Only what follows the last dot counts: "/a.b.PNG" gives "png", while "/a.b/png" gives
    // "b/png" and is refused.
    const QString ext = url.path().section(QLatin1Char('.'), -1).toLower();
    return url.path().contains(QLatin1Char('.')) && types.contains(ext) ? candidate : QString();
}

QByteArray PastedContent::pictureBytes(const QMimeData *source)
{
    if (!source)
        return {};
    // PNG wins when both formats are offered, and the bytes are returned without re-encoding.
    for (const char *type : {"image/png", "image/jpeg"}) {
        const QString name = QString::fromLatin1(type);
        if (source->hasFormat(name))
            return source->data(name);
    }
    if (source->hasImage())
        return png(qvariant_cast<QImage>(source->imageData()));
    return {};
}

QByteArray PastedContent::png(const QImage &picture)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // A failed save may leave partial output in the buffer, so an empty array is returned instead.
    if (picture.isNull() || !picture.save(&buffer, "PNG"))
        return {};
    return bytes;
}

QString PastedContent::suffixOf(const QByteArray &bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    const QByteArray format = QImageReader::imageFormat(&buffer);
    if (format.isEmpty() || format == "png")
        return QStringLiteral(".png");
    // "jpeg" is shortened to ".jpg"; other formats keep their name, so "gif" becomes ".gif".
    return QLatin1Char('.') + QString::fromLatin1(format == "jpeg" ? QByteArray("jpg") : format);
}

} // namespace zara::chatting
