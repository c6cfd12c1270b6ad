/*
 * Serves image reads and writes on the clipboard as method calls. The registered handler only
 * wraps handleCall(), which works without suspending, so an answer is ready as soon as the handler
 * has run. A write passes its checks in a fixed order, and the first that fails decides the error
 * code.
 */
#include "host/paste_clipboard_plugin.h"

#include "platform/channels/method_channel.h"
#include "platform/widgets/clipboard_image.h"

namespace zara {

const QString PasteClipboardPlugin::Name = QStringLiteral("clipboard_plugin");

void PasteClipboardPlugin::registerOn(BinaryMessenger &hostSide)
{
    MethodChannel(Name, &hostSide)
        .setMethodCallHandler(
            [](MethodCall call) -> QCoro::Task<MethodResult> { co_return handleCall(call); });
}

MethodResult PasteClipboardPlugin::handleCall(const MethodCall &call)
{
    if (call.method == QLatin1String("getImageFromClipboard")) {
        const QByteArray png = ClipboardImage::readAsPng();
        // Empty bytes are the one sign of failure seen here, so a missing picture and a failed
        // conversion share an answer.
        if (png.isEmpty())
            return MethodResult::error(
                QStringLiteral("ClipboardError"),
                QStringLiteral("No image found or failed to convert to PNG."));
        return MethodResult::success(png);
    }
    if (call.method == QLatin1String("setImageToClipboard")) {
        // The exact type is compared, since toMap() would turn an unsuitable value into an empty
        // map and the caller would be told that "pngData" is missing instead.
        if (call.arguments.typeId() != QMetaType::QVariantMap)
            return MethodResult::error(QStringLiteral("BadArguments"),
                                       QStringLiteral("Arguments must be a map."));
        const QVariantMap arguments = call.arguments.toMap();
        // The iterator points into the local map, which has to outlive its last use in the write
        // below.
        const auto found = arguments.constFind(QStringLiteral("pngData"));
        if (found == arguments.cend())
            return MethodResult::error(QStringLiteral("BadArguments"),
                                       QStringLiteral("pngData not found."));
        // Text under "pngData" is refused although a variant could convert it to bytes. The
        // content is not examined here: bytes that write() turns down are reported as
        // "ClipboardError".
        if (found->typeId() != QMetaType::QByteArray || found->toByteArray().isEmpty())
            return MethodResult::error(QStringLiteral("BadImage"),
                                       QStringLiteral("Invalid PNG bytes."));
        if (!ClipboardImage::write(found->toByteArray()))
            return MethodResult::error(QStringLiteral("ClipboardError"),
                                       QStringLiteral("Failed to write image to clipboard."));
        return MethodResult::success();
    }
    return MethodResult::notImplemented();
}

} // namespace zara
