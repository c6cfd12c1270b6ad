/*
 * Looks the GlobalRepository up on each call instead of holding it, so it must be registered by
 * the first call, not by construction.
 */
#include "core/display/splash_api.h"

#include "data/local/global_repository.h"
#include "platform/service_locator.h"

namespace zara {

SplashApi::SplashApi(ServiceLocator &locator)
    : m_locator(locator)
{
}

int SplashApi::getSplashIndex()
{
    return m_locator.get<GlobalRepository>()->splashIndex().value_or(0);
}

QCoro::Task<> SplashApi::saveSplashIndex(int index)
{
    co_await m_locator.get<GlobalRepository>()->saveSplashIndex(index);
}

} // namespace zara
