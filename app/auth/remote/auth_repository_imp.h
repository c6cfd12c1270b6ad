#pragma once

#include "auth/remote/auth_repository.h"
#include "auth/remote/authentication_client.h"

#include <memory>

namespace zara {

class AuthLocalService;
class DeviceInformation;
class HttpClient;
class SerialQueue;

// The sign-in repository over the shared HTTP client and the session cache. A login and the
// clearings of the session (reset, the reset after a failed login, the clearing after logout)
// take turns, so that a login started right after a failed one never has its writes
// interleaved with the clearing of the failed one.
class AuthRepositoryImp final : public AuthRepository
{
public:
    AuthRepositoryImp(std::shared_ptr<AuthLocalService> localService,
                      std::shared_ptr<HttpClient> client, QString provisioningServiceUrl,
                      std::shared_ptr<DeviceInformation> device);

    QCoro::Task<Authentication> login(QString username, QString password, QString url) override;
    QCoro::Task<DataResponse<QString>> provisionByCode(QString code) override;
    QCoro::Task<Authentication> getUserInfo() override;
    QCoro::Task<> logout() override;
    QCoro::Task<> logout401() override;
    QCoro::Task<> reset() override;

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
    std::shared_ptr<SerialQueue> m_sessionTurns;
    AuthenticationClient m_api;
};

} // namespace zara
