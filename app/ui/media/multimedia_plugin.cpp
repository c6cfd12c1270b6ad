/*
 * Creates the library object on first use and presents its entry point as the engine interface.
 */
#include "ui/media/multimedia_plugin.h"

#include "platform/plugins/plugin_library.h"
#include "ui/media/multimedia_engine.h"

namespace zara {

PluginLibrary &MultimediaPlugin::library()
{
    static PluginLibrary multimedia(QStringLiteral("zara_multimedia"));
    return multimedia;
}

const MultimediaEngine *MultimediaPlugin::engine()
{
    // The cast is unchecked: the entry must point to a MultimediaEngine.
    return static_cast<const MultimediaEngine *>(library().entry());
}

} // namespace zara
