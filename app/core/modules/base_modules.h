#pragma once

#include "platform/localization/localization_scope.h"

#include <memory>
#include <qcoro/qcorotask.h>
#include <vector>

namespace zara {

class BaseModule;

// The module registry of an environment: the feature modules of the build, their service
// registrations and their text tables.
class BaseModules
{
public:
    virtual ~BaseModules();

    // Makes the shell controllers and fills the module list (once, at start-up).
    virtual void initEnv() = 0;
    // Runs every module's registration concurrently; fails with the first failure once all ended.
    virtual QCoro::Task<> inject() = 0;
    virtual const std::vector<std::shared_ptr<BaseModule>> &modules() const = 0;
    // The modules' text-table delegates in module order, then the shared ones.
    virtual LocalizationsDelegates localizationsDelegates() const = 0;
};

} // namespace zara
