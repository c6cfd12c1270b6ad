#pragma once

#include "data/common/api_base_url.h"

#include <QString>
#include <memory>
#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

namespace zara {

class HttpClient;

// The REST client of sign-in: the login, the user's own data, the logout and the first step of
// provisioning. Every request goes through the shared HTTP client, whose interceptor adds the
// session's credentials; the login alone carries its own, the ones being tried, given to it as
// arguments. The backend's base address is
// composed from the server address at each request (never captured), so that a sign-in to
// another workspace in the same run cannot send anything to the old server. Answers are the
// decoded JSON bodies; failures are the HTTP client's HttpError.
class AuthenticationClient
{
public:
    // A request made while no server address is cached fails before anything is sent.
    AuthenticationClient(std::shared_ptr<HttpClient> client, ApiBaseUrl baseUrl,
                         QString provisioningServiceUrl);

    // GET /auth/zara?device_id=..&device_os=WINDOWS with "Basic <base64(user:password)>"
    QCoro::Task<nlohmann::json> login(QString username, QString password, QString deviceId);
    // GET /user/info
    QCoro::Task<nlohmann::json> getUserInfo();
    // POST /account/logout (no body; the answer is ignored)
    QCoro::Task<> logout();
    // GET <provisioning service>/zara/auto-provision?code=..
    QCoro::Task<nlohmann::json> provisionByCode(QString code);

    // The address of the login request, which carries the credentials being tried.
    static QString loginPath() { return QStringLiteral("/auth/zara"); }
    // The address of the company-code request, which never carries credentials.
    static QString provisionPath() { return QStringLiteral("/zara/auto-provision"); }

private:
    std::shared_ptr<HttpClient> m_client;
    ApiBaseUrl m_baseUrl;
    QString m_provisioningServiceUrl;
};

} // namespace zara
