#pragma once

#include "auth/feature_dependencies.h"
#include "platform/module/base_module.h"

#include <memory>
#include <vector>

namespace zara::spa {

// The spa booking package's module: its state machines and repositories (bookings by store,
// the slot list, stores and rooms, staff, services, statuses, the booking state record and the
// save API). It registers no services of its own.
class SpaModule : public BaseModule
{
public:
    static std::shared_ptr<SpaModule> instance();
};

// The package's state-machine entries, all lazy.
std::vector<Provider> spaBlocProviders(const FeatureDependencies &deps);

// The package's repository entries, all lazy.
std::vector<Provider> spaRepositoryProviders(const FeatureDependencies &deps);

} // namespace zara::spa
