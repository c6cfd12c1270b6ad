/*
 * Forwards reads and writes to the local store whose ownership it shares; the store must be
 * non-null, and initialized before the first call.
 */
#include "data/local/global_repository_imp.h"

#include "data/local/core_local_service.h"

namespace zara {

GlobalRepositoryImp::GlobalRepositoryImp(std::shared_ptr<CoreLocalService> localService)
    : m_localService(std::move(localService))
{
}

std::optional<QString> GlobalRepositoryImp::fCMToken() const
{
    return m_localService->fCMToken();
}

std::optional<int> GlobalRepositoryImp::splashIndex() const
{
    return m_localService->splashIndex();
}

QCoro::Task<> GlobalRepositoryImp::saveSplashIndex(int index)
{
    // The store's task is returned as it is, with no coroutine frame in between.
    return m_localService->saveSplashIndex(index);
}

} // namespace zara
