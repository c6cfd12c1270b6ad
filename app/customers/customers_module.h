#pragma once

#include "auth/feature_dependencies.h"
#include "platform/module/base_module.h"

#include <memory>
#include <vector>

namespace zara::customers {

// The customers package's module: its state machines and repositories for the home shell (the
// customer list and its option lists, the customer form and the organisations). It registers no
// services of its own.
class CustomersModule : public BaseModule
{
public:
    static std::shared_ptr<CustomersModule> instance();
};

// The package's state-machine entries, all lazy.
std::vector<Provider> customerBlocProviders(const FeatureDependencies &deps);

// The package's repository entries, all lazy.
std::vector<Provider> customerRepositoryProviders(const FeatureDependencies &deps);

} // namespace zara::customers
