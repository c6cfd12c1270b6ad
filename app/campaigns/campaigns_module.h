#pragma once

#include "auth/feature_dependencies.h"
#include "platform/module/base_module.h"

#include <memory>
#include <vector>

namespace zara::campaigns {

// The outbound campaign package's module: its state machines and repositories for the home
// shell. It registers no services of its own.
class CampaignsModule : public BaseModule
{
public:
    static std::shared_ptr<CampaignsModule> instance();
};

// The package's state-machine entries, all lazy.
std::vector<Provider> campaignBlocProviders(const FeatureDependencies &deps);

// The package's repository entries, all lazy.
std::vector<Provider> campaignRepositoryProviders(const FeatureDependencies &deps);

} // namespace zara::campaigns
