#pragma once

#include <QList>
#include <QString>
#include <optional>
#include <stdexcept>

class QImage;

namespace zara {

// A picture that could not be read or held no QR code.
class QrDecodeError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Reads QR codes out of pictures (camera frames, picture files), through the QR plug-in
// (opened on the first read).
struct QrDecoder final
{
    // The QR codes found in a picture, each with its text (none when it carries no text); throws
    // QrDecodeError when the QR plug-in cannot be opened.
    static QList<std::optional<QString>> decode(const QImage &image);

    // The text of the first QR code in a picture file; throws QrDecodeError when the file cannot
    // be read as a picture or holds no code.
    static QString decodeFile(const QString &path);
};

} // namespace zara
