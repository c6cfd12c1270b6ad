#pragma once

#include "auth/crypto/aes_decryption.h"
#include "auth/remote/auth_repository.h"
#include "auth/remote/authentication_client.h"

#include <memory>

namespace zara {

class AuthLocalService;
class DeviceInformation;
class HttpClient;
class PlainHttpClient;
class SerialQueue;

// The sign-in repository over the shared HTTP client and the session cache. A login and the
// clearings of the session (reset, the reset after a failed login, the clearing after logout)
// take turns, so that a login started right after a failed one never has its writes
// interleaved with the clearing of the failed one.
class AuthRepositoryImp final : public AuthRepository
{
public:
    struct Dependencies
    {
        std::shared_ptr<AuthLocalService> localService;
        std::shared_ptr<HttpClient> client;
        ApiBaseUrl::ServerAddressSource serverAddress; // the session's, read at every request
        QString provisioningServiceUrl;
        std::shared_ptr<DeviceInformation> device;
        std::shared_ptr<PlainHttpClient> provisioningClient; // fetches provisioning links
        AESDecryption cipher;                                // reads their payload
    };

    explicit AuthRepositoryImp(Dependencies dependencies);
    ~AuthRepositoryImp() override;

    QCoro::Task<Authentication> login(QString username, QString password, QString url) override;
    QCoro::Task<DataResponse<QString>> provisionByCode(QString code) override;
    QCoro::Task<std::optional<Authentication>> provisionedAccount(QString link) override;
    QCoro::Task<Authentication> getUserInfo() override;
    QCoro::Task<> logout() override;
    QCoro::Task<> logout401() override;
    QCoro::Task<> reset() override;

    std::optional<QString> currentUsername() const override { return m_currentUsername; }

    std::optional<QString> cacheUrl() const override;
    std::optional<QString> previousCacheUrl() const override;
    std::optional<QString> cacheAccessToken() const override;
    std::optional<LoginModel> cacheLoginModel() const override;
    std::optional<QString> currentIdNotification() const override;
    std::optional<bool> callState() const override;

    QCoro::Task<> saveCacheUrl(std::optional<QString> value) override;
    QCoro::Task<> savePreviousCacheUrl(std::optional<QString> value) override;
    QCoro::Task<> saveCacheAccessToken(std::optional<QString> value) override;
    QCoro::Task<> saveCacheRefreshToken(std::optional<QString> value) override;
    QCoro::Task<> saveCacheLoginModel(std::optional<LoginModel> value) override;
    QCoro::Task<> saveCurrentIdNotification(std::optional<QString> value) override;
    QCoro::Task<> saveCallState(std::optional<bool> value) override;

private:
    std::shared_ptr<AuthLocalService> m_localService;
    std::shared_ptr<HttpClient> m_client;
    std::shared_ptr<DeviceInformation> m_device;
    std::shared_ptr<PlainHttpClient> m_provisioningClient;
    AESDecryption m_cipher;
    std::optional<QString> m_currentUsername;
    std::shared_ptr<SerialQueue> m_sessionTurns;
    AuthenticationClient m_api;
};

} // namespace zara
