#pragma once

#include "data/common/api_base_url.h"
#include "platform/http/http_interceptor.h"

#include <QString>
#include <QUrl>
#include <functional>
#include <memory>

namespace zara {

class AuthRepository;

// The interceptor of the shared HTTP client that gives every backend request the session's
// credentials and notices an expired session.
//
// Requests: "Bearer <token>" while a token is cached, else "Basic <base64(user:password)>" of the
// cached login, else nothing; it replaces any Authorization the request had. Credentials go only
// to https requests on the host and port of the cached server address; every other destination,
// and the company-code request to the provisioning service, is passed on unchanged. The login
// request is passed on unchanged too: it carries the credentials being tried, which its caller
// gave to the client.
//
// Failures: a 401 answer from the session's server on a path without "/auth" (the login's own
// 401 means wrong credentials) ends the session once: the token is cleared (logout401, not
// waited for) and the shell's session-expired handler runs. Later 401 answers find the expiry
// handled and change nothing, until a login succeeds again. Every failure reaches the caller of
// the request unchanged. The interceptor is queued, so that 401 answers arriving together are
// looked at one at a time.
class AuthInterceptor final : public HttpInterceptor
{
public:
    // serverAddress is the session's, read at every request and every failure.
    AuthInterceptor(std::shared_ptr<AuthRepository> repository,
                    ApiBaseUrl::ServerAddressSource serverAddress, QString provisioningServiceUrl);

    QCoro::Task<> onRequest(HttpRequest &request) override;
    QCoro::Task<> onError(const HttpError &error) override;
    bool isQueued() const override { return true; }

    // What the shell does when the session has expired (a toast and the login page).
    void setSessionExpiredHandler(std::function<void()> handler);
    bool isExpiryHandled() const { return *m_expiryHandled; }

private:
    bool isProvisioningRequest(const HttpRequest &request) const;
    static bool isLoginRequest(const HttpRequest &request);

    std::shared_ptr<AuthRepository> m_repository;
    ApiBaseUrl::ServerAddressSource m_serverAddress;
    QUrl m_provisioningService;
    std::function<void()> m_sessionExpired;
    std::shared_ptr<bool> m_expiryHandled = std::make_shared<bool>(false);
};

} // namespace zara
