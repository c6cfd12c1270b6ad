/*
 * Builds the development and uat environments, each on its first request and once per process, so
 * that later callers share the same object and the AppModules made for it.
 */
#include "core/screens/env/app_env.h"

#include "core/env/environment.h"
#include "core/screens/modules/app_modules.h"

namespace zara {

std::shared_ptr<Environment> AppEnv::dev()
{
    static const auto environment = std::make_shared<Environment>(QStringLiteral("development"),
                                                                  std::make_shared<AppModules>());
    return environment;
}

std::shared_ptr<Environment> AppEnv::uat()
{
    static const auto environment =
        std::make_shared<Environment>(QStringLiteral("uat"), std::make_shared<AppModules>());
    return environment;
}

} // namespace zara
