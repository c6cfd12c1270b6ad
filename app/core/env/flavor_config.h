#pragma once

#include <memory>
#include <stdexcept>

namespace zara {

class Environment;

// Thrown when the selected environment is read before the entry point has selected one.
class EnvironmentNotSet : public std::runtime_error
{
public:
    EnvironmentNotSet()
        : std::runtime_error("Environment not set")
    {
    }
};

// The environment the program runs in, selected once by the entry point before start-up.
class FlavorConfig final
{
public:
    // The selected environment; throws EnvironmentNotSet when none was selected.
    static Environment &env();
    static bool isSet();
    static void setEnv(std::shared_ptr<Environment> environment);
    // Forgets the selection (for tests, which start the program more than once per process).
    static void clear();
};

} // namespace zara
