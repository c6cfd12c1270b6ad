/*
 * Keeps one handle to the charts plug-in for the whole process and hands out its entry object as
 * the shared engine interface.
 */
#include "ui/charts/charts_plugin.h"

#include "platform/plugins/plugin_library.h"
#include "ui/charts/doughnut_chart.h"

namespace zara {

PluginLibrary &ChartsPlugin::library()
{
    static PluginLibrary charts(QStringLiteral("zara_charts"));
    return charts;
}

const ChartsEngine *ChartsPlugin::engine()
{
    return static_cast<const ChartsEngine *>(library().entry());
}

} // namespace zara
