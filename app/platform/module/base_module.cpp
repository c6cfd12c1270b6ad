/*
 * Supplies defaults for the optional parts of a module; the default inject completes without
 * suspending.
 */
#include "platform/module/base_module.h"

namespace zara {

BaseModule::~BaseModule() = default;

QCoro::Task<> BaseModule::inject()
{
    co_return;
}

std::vector<Provider> BaseModule::blocProviders() const
{
    return {};
}

std::vector<Provider> BaseModule::repositoryProviders() const
{
    return {};
}

std::shared_ptr<LocalizationsDelegate> BaseModule::localizationsDelegate() const
{
    // LocalizationScope::table skips null delegates.
    return nullptr;
}

} // namespace zara
