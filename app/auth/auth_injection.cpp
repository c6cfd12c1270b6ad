#include "auth/auth_injection.h"

#include "auth/interceptor/auth_interceptor.h"
#include "auth/local/auth_rozo_service_imp.h"
#include "auth/remote/auth_repository_imp.h"
#include "auth/remote/provisioning_settings.h"
#include "platform/device/device_information.h"
#include "platform/http/http_client.h"
#include "platform/secure/secret_protector.h"
#include "platform/service_locator.h"
#include "platform/store/box_store.h"

#include <chrono>

namespace zara {

AuthInjection::AuthInjection(ServiceLocator &locator, SecretProtector &protector)
    : m_getIt(locator)
    , m_protector(protector)
{
}

AuthInjection &AuthInjection::instance()
{
    static AuthInjection injection(ServiceLocator::instance(), SecretProtector::instance());
    return injection;
}

QCoro::Task<> AuthInjection::inject()
{
    co_await injectLocalService();
    injectApiService();
    injectRemoteService();
}

QCoro::Task<> AuthInjection::injectLocalService()
{
    m_getIt.registerSingleton<AuthLocalService>(
        std::make_shared<AuthRozoServiceImp>(BoxStore::global(), m_protector));
    co_await m_getIt.get<AuthLocalService>()->initialize();
}

void AuthInjection::injectApiService()
{
    HttpClientOptions options;
    options.connectTimeout = std::chrono::seconds(60);
    m_getIt.registerSingleton<HttpClientOptions>(std::make_shared<HttpClientOptions>(options));
    m_getIt.registerSingleton<HttpClient>(
        std::make_shared<HttpClient>(*m_getIt.get<HttpClientOptions>()));
}

void AuthInjection::injectRemoteService()
{
    // Both are needed at once: the interceptor joins the shared client's chain right away.
    const QString provisioningUrl = ProvisioningSettings::load().serviceUrl;
    auto repository = std::make_shared<AuthRepositoryImp>(
        m_getIt.get<AuthLocalService>(), m_getIt.get<HttpClient>(), provisioningUrl,
        std::make_shared<DeviceInformation>());
    auto interceptor = std::make_shared<AuthInterceptor>(repository, provisioningUrl);
    m_getIt.registerSingleton<AuthRepository>(repository);
    m_getIt.registerSingleton<AuthInterceptor>(interceptor);
    m_getIt.get<HttpClient>()->addInterceptor(interceptor);
}

} // namespace zara
