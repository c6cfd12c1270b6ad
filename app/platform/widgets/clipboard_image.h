#pragma once

#include <QByteArray>

namespace zara {

// Image conversions between the desktop clipboard and encoded image bytes, as the host's
// clipboard channel needs them. The clipboard holds a picture without transparency, so both
// directions lay transparent parts over opaque white.
class ClipboardImage final
{
public:
    // The clipboard's picture as PNG bytes; empty when the clipboard holds no picture or it
    // cannot be converted. Only pictures are taken, never texts, files or URLs.
    static QByteArray readAsPng();

    // Decodes bytes of any image format the toolkit reads (PNG, JPEG, BMP, GIF, …) and puts the
    // picture on the clipboard; false when the bytes are empty or no image, or the clipboard did
    // not take it.
    static bool write(const QByteArray &imageBytes);
};

} // namespace zara
