/*
 * Turns pictures into QR texts: decodeFile loads a file and passes it to decode, which asks for
 * the plug-in's engine on each non-null picture.
 */
#include "ui/qr/qr_decoder.h"

#include "platform/plugins/plugin_library.h"
#include "ui/qr/qr_engine.h"
#include "ui/qr/qr_plugin.h"

#include <QImage>
#include <QImageReader>

namespace zara {

QList<std::optional<QString>> QrDecoder::decode(const QImage &image)
{
    // Tested before the engine is fetched, so a null picture gives an empty list even without the
    // plug-in.
    if (image.isNull())
        return {};
    const QrEngine *engine = QrPlugin::engine();
    if (!engine)
        throw QrDecodeError("QR codes cannot be read: " +
                            QrPlugin::library().error().toStdString());
    return engine->decode(image);
}

QString QrDecoder::decodeFile(const QString &path)
{
    QImageReader reader(path);
    // Applies the orientation stored in the file, which photos often rely on.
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
