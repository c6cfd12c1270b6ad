/*
 * Builds the sign-in services and puts them in the service locator, where each later stage finds
 * what the earlier ones registered. The session cache comes first and is awaited, then the shared
 * HTTP client, and last the repository and the interceptor, which need both. A provisioning client
 * or cipher given to the constructor takes precedence over one made from the settings.
 */
#include "auth/auth_injection.h"

#include "auth/interceptor/auth_interceptor.h"
#include "auth/local/auth_rozo_service_imp.h"
#include "auth/local/session_server_address.h"
#include "auth/remote/auth_repository_imp.h"
#include "auth/remote/provisioning_settings.h"
#include "platform/device/device_information.h"
#include "platform/http/http_client.h"
#include "platform/http/plain_http_client.h"
#include "platform/secure/secret_protector.h"
#include "platform/service_locator.h"
#include "platform/store/box_store.h"

#include <chrono>

namespace zara {

AuthInjection::AuthInjection(ServiceLocator &locator, SecretProtector &protector,
                             std::shared_ptr<PlainHttpClient> provisioningClient,
                             std::optional<AESDecryption> cipher)
    : m_getIt(locator)
    , m_protector(protector)
    , m_provisioningClient(std::move(provisioningClient))
    , m_cipher(std::move(cipher))
{
}

AuthInjection &AuthInjection::instance()
{
    static AuthInjection injection(ServiceLocator::instance(), SecretProtector::instance());
    return injection;
}

QCoro::Task<> AuthInjection::inject()
{
    // The await holds back the later stages until the cache is initialized; if that throws, no
    // client and no repository is registered.
    co_await injectLocalService();
    injectApiService();
    injectRemoteService();
}

QCoro::Task<> AuthInjection::injectLocalService()
{
    auto cache = std::make_shared<AuthRozoServiceImp>(BoxStore::global(), m_protector);
    m_getIt.registerSingleton<AuthLocalService>(cache);
    m_getIt.registerSingleton<SessionServerAddress>(std::make_shared<SessionServerAddress>(cache));
    co_await cache->initialize();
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
    const ProvisioningSettings settings = ProvisioningSettings::load();
    std::shared_ptr<PlainHttpClient> provisioningClient = m_provisioningClient;
    // The local pointer is a copy, so the std::move further down leaves m_provisioningClient as it
    // was given.
    if (!provisioningClient) {
        HttpClientOptions options;
        options.connectTimeout = std::chrono::seconds(60);
        provisioningClient = std::make_shared<PlainHttpClient>(options);
    }
    // The repository and the interceptor get the same source, so both resolve the session's server
    // in the same way.
    const ApiBaseUrl::ServerAddressSource serverAddress =
        m_getIt.get<SessionServerAddress>()->source();
    // value_or builds its argument before it chooses, so the settings' key and iv pass through the
    // AESDecryption constructor even when a cipher was given.
    auto repository = std::make_shared<AuthRepositoryImp>(AuthRepositoryImp::Dependencies{
        m_getIt.get<AuthLocalService>(), m_getIt.get<HttpClient>(), serverAddress,
        settings.serviceUrl, std::make_shared<DeviceInformation>(), std::move(provisioningClient),
        m_cipher.value_or(AESDecryption(settings.key, settings.iv))});
    auto interceptor =
        std::make_shared<AuthInterceptor>(repository, serverAddress, settings.serviceUrl);
    m_getIt.registerSingleton<AuthRepository>(repository);
    m_getIt.registerSingleton<AuthInterceptor>(interceptor);
    // Requests sent through the client before this call do not pass the interceptor.
    m_getIt.get<HttpClient>()->addInterceptor(interceptor);
}

} // namespace zara
