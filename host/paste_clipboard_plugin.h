#pragma once

#include "platform/channels/method_call.h"
#include "platform/channels/method_result.h"

#include <QString>

namespace zara {

class BinaryMessenger;

// The host's side of "clipboard_plugin": "getImageFromClipboard" answers the clipboard's picture
// as PNG bytes, "setImageToClipboard" puts the image bytes under "pngData" on the clipboard.
// Each call is answered once; failures are error answers with a code and a message.
class PasteClipboardPlugin final
{
public:
    static const QString Name;

    static void registerOn(BinaryMessenger &hostSide);
    static MethodResult handleCall(const MethodCall &call);
};

} // namespace zara
