#pragma once

#include "auth/local/auth_local_service.h"

#include <memory>

namespace zara {

class Box;
class BoxStore;
class SecretProtector;

// The session cache over the process-wide box store: the box "AuthCache" in the Documents folder
// (files named "authcache"). "AccessToken", "RefreshToken" and the "password" inside "LoginModel"
// are stored as Base64 of their protected bytes; a stored value that does not decode and verify is
// taken as a plain value of an earlier build, and is protected at its next write.
class AuthRozoServiceImp final : public AuthLocalService
{
public:
    AuthRozoServiceImp(BoxStore &store, SecretProtector &protector);

    QCoro::Task<> initialize() override;

    std::optional<QString> url() const override;
    std::optional<QString> previousUrl() const override;
    std::optional<QString> accessToken() const override;
    std::optional<QString> currentIdNotification() const override;
    std::optional<bool> callState() const override;
    std::optional<nlohmann::json> loginModel() const override;

    QCoro::Task<> saveUrl(std::optional<QString> value) override;
    QCoro::Task<> savePreviousUrl(std::optional<QString> value) override;
    QCoro::Task<> saveAccessToken(std::optional<QString> value) override;
    QCoro::Task<> saveRefreshToken(std::optional<QString> value) override;
    QCoro::Task<> saveLoginModel(std::optional<nlohmann::json> value) override;
    QCoro::Task<> saveCurrentIdNotification(std::optional<QString> value) override;
    QCoro::Task<> saveCallState(std::optional<bool> value) override;

private:
    Box &box() const;
    std::optional<QString> text(const char *key) const;
    QCoro::Task<> saveText(const char *key, std::optional<QString> value);

    BoxStore &m_store;
    SecretProtector &m_protector;
    std::shared_ptr<Box> m_box;
};

} // namespace zara
