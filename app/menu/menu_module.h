#pragma once

#include "auth/feature_dependencies.h"
#include "platform/module/base_module.h"

#include <memory>
#include <vector>

namespace zara::menu {

// The account menu package's module: the account repository for the signed-in workspace and
// the menu's text table. It has no state machine and registers no services of its own.
class MenuModule : public BaseModule
{
public:
    static std::shared_ptr<MenuModule> instance();
};

// The package's repository entries (the account repository), lazy: made when a screen first asks.
std::vector<Provider> menuRepositoryProviders(const FeatureDependencies &deps);

} // namespace zara::menu
