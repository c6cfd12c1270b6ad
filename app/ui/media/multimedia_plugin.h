#pragma once

namespace zara {

class MultimediaEngine;
class PluginLibrary;

// The multimedia plug-in (libzara_multimedia), opened by the first player or camera, not at
// start. Without it players report that they cannot play and no camera is found; the reason is
// reported once on the console.
struct MultimediaPlugin final
{
    static PluginLibrary &library();
    // nullptr when the plug-in cannot be opened.
    static const MultimediaEngine *engine();
};

} // namespace zara
