/*
 * Keeps one plug-in handle for the whole program and hands out its entry as the engine.
 */
#include "ui/qr/qr_plugin.h"

#include "platform/plugins/plugin_library.h"
#include "ui/qr/qr_engine.h"

namespace zara {

PluginLibrary &QrPlugin::library()
{
    static PluginLibrary qr(QStringLiteral("zara_qr"));
    return qr;
}

const QrEngine *QrPlugin::engine()
{
    // A null entry stays null through the cast.
    return static_cast<const QrEngine *>(library().entry());
}

} // namespace zara
