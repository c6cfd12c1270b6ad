#pragma once

#include "auth/feature_dependencies.h"
#include "platform/module/base_module.h"

#include <memory>
#include <vector>

namespace zara::orders {

// The orders package's module: its state machines and repositories for the home shell (the order
// list and its options, the catalogue, the carts, the purchase search). It registers no services
// of its own.
class OrdersModule : public BaseModule
{
public:
    static std::shared_ptr<OrdersModule> instance();
};

// The package's state-machine entries, all lazy.
std::vector<Provider> orderBlocProviders(const FeatureDependencies &deps);

// The package's repository entries, all lazy.
std::vector<Provider> orderRepositoryProviders(const FeatureDependencies &deps);

} // namespace zara::orders
