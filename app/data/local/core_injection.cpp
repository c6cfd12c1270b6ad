/*
 * Brings up the local storage layer in a fixed order: the global state storage first, then the
 * local store with its box, then the repository over that store. Each step of the coroutine chain
 * is awaited, so when inject() completes the store is initialized and the repository can be
 * requested.
 */
#include "data/local/core_injection.h"

#include "data/local/core_local_service.h"
#include "data/local/core_rozo_service_imp.h"
#include "data/local/global_repository_imp.h"
#include "data/local/persisted_state_storage.h"
#include "platform/secure/secret_protector.h"
#include "platform/service_locator.h"
#include "platform/store/box_store.h"

namespace zara {

CoreInjection::CoreInjection(ServiceLocator &locator, SecretProtector &protector)
    : m_getIt(locator)
    , m_protector(protector)
{
}

CoreInjection &CoreInjection::instance()
{
    static CoreInjection injection(ServiceLocator::instance(), SecretProtector::instance());
    return injection;
}

QCoro::Task<> CoreInjection::inject()
{
    co_await injectLocalService();
    injectRemoteService();
}

QCoro::Task<> CoreInjection::injectLocalService()
{
    const QString documents = BoxStore::documentsFolder();
    StateStorage::setGlobal(co_await PersistedStateStorage::open(documents, m_protector));

    m_getIt.registerSingleton<CoreLocalService>(
        std::make_shared<CoreRozoServiceImp>(BoxStore::global()));
    // The store is already registered while this await is pending; a caller that fetches it then
    // gets BoxError from its reads until the box is open.
    co_await m_getIt.get<CoreLocalService>()->initialize();
}

void CoreInjection::injectRemoteService()
{
    // The factory runs later, so it captures a pointer to the locator and not this object.
    ServiceLocator *locator = &m_getIt;
    m_getIt.registerLazySingleton<GlobalRepository>([locator] {
        return std::make_shared<GlobalRepositoryImp>(locator->get<CoreLocalService>());
    });
}

} // namespace zara
