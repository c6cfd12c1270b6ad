/*
 * Keeps one process-wide environment in a function-local static, created on first use. env()
 * throws until setEnv() has stored a non-null pointer, and again after clear(); storing null
 * counts as not set.
 */
#include "core/env/flavor_config.h"

#include "core/env/environment.h"

namespace zara {

namespace {
std::shared_ptr<Environment> &selected()
{
    static std::shared_ptr<Environment> environment;
    return environment;
}
} // namespace

Environment &FlavorConfig::env()
{
    if (!selected())
        throw EnvironmentNotSet();
    return *selected();
}

bool FlavorConfig::isSet()
{
    return selected() != nullptr;
}

void FlavorConfig::setEnv(std::shared_ptr<Environment> environment)
{
    selected() = std::move(environment);
}

void FlavorConfig::clear()
{
    selected().reset();
}

} // namespace zara
