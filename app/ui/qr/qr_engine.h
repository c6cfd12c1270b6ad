#pragma once

#include <QList>
#include <QString>
#include <optional>

class QImage;

namespace zara {

// What the QR plug-in (libzara_qr, on ZXing) offers: the QR codes found in a picture, each with
// its text (none when it carries no text). Only this header is shared with the plug-in.
class QrEngine
{
public:
    virtual QList<std::optional<QString>> decode(const QImage &image) const = 0;

protected:
    ~QrEngine() = default;
};

} // namespace zara
