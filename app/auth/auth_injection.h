#pragma once

#include "auth/crypto/aes_decryption.h"

#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

namespace zara {

class PlainHttpClient;
class SecretProtector;
class ServiceLocator;

// Registers the sign-in services and the one HTTP client that the whole program shares, in
// this order: the session cache (opened before anything else is made) with the session's server
// address read from it, the client's options and the client, then the sign-in repository and the
// request interceptor, which is appended to the client's interceptors. Run once per process, where
// AuthRepository is not registered yet.
class AuthInjection
{
public:
    // The session cache's secrets are sealed under `protector`. provisioningClient fetches the
    // provisioning link (no interceptor, no credentials) and cipher reads its payload; left out,
    // they are made from the deployment's provisioning settings.
    AuthInjection(ServiceLocator &locator, SecretProtector &protector,
                  std::shared_ptr<PlainHttpClient> provisioningClient = nullptr,
                  std::optional<AESDecryption> cipher = std::nullopt);

    // The injection over the process-wide service locator and the current user's protector.
    static AuthInjection &instance();

    QCoro::Task<> inject();

private:
    QCoro::Task<> injectLocalService();
    void injectApiService();
    void injectRemoteService();

    ServiceLocator &m_getIt;
    SecretProtector &m_protector;
    std::shared_ptr<PlainHttpClient> m_provisioningClient;
    std::optional<AESDecryption> m_cipher;
};

} // namespace zara
