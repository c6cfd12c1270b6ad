#pragma once

#include "auth/feature_dependencies.h"
#include "platform/module/base_module.h"

#include <memory>
#include <vector>

namespace zara::programmes {

// The programmes package's module: its state machines and repositories for the home shell
// (gift campaigns, stores, chosen quantities, the handover, the attendance and contract lists).
// It registers no services of its own.
class ProgrammesModule : public BaseModule
{
public:
    static std::shared_ptr<ProgrammesModule> instance();
};

// The package's state-machine entries, all lazy.
std::vector<Provider> programmeBlocProviders(const FeatureDependencies &deps);

// The package's repository entries, all lazy.
std::vector<Provider> programmeRepositoryProviders(const FeatureDependencies &deps);

} // namespace zara::programmes
