// Texts of results as UTF-8 (the library's coming default).
#define ZX_USE_UTF8

#include "ui/qr/qr_engine.h"

#include <QImage>
#include <ZXing/ReadBarcode.h>

namespace {

class ZxingQrEngine final : public zara::QrEngine
{
public:
    QList<std::optional<QString>> decode(const QImage &image) const override
    {
        QList<std::optional<QString>> codes;
        // A null image gives an empty list, the same answer as a picture without codes.
        if (image.isNull())
            return codes;
        // One byte per pixel, as the Lum format expects. The view only points into these pixels,
        // so the image must outlive it. The row length is passed because QImage pads rows to 4
        // bytes: a width of 10 takes 12.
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
            // A valid code without text is kept as nullopt, so callers can tell it from no code
            // found.
            if (text.empty())
                codes.push_back(std::nullopt);
            else
                codes.push_back(QString::fromStdString(text));
        }
        return codes;
    }
};

} // namespace

extern "C" Q_DECL_EXPORT void *zaraPluginEntry()
{
    static ZxingQrEngine engine;
    return static_cast<zara::QrEngine *>(&engine);
}
