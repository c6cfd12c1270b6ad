#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

class QMimeData;

namespace zara::chatting {

// How the composer reads what a paste or a drop brings: typed words, picture addresses and
// picture bytes.
class PastedContent final
{
public:
    // Only ASCII letters, digits, "_", "-" and ".": a word as typed, never a pasted thing.
    static bool isPlainWord(const QString &text);
    // The address of a picture in a pasted text: an absolute http or https address (its query
    // cut off) whose path ends in png, jpg, jpeg, heic or webp, in any letter case; empty
    // otherwise.
    static QString pictureAddress(const QString &pasted);
    // The picture that a drop or an input method hands over: its PNG or JPEG bytes as given, or
    // the image it carries as PNG; empty when it carries none.
    static QByteArray pictureBytes(const QMimeData *source);
    // The picture as PNG bytes (empty when it cannot be encoded).
    static QByteArray png(const QImage &picture);
    // The file name suffix of picture bytes by their content (".png", ".jpg", ".gif", …).
    static QString suffixOf(const QByteArray &bytes);
};

} // namespace zara::chatting
