#pragma once

#include "auth/feature_dependencies.h"
#include "platform/module/base_module.h"

#include <memory>
#include <vector>

namespace zara::tickets {

// The tickets package's module: its state machines and repositories for the home shell (the ticket
// option lists, the new tickets and the presets). It registers no services of its own.
class TicketsModule : public BaseModule
{
public:
    static std::shared_ptr<TicketsModule> instance();
};

// The package's state-machine entries, all lazy.
std::vector<Provider> ticketBlocProviders(const FeatureDependencies &deps);

// The package's repository entries, all lazy.
std::vector<Provider> ticketRepositoryProviders(const FeatureDependencies &deps);

} // namespace zara::tickets
