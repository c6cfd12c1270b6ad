#pragma once

#include "platform/module/base_module.h"

#include <memory>
#include <stdexcept>

namespace zara {

class CoreController;

// Thrown when the core module is asked for before the shell has given it its controller.
class CoreControllerNotSet : public std::runtime_error
{
public:
    CoreControllerNotSet()
        : std::runtime_error("Core Controller not set")
    {
    }
};

// The core package's module: the shared local stores, the app-wide state machines and shared
// repositories (provided above the whole screen tree), and the core text table.
class CoreModule : public BaseModule
{
public:
    // Registers controller as the single CoreController and returns the module.
    static std::shared_ptr<CoreModule> newInstance(std::shared_ptr<CoreController> controller);
    // The module; throws CoreControllerNotSet while no CoreController is registered.
    static std::shared_ptr<CoreModule> instance();
};

} // namespace zara
