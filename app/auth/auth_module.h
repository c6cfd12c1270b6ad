#pragma once

#include "platform/module/base_module.h"

#include <memory>
#include <stdexcept>

namespace zara {

class AuthController;

// Thrown when the sign-in module is asked for before the shell has given it its controller.
class AuthControllerNotSet : public std::runtime_error
{
public:
    AuthControllerNotSet()
        : std::runtime_error("Auth Controller not set")
    {
    }
};

// The sign-in package's module: session services, the sign-in state machines and the session
// repository, and the package's text table.
class AuthModule : public BaseModule
{
public:
    // Registers controller as the single AuthController and returns the module.
    static std::shared_ptr<AuthModule> newInstance(std::shared_ptr<AuthController> controller);
    // The module; throws AuthControllerNotSet while no AuthController is registered.
    static std::shared_ptr<AuthModule> instance();
};

} // namespace zara
