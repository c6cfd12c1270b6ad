#pragma once

namespace zara {

class PluginLibrary;
class QrEngine;

// The QR plug-in (libzara_qr), opened on the first QR code read.
struct QrPlugin final
{
    static PluginLibrary &library();
    // Its engine; nullptr (reported once on the console) when the plug-in cannot be opened.
    static const QrEngine *engine();
};

} // namespace zara
