// Texts of results as UTF-8 (the library's coming default).
#define ZX_USE_UTF8

#include "ui/qr/qr_decoder.h"

#include <QImage>
#include <QImageReader>
#include <ZXing/ReadBarcode.h>

namespace zara {

QList<std::optional<QString>> QrDecoder::decode(const QImage &image)
{
    QList<std::optional<QString>> codes;
    if (image.isNull())
        return codes;
    const QImage grey = image.convertToFormat(QImage::Format_Grayscale8);
    const ZXing::ImageView view(grey.constBits(), grey.width(), grey.height(),
                                ZXing::ImageFormat::Lum, int(grey.bytesPerLine()));
    ZXing::DecodeHints hints;
    hints.setFormats(ZXing::BarcodeFormat::QRCode);
    hints.setTryHarder(true);
    for (const ZXing::Result &result : ZXing::ReadBarcodes(view, hints)) {
        if (!result.isValid())
            continue;
        const std::string text = result.text();
        if (text.empty())
            codes.push_back(std::nullopt);
        else
            codes.push_back(QString::fromStdString(text));
    }
    return codes;
}

QString QrDecoder::decodeFile(const QString &path)
{
    QImageReader reader(path);
    reader.setAutoTransform(true);
    const QImage image = reader.read();
    if (image.isNull())
        throw QrDecodeError("the picture cannot be read: " + reader.errorString().toStdString());
    const auto codes = decode(image);
    if (codes.isEmpty())
        throw QrDecodeError("no QR code in the picture");
    return codes.first().value_or(QString());
}

} // namespace zara
