#pragma once

namespace zara {

class ChartsEngine;
class PluginLibrary;

// The charts plug-in (libzara_charts, on Qt Charts), opened when the first chart is shown.
struct ChartsPlugin final
{
    static PluginLibrary &library();
    // Its engine; nullptr (reported once on the console) when the plug-in cannot be opened.
    static const ChartsEngine *engine();
};

} // namespace zara
