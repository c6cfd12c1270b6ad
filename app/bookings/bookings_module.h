#pragma once

#include "auth/feature_dependencies.h"
#include "platform/module/base_module.h"

#include <memory>
#include <vector>

namespace zara::bookings {

// The booking package's module: the reservation list, the form's pick lists and the repository
// they share. It registers no services of its own.
class BookingsModule : public BaseModule
{
public:
    static std::shared_ptr<BookingsModule> instance();
};

// The package's state-machine entries, all lazy.
std::vector<Provider> bookingBlocProviders(const FeatureDependencies &deps);

// The package's repository entries, all lazy.
std::vector<Provider> bookingRepositoryProviders(const FeatureDependencies &deps);

} // namespace zara::bookings
