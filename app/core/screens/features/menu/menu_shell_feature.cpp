/*
 * Builds the ShellFeature record that carries the menu module, with the tab registration deferred
 * until initEnv is called.
 */
#include "core/screens/features/menu/menu_shell_feature.h"

#include "core/screens/features/menu/menu_shell_bridge.h"
#include "menu/menu_module.h"

namespace zara {

ShellFeature menuShellFeature()
{
    ShellFeature feature;
    feature.module = menu::MenuModule::instance();
    feature.initEnv = [] { MenuShellBridge::registerScreens(); };
    return feature;
}

} // namespace zara
